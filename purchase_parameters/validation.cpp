#include "validation.h"

#include "dead_animal_settings.h"
#include "label_layout.h"
#include "rule_places.h"
#include "settlement_occurrence.h"

#include <db/connection.h>
#include <db/database_error.h>
#include <db/query.h>
#include <session/helpers.h>
#include <ui/dialogs.h>

#include <cmath>
#include <functional>
#include <memory>

namespace zavro::purchase_parameters {

namespace {

using ui::DialogKind;

// The first row of a look-up; nothing when it finds none.
std::optional<FirstRow> readFirstRow(db::Connection& database, const QString& sql, const db::Parameters& parameters) {
    const auto query = db::openQuery(database, sql.split(QLatin1Char('\n')), parameters);
    if (query->isEmpty())
        return std::nullopt;
    FirstRow row;
    for (int i = 0; i < query->fieldCount(); ++i)
        row.insert(query->field(i).fieldName().toUpper(), query->field(i).value());
    return row;
}

// The record under the rules, read by column name. Applying them to a record
// being saved, the first failure is told and stops the save; checking a
// stored record, each failure is noted, ends its rule and the next runs, and
// nothing is written.
class Rules {
public:
    Rules(db::Query& record, db::Connection& database, OpenDetailForm* detail)
        : record_(record), database_(database), detail_(detail) {}
    Rules(db::Query& record, db::Connection& database, int unifiedChart, LookupCache& lookups,
          std::vector<RuleFailure>& failures)
        : record_(record), database_(database), unifiedChart_(unifiedChart), lookups_(&lookups), failures_(&failures) {}

    void run();

private:
    // Ends a rule that failed while checking.
    struct Failed {};

    bool checking() const { return failures_ != nullptr; }
    db::Field& field(const char* column) { return record_.fieldByName(QString::fromLatin1(column)); }
    bool isNull(const char* column) { return field(column).isNull(); }
    double number(const char* column) { return field(column).asFloat(); }
    bool flag(const char* column) { return number(column) == 1; }
    bool zeroOrNull(const char* column) { return isNull(column) || number(column) == 0; }
    bool empty(const char* column) { return field(column).asString().isEmpty(); }

    // Runs rule `number`; while checking, its failure is noted and the next rule runs.
    void rule(int number, const std::function<void()>& body) {
        number_ = number;
        if (!checking()) {
            body();
            return;
        }
        try {
            body();
        } catch (const Failed&) {
        }
    }
    // The rule fails over `column`: told (and, with `focus`, the focus given to
    // the column's control) when applying, noted when checking.
    [[noreturn]] void fail(const QString& message, DialogKind kind, const char* column, bool focus = false) {
        if (checking())
            noteAndEnd(message, column);
        ui::Dialogs::messageDialog(message, kind, {ui::DialogButton::Ok});
        if (focus && detail_ != nullptr)
            detail_->focusEdit(placeOfColumn(QString::fromLatin1(column)).control);
        throw db::SilentAbort();
    }
    [[noreturn]] void noteAndEnd(const QString& message, const char* column) {
        failures_->push_back({number_, message, QString::fromLatin1(column)});
        throw Failed();
    }
    // A derivation: written when applying, worked out only when checking.
    void write(const char* column, const db::Value& value) {
        if (!checking())
            field(column).setValue(value);
    }
    // The first row of a look-up (null when none), kept for the run when checking.
    const FirstRow* lookup(const QString& sql, const db::Parameters& parameters) {
        if (checking())
            return lookups_->firstRow(database_, sql, parameters);
        fresh_ = readFirstRow(database_, sql, parameters);
        return fresh_ ? &*fresh_ : nullptr;
    }
    static double numberIn(const FirstRow* row, const char* column) {
        return row->value(QString::fromLatin1(column)).toDouble();
    }

    void occurrenceDeductsFromSettlement();
    void activeLayout(const char* column);
    void accountBelongsToCompany(const char* column, const QString& message);
    void icmsGroupSequence();
    void labelPrintingForm();
    void natureOfOperationCategory(const char* column, const QString& location, const QString& label);
    void activeEntryCategory(const char* column, const QString& message);
    void taxType(const char* column, const QString& name, const std::vector<std::pair<const char*, QString>>& different);
    void entryUnit();
    void automaticCarcassClassification();
    void returnsOrderCategory();
    void settlementReturnsOccurrence();

    db::Query& record_;
    db::Connection& database_;
    OpenDetailForm* detail_ = nullptr;
    int unifiedChart_ = 0;
    LookupCache* lookups_ = nullptr;
    std::vector<RuleFailure>* failures_ = nullptr;
    int number_ = 0;
    std::optional<FirstRow> fresh_;
};

void Rules::occurrenceDeductsFromSettlement() {
    const FirstRow* occurrence = lookup(
        QStringLiteral("Select p.codigo_ocorrencia, p.deduzir_acerto From ZAVRO_PEC.OCORRENCIA p "
                       "where p.CODIGO_OCORRENCIA = :codigo_ocorrencia"),
        {{QStringLiteral("codigo_ocorrencia"),
          isNull("TFSA_CODIGO_OCORRENCIA") ? db::Value(0) : field("TFSA_CODIGO_OCORRENCIA").value()}});
    if (occurrence != nullptr && numberIn(occurrence, "DEDUZIR_ACERTO") == 0)
        fail(QStringLiteral("Atenção! O tipo de ocorrência informado deve deduzir do acerto. Por favor verifique"),
             DialogKind::Warning, "TFSA_CODIGO_OCORRENCIA");
}

void Rules::activeLayout(const char* column) {
    if (inactiveLayout(database_, record_, column))
        fail(inactiveLayoutMessage(record_, column), DialogKind::Error, column, true);
}

void Rules::accountBelongsToCompany(const char* column, const QString& message) {
    const FirstRow* account = lookup(
        QStringLiteral("SELECT /*PRG# 6101*/ E.CODIGO_EMPENHO FROM ZAVRO_GER.EMPENHO E, ZAVRO_FIS.CONTA_CONTABIL CC "
                       "WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND E.CODIGO_EMPENHO = CC.CONTA AND "
                       "((CC.CODIGO_EMPRESA = :CODIGO_EMPRESA) OR ( CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM "
                       "ZAVRO_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))) AND "
                       "ZAVRO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 AND "
                       "E.CODIGO_EMPENHO = :CODIGO_EMPENHO"),
        {{QStringLiteral("CODIGO_EMPRESA"), number("CODIGO_EMPRESA")}, {QStringLiteral("CODIGO_EMPENHO"), number(column)}});
    if (account == nullptr)
        fail(message, DialogKind::Error, column);
}

void Rules::icmsGroupSequence() {
    if (isNull("CODIGO_GRUPO_ICMS")) {
        write("SEQUENCIAL_GRUPO_ICMS", db::Value());
        return;
    }
    const FirstRow* group =
        lookup(QStringLiteral("SELECT /*PRG# 1733*/ sequencial_grupo_icms SEQUENCIAL FROM ZAVRO_VEN.Grupo_Icms "
                              "WHERE (Codigo_Grupo_Icms = :cod_grupo_icms)"),
               {{QStringLiteral("cod_grupo_icms"), std::trunc(number("CODIGO_GRUPO_ICMS"))}});
    // A code of no group would keep the group stored before it.
    if (group == nullptr)
        fail(QStringLiteral("Grupo ICMS não cadastrado!"), DialogKind::Error, "CODIGO_GRUPO_ICMS", true);
    write("SEQUENCIAL_GRUPO_ICMS", group->value(QStringLiteral("SEQUENCIAL")));
}

void Rules::labelPrintingForm() {
    const QString described = field("DESCRICAO_FORMA_IMPRESSAO_ETQ").asString();
    const QString code = described == QStringLiteral("Única")                 ? QStringLiteral("UN")
                         : described == QLatin1String("Traseiro/Dianteiro")    ? QStringLiteral("TD")
                         : described == QLatin1String("Traseiro/PA/Dianteiro") ? QStringLiteral("TP")
                                                                               : QString();
    if (!code.isEmpty()) {
        write("FORMA_IMPRESSAO_ETIQUETA", code);
        return;
    }
    const QString message = QStringLiteral("O campo \"Forma de Impressão Etiqueta\" deve conter algum dos seguintes valores:\r"
                                           "-> Única\r\n-> Traseiro/Dianteiro\r-> Traseiro/PA/Dianteiro");
    if (checking())
        noteAndEnd(message, "DESCRICAO_FORMA_IMPRESSAO_ETQ");
    ui::Dialogs::messageBox(message, QStringLiteral(".:: Advertência ::."), ui::DialogIcon::Warning, {ui::DialogButton::Ok});
    throw db::SilentAbort();
}

void Rules::natureOfOperationCategory(const char* column, const QString& location, const QString& label) {
    const FirstRow* found = lookup(
        QStringLiteral("SELECT /*PRG #6101*/ PNO.ID_PARAMETROS_NAT_OPERACAO, PNO.CODIGO_EMPRESA, "
                       "PNO.SEQUENCIAL_CATEGORIA_ENTRADA FROM ZAVRO_PEC.PARAMETROS_NATUREZA_OPERACAO PNO "
                       "WHERE PNO.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA AND "
                       "PNO.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        {{QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), number(column)},
         {QStringLiteral("CODIGO_EMPRESA"), number("CODIGO_EMPRESA")}});
    if (found != nullptr)
        fail(label + QStringLiteral(" Já Cadastrada na Tabela de Parametros de Natureza de Operação! Por Favor Verifique\r") +
                 location,
             DialogKind::Error, column);
}

void Rules::activeEntryCategory(const char* column, const QString& message) {
    if (isNull(column))
        return;
    const FirstRow* category = lookup(QStringLiteral("select ativa from zavro_mat.categoria_nota_entrada where "
                                                     "sequencial_categoria_entrada = :sequencial_categoria_entrada"),
                                      {{QStringLiteral("sequencial_categoria_entrada"), number(column)}});
    if (category == nullptr || numberIn(category, "ATIVA") == 0)
        fail(message, DialogKind::Error, column, true);
}

void Rules::taxType(const char* column, const QString& name, const std::vector<std::pair<const char*, QString>>& different) {
    if (isNull(column))
        return;
    const FirstRow* tax = lookup(QStringLiteral("SELECT /*PRG #6101*/ t.codigo_tipo_imposto, t.entrada, t.descricao FROM "
                                                "zavro_fis.tipo_imposto t WHERE t.codigo_tipo_imposto = :codigo_tipo_imposto"),
                                 {{QStringLiteral("codigo_tipo_imposto"), number(column)}});
    QString failure;
    if (tax == nullptr) {
        failure = QStringLiteral("Tipo Imposto %1 não cadastrado !").arg(name);
    } else if (numberIn(tax, "ENTRADA") == 0) {
        failure = QStringLiteral("Tipo Imposto %1 não é do tipo entrada !").arg(name);
    } else if (const double code = numberIn(tax, "CODIGO_TIPO_IMPOSTO"); code >= 1 && code <= 4) {
        failure = QStringLiteral("Tipo Imposto inválido !");
    } else {
        for (const auto& [other, message] : different) {
            if (!isNull(other) && number(other) == number(column)) {
                failure = message;
                break;
            }
        }
    }
    if (failure.isEmpty())
        return;
    write(column, db::Value());
    fail(failure, DialogKind::Error, column);
}

void Rules::entryUnit() {
    if (isNull("UNIDADE_MEDIDA_NOTA_ENTRADA"))
        return;
    const FirstRow* unit = lookup(QStringLiteral("select visivel_faturamento_entrada from zavro_mat.unidade_medida u where "
                                                 "codigo_unidade_medida = :codigo_unidade_medida"),
                                  {{QStringLiteral("codigo_unidade_medida"), field("UNIDADE_MEDIDA_NOTA_ENTRADA").asString()}});
    if (unit == nullptr)
        fail(QStringLiteral("Atenção Unidade de Medida Nota Entrada não cadastrada!"), DialogKind::Warning,
             "UNIDADE_MEDIDA_NOTA_ENTRADA");
    if (numberIn(unit, "VISIVEL_FATURAMENTO_ENTRADA") == 0)
        fail(QStringLiteral("Atenção Unidade de Medida não permitida para o Faturamento de Entrada de Matéria Prima!"),
             DialogKind::Warning, "UNIDADE_MEDIDA_NOTA_ENTRADA");
}

void Rules::automaticCarcassClassification() {
    if (number("UTILIZA_CLASS_AUTO_CARCACA") != 2) {
        write("ID_API_CLASS_AUTO_CARCACA", db::Value());
        write("DESC_API_CLASS_AUTO_CARCACA", db::Value());
        return;
    }
    if (zeroOrNull("ID_API_CLASS_AUTO_CARCACA")) {
        write("ID_API_CLASS_AUTO_CARCACA", db::Value());
        write("DESC_API_CLASS_AUTO_CARCACA", db::Value());
        fail(QStringLiteral("Atenção! É obrigatório informar a Api de Classificação Automatizada de Carcaças. Por favor "
                            "verifique!"),
             DialogKind::Error, "ID_API_CLASS_AUTO_CARCACA");
    }
    const FirstRow* api = lookup(QStringLiteral("SELECT I.NOME FROM ZAVRO_MAT.INTEGRACAO_API I WHERE I.ID_INTEGRACAO_API = "
                                                ":ID_INTEGRACAO_API"),
                                 {{QStringLiteral("ID_INTEGRACAO_API"), number("ID_API_CLASS_AUTO_CARCACA")}});
    if (api == nullptr) {
        write("DESC_API_CLASS_AUTO_CARCACA", db::Value());
        fail(QStringLiteral("Atenção! Api de Classificação Automatizada de Carcaças não localizada. Por favor verifique!"),
             DialogKind::Error, "ID_API_CLASS_AUTO_CARCACA");
    }
    write("DESC_API_CLASS_AUTO_CARCACA", api->value(QStringLiteral("NOME")));
}

void Rules::returnsOrderCategory() {
    const double category = std::trunc(number("CATEGORIA_DEVOLUCAO_SAIDA"));
    if (checking()) {
        if (const QString problem = session::CategoriaPedidoInvalida(database_, category); !problem.isEmpty())
            noteAndEnd(problem, "CATEGORIA_DEVOLUCAO_SAIDA");
        return;
    }
    // Saving, an unchanged category of a stored record is not checked again.
    const bool inserting = record_.state() == db::Query::State::Insert;
    if ((inserting || !(field("CATEGORIA_DEVOLUCAO_SAIDA").value() == field("CATEGORIA_DEVOLUCAO_SAIDA").oldValue())) &&
        !session::ValidaCategoriaPedido(database_, category))
        throw db::SilentAbort();
}

void Rules::settlementReturnsOccurrence() {
    if (!flag("SOMA_DEVOLUCAO_NOTA_ENTRADA"))
        return;
    const QString occurrence = field("CODIGO_OCORRENCIA_DEV_PFISICA").asString();
    if (checking()) {
        if (const QString problem = settlementOccurrenceProblem(database_, occurrence); !problem.isEmpty())
            noteAndEnd(problem, "CODIGO_OCORRENCIA_DEV_PFISICA");
        return;
    }
    if (detail_ != nullptr && !detail_->ValidarOcorrenciaAcerto(occurrence))
        throw db::SilentAbort();
}

void Rules::run() {
    rule(1, [&] { occurrenceDeductsFromSettlement(); });
    rule(2, [&] { activeLayout("ID_LAYOUT_ETQ_ABATE"); });
    rule(3, [&] { activeLayout("LAYOUT_ETIQUETA_CLASSIFICACAO"); });
    rule(4, [&] {
        if (flag("UTILIZA_DESCLASSIFICACAO_BANDA") && field("METODO_IDENTIFICA_ANIMAL_ABATE").asString() == "C")
            fail(QStringLiteral("Atenção! Quando o Método de Identificação do animal na Rastreabilidade é por \"Crahá\", "
                                "não é possível utilizar o \"Controle Desclassificação por Banda\"!"),
                 DialogKind::Warning, "UTILIZA_DESCLASSIFICACAO_BANDA");
    });
    rule(5, [&] {
        if (flag("DESCONTAR_FUNDEPEC") && flag("DESCONTAR_FUNDEINFRA"))
            fail(QStringLiteral("Atenção! Não pode ativar a geração do Fundepec e Fundeinfra ao mesmo tempo. Desative uma "
                                "opção!."),
                 DialogKind::Warning, "DESCONTAR_FUNDEINFRA");
    });
    rule(6, [&] {
        if (flag("UTILIZA_WORKFLOW_PRECO_ACERTO") && isNull("FORMA_CONTROLE_WORKFLOW_ACERTO"))
            fail(QStringLiteral("Atenção! Informe a Forma de Controle de Alteração de Preços no Acerto - Aba Faturamento"),
                 DialogKind::Warning, "FORMA_CONTROLE_WORKFLOW_ACERTO");
    });
    rule(7, [&] {
        if (flag("UTILIZA_TOLERANCIA_DESCL_IDADE") && zeroOrNull("TOLERANCIA_MES"))
            fail(QStringLiteral("Atenção! Informe a Tolerância para Desclassificação por Idade - Aba Abate - "
                                "Rastreabilidade - Ponto de Controle - Ponto de Controle #1"),
                 DialogKind::Warning, "TOLERANCIA_MES");
    });
    rule(8, [&] {
        if (flag("TFSA_UTILIZA") && isNull("TFSA_CODIGO_OCORRENCIA"))
            fail(QStringLiteral("Atenção! Informe o Código da Ocorrência TFSA no Acerto - Aba Faturamento / TFSA"),
                 DialogKind::Warning, "TFSA_CODIGO_OCORRENCIA");
    });
    rule(9, [&] {
        if (flag("TFSA_UTILIZA") && isNull("TFSA_CODIGO_INDICE"))
            fail(QStringLiteral("Atenção! Informe o Código da Moeda TFSA no Acerto - Aba Faturamento / TFSA"),
                 DialogKind::Warning, "TFSA_CODIGO_INDICE");
    });
    rule(10, [&] {
        if (isNull("LOCAL_RECEBIMENTO_ANIMAIS"))
            fail(QStringLiteral("Atenção! Informe o Local Recebimento de Animais - Aba Abate / Escala."),
                 DialogKind::Warning, "LOCAL_RECEBIMENTO_ANIMAIS");
    });
    rule(11, [&] {
        if (!isNull("LOCAL_RECEBIMENTO_ANIMAIS") && field("LOCAL_RECEBIMENTO_ANIMAIS").asString().size() < 5)
            fail(QStringLiteral("Atenção! O Local Recebimento de Animais - Aba Abate / Escala - não poder ser menor que 5 "
                                "caracteres."),
                 DialogKind::Warning, "LOCAL_RECEBIMENTO_ANIMAIS");
    });
    rule(12, [&] { returnsOrderCategory(); });
    const bool unifiedChart = checking() ? unifiedChart_ == 1 : detail_ != nullptr && detail_->planoContasUnificado() == 1;
    if (unifiedChart) {
        const QString tail = QStringLiteral(" inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
                                            "necessário configurá-la no cadastro de Plano de Contas! ");
        rule(13, [&] { accountBelongsToCompany("EMPENHO_FUNRURAL", QStringLiteral("Conta Contábil Funrural") + tail); });
        rule(14, [&] {
            if (!isNull("EMPENHO_TRANSFERENCIA"))
                accountBelongsToCompany("EMPENHO_TRANSFERENCIA",
                                        QStringLiteral("Conta Contábil Transferência inválida, não pertencente a empresa ou "
                                                       "não visível no Módulo Financeiro! É necessário configurá-la no "
                                                       "cadastro de Plano de Contas! "));
        });
        rule(15, [&] { accountBelongsToCompany("EMPENHO_ADIANTAMENTO", QStringLiteral("Conta Contábil Compra") + tail); });
        rule(16, [&] {
            accountBelongsToCompany("EMPENHO_ADIANTAMENTO_ICMS", QStringLiteral("Conta Contábil Adiantamento ICMS") + tail);
        });
    }
    rule(17, [&] { settlementReturnsOccurrence(); });
    rule(18, [&] { icmsGroupSequence(); });
    rule(19, [&] {
        if (flag("UTILIZA_END_CLASS_FINAL") && isNull("CODIGO_ALMOXARIFADO_PADRAO"))
            fail(QStringLiteral("Como Utiliza Endereçamento na Classificação Final, o Almoxarifado Padrão deve ser "
                                "preenchido! "),
                 DialogKind::Error, "CODIGO_ALMOXARIFADO_PADRAO");
    });
    rule(20, [&] {
        if (!flag("UTILIZA_BONIFICACAO_RCM"))
            return;
        const std::pair<const char*, const char*> required[] = {
            {"RCM_MINIMO", "É necessário informar um valor para o RCM Mínimo! "},
            {"RCM_MAXIMO", "É necessário informar um valor para o RCM Máximo! "},
            {"INDICE_BONIFICACAO_MIN", "É necessário informar uma aliquota para o Índice de Bonificação Mínimo! "},
            {"INDICE_BONIFICACAO_MAX", "É necessário informar uma aliquota para o Índice de Bonificação Máximo! "}};
        for (const auto& [column, message] : required)
            if (isNull(column))
                fail(QString::fromUtf8(message), DialogKind::Error, column);
    });
    rule(21, [&] { labelPrintingForm(); });
    rule(22, [&] {
        natureOfOperationCategory("CATEGORIA_A_PRAZO",
                                  QStringLiteral("Na Aba Faturamento -  Natureza da Operação / Categoria - Faturamento "
                                                 "Entrada - Grupo Categoria - Campo A Prazo. "),
                                  QStringLiteral("Categoria A Prazo"));
    });
    rule(23, [&] {
        natureOfOperationCategory("CATEGORIA_A_VISTA",
                                  QStringLiteral("Na Aba Faturamento -  Natureza da Operação / Categoria - Faturamento "
                                                 "Entrada - Grupo Categoria - A Vista. "),
                                  QStringLiteral("Categoria A Vista"));
    });
    rule(24, [&] {
        natureOfOperationCategory("CATEGORIA_DEVOLUCAO_ENTRADA",
                                  QStringLiteral("Na Aba Faturamento -  Natureza da Operação / Categoria - Devolução - "
                                                 "Grupo Categoria - NF Entrada. "),
                                  QStringLiteral("Categoria de Devolução"));
    });
    rule(25, [&] {
        activeEntryCategory("CATEGORIA_A_PRAZO", QStringLiteral("Categoria a Prazo informada não está ativa! "));
    });
    rule(26, [&] {
        activeEntryCategory("CATEGORIA_A_VISTA", QStringLiteral("Categoria a Vista informada não está ativa! "));
    });
    rule(27, [&] {
        activeEntryCategory("CATEGORIA_COMPLEMENTO", QStringLiteral("Categoria de Complemento informada não está ativa! "));
    });
    rule(28, [&] {
        activeEntryCategory("CATEGORIA_DEVOLUCAO_ENTRADA",
                            QStringLiteral("Categoria de Devolução de Entrada informada não está ativa! "));
    });
    rule(29, [&] { taxType("TIPO_IMPOSTO_FUNRURAL", QStringLiteral("Funrural/Descontos"), {}); });
    rule(30, [&] { entryUnit(); });
    rule(31, [&] {
        if (flag("UTILIZA_DESCONTO_DEFAULT_PRECO") && zeroOrNull("PERC_DESCONTO_ACERTO_PRECO"))
            fail(QStringLiteral("É Necessário Informar um Percentual de Desconto para o Acerto!"), DialogKind::Warning,
                 "PERC_DESCONTO_ACERTO_PRECO", true);
    });
    rule(32, [&] {
        if (flag("UTILIZA_VALIDADE_OC") && zeroOrNull("DIAS_VALIDADE_OC"))
            fail(QStringLiteral("É Necessário Informar uma quantidade de dias para Validade!"), DialogKind::Warning,
                 "DIAS_VALIDADE_OC", true);
    });
    double summaries = 0;
    for (const char* summary : {"EXIBIR_RESUMO_ABATE_DESTINO", "EXIBIR_RESUMO_ABATE_SEXO", "EXIBIR_RESUMO_ABATE_PESO",
                                "EXIBIR_RESUMO_ABATE_ESPECIE", "EXIBIR_RESUMO_ABATE_CLASSIF"})
        summaries += number(summary);
    rule(33, [&] {
        if (summaries == 5)
            fail(QStringLiteral("Não é Permitido marcar os Cinco resumos para o Abate, devido ao Posicionamento de Tela, "
                                "Marque no Máximo Quatro!"),
                 DialogKind::Warning, "EXIBIR_RESUMO_ABATE_DESTINO");
    });
    rule(34, [&] {
        if (summaries == 0)
            fail(QStringLiteral("É Necessário Marcar ao Menos um Resumo de Abate!"), DialogKind::Warning,
                 "EXIBIR_RESUMO_ABATE_DESTINO");
    });
    rule(35, [&] {
        if (number("RENDIMENTO_PADRAO_CARCACA") < 0)
            fail(QStringLiteral("ATENÇÃO! O Redinmento Padrão da Carcaça deverá ser maior que 0 (Zero). Por favor "
                                "verique."),
                 DialogKind::Warning, "RENDIMENTO_PADRAO_CARCACA");
    });
    if (!checking() && detail_ != nullptr)  // 36
        detail_->postTfsa();
    rule(37, [&] {
        if (!flag("INFORMAR_ANIMAIS_MORTOS"))
            return;
        for (const char* column : {"TIPIFICACAO_MORTOS", "QUALIDADE_MORTOS", "TIPIFICACAO_SEQUESTRO", "QUALIDADE_SEQUESTRO"})
            if (isNull(column))
                fail(QStringLiteral("Operação não permitida! Foi marcado o campo Informar Animais Mortos no Acerto e não "
                                    "foram informados todos os dados referentes ao Destino e a Qualidade. Por favor "
                                    "verifique."),
                     DialogKind::Warning, column);
    });
    const struct {
        int rule;
        const char* flagColumn;
        const char* name;
        const char* columns[3];
    } funds[] = {{38, "DESCONTAR_FUNDEPEC", "Fundepec",
                  {"DESCRICAO_CAMPO_FUNDEPEC", "ALIQUOTA_FUNDEPEC", "TIPO_IMPOSTO_FUNDEPEC"}},
                 {39, "DESCONTAR_FUNDEINFRA", "Fundeinfra",
                  {"DESCRICAO_CAMPO_FUNDEINFRA", "ALIQUOTA_FUNDEINFRA", "TIPO_IMPOSTO_FUNDEINFRA"}}};
    for (const auto& fund : funds) {
        rule(fund.rule, [&] {
            if (!flag(fund.flagColumn))
                return;
            const QString name = QString::fromLatin1(fund.name);
            const QString messages[] = {QStringLiteral("É necessário informar a Descrição do Campo %1!").arg(name),
                                        QStringLiteral("É necessário informar a Alíquota %1!").arg(name),
                                        QStringLiteral("É necessário informar o Tipo Imposto %1!").arg(name)};
            for (int i = 0; i < 3; ++i)
                if (empty(fund.columns[i]))
                    fail(messages[i], DialogKind::Information, fund.columns[i], true);
        });
    }
    rule(40, [&] {
        if (number("FUNRURAL_PESSOA_FISICA") != number("FUNRURAL_PF_TOTAL"))
            fail(QStringLiteral("Atenção! O Percetual do Funrural Pessoa Física esta diferente do Total de Percentual da "
                                "Composição da Alíquota - Aba Faturamento - Funrural - Composição Alíquota"),
                 DialogKind::Warning, "FUNRURAL_PESSOA_FISICA");
        if (number("FUNRURAL_PESSOA_JURIDICA") != number("FUNRURAL_PJ_TOTAL"))
            fail(QStringLiteral("Atenção! O Percetual do Funrural Pessoa Jurídica esta diferente do Total de Percentual da "
                                "Composição da Alíquota - Aba Faturamento - Funrural - Composição Alíquota"),
                 DialogKind::Warning, "FUNRURAL_PESSOA_JURIDICA");
    });
    rule(41, [&] {
        taxType("TIPO_IMPOSTO_CONTRIBUICAO_PREV", QStringLiteral("Contribuição Previdenciária"),
                {{"TIPO_IMPOSTO_FUNRURAL", QStringLiteral("Tipo Imposto Contribuição Previdenciária não pode ser Igual ao "
                                                          "Tipo Imposto Funrural! Por favor Verique.")}});
    });
    rule(42, [&] {
        taxType("TIPO_IMPOSTO_GILRAT", QStringLiteral("GILRAT"),
                {{"TIPO_IMPOSTO_CONTRIBUICAO_PREV", QStringLiteral("Tipo Imposto GILRAT não pode ser igual ao Tipo Imposto "
                                                                   "Contribuição Previdenciária! Por favor Verifique.")},
                 {"TIPO_IMPOSTO_FUNRURAL",
                  QStringLiteral("Tipo Imposto GILRAT não pode ser Igual ao Tipo Imposto Funrural! Por favor Verique.")}});
    });
    rule(43, [&] {
        taxType("TIPO_IMPOSTO_SENAR", QStringLiteral("SENAR"),
                {{"TIPO_IMPOSTO_GILRAT",
                  QStringLiteral("Tipo Imposto SENAR não pode ser igual ao Tipo Imposto GILRAT! Por favor Verifique.")},
                 {"TIPO_IMPOSTO_FUNRURAL",
                  QStringLiteral("Tipo Imposto SENAR não pode ser Igual ao Tipo Imposto Funrural! Por favor Verique.")}});
    });
    rule(44, [&] { automaticCarcassClassification(); });
}

QString lookupKey(const QString& sql, const db::Parameters& parameters) {
    QString key = sql;
    for (const auto& [name, value] : parameters.entries())
        key += u'\x1f' + name + u'=' + QString::number(static_cast<int>(value.type())) + u':' + value.toString();
    return key;
}

}  // namespace

const FirstRow* LookupCache::firstRow(db::Connection& database, const QString& sql, const db::Parameters& parameters) {
    const QString key = lookupKey(sql, parameters);
    auto found = rows_.find(key);
    if (found == rows_.end())
        found = rows_.insert(key, readFirstRow(database, sql, parameters));
    return found.value() ? &*found.value() : nullptr;
}

void MainTableBeforePost(db::Query& record, db::Connection& database, OpenDetailForm* detail) {
    Rules(record, database, detail).run();
    dropUnreportedDeadAnimalSettings(record);
}

std::vector<RuleFailure> checkParameters(db::Query& record, db::Connection& database, int unifiedChart,
                                         LookupCache& lookups) {
    std::vector<RuleFailure> failures;
    Rules(record, database, unifiedChart, lookups, failures).run();
    return failures;
}

}  // namespace zavro::purchase_parameters
