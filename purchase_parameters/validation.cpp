#include "validation.h"

#include "label_layout.h"

#include <db/connection.h>
#include <db/database_error.h>
#include <db/query.h>
#include <session/helpers.h>
#include <ui/dialogs.h>

#include <cmath>
#include <memory>

namespace zavro::purchase_parameters {

namespace {

using ui::DialogKind;

// The record under the rules, read by column name.
class Rules {
public:
    Rules(db::Query& record, db::Connection& database, OpenDetailForm* detail)
        : record_(record), database_(database), detail_(detail) {}

    void run();

private:
    db::Field& field(const char* column) { return record_.fieldByName(QString::fromLatin1(column)); }
    bool isNull(const char* column) { return field(column).isNull(); }
    double number(const char* column) { return field(column).asFloat(); }
    bool flag(const char* column) { return number(column) == 1; }
    bool zeroOrNull(const char* column) { return isNull(column) || number(column) == 0; }
    bool empty(const char* column) { return field(column).asString().isEmpty(); }

    [[noreturn]] void fail(const QString& message, DialogKind kind, const char* focus = nullptr) {
        ui::Dialogs::messageDialog(message, kind, {ui::DialogButton::Ok});
        if (focus != nullptr && detail_ != nullptr)
            detail_->focusEdit(QString::fromLatin1(focus));
        throw db::SilentAbort();
    }
    std::unique_ptr<db::Query> open(const QString& sql, const db::Parameters& parameters) {
        return db::openQuery(database_, sql.split(QLatin1Char('\n')), parameters);
    }

    void occurrenceDeductsFromSettlement();
    void activeLayout(const char* column, const char* focus);
    void accountBelongsToCompany(const char* column, const QString& message);
    void icmsGroupSequence();
    void labelPrintingForm();
    void natureOfOperationCategory(const char* column, const QString& location, const QString& label);
    void activeEntryCategory(const char* column, const QString& message, const char* focus);
    void taxType(const char* column, const QString& name, const std::vector<std::pair<const char*, QString>>& different);
    void entryUnit();
    void automaticCarcassClassification();

    db::Query& record_;
    db::Connection& database_;
    OpenDetailForm* detail_;
};

void Rules::occurrenceDeductsFromSettlement() {
    const auto occurrence = open(QStringLiteral("Select p.codigo_ocorrencia, p.deduzir_acerto From ZAVRO_PEC.OCORRENCIA p "
                                                "where p.CODIGO_OCORRENCIA = :codigo_ocorrencia"),
                                 {{QStringLiteral("codigo_ocorrencia"),
                                   isNull("TFSA_CODIGO_OCORRENCIA") ? db::Value(0) : field("TFSA_CODIGO_OCORRENCIA").value()}});
    if (!occurrence->isEmpty() && occurrence->fieldByName(QStringLiteral("DEDUZIR_ACERTO")).asFloat() == 0)
        fail(QStringLiteral("Atenção! O tipo de ocorrência informado deve deduzir do acerto. Por favor verifique"),
             DialogKind::Warning);
}

void Rules::activeLayout(const char* column, const char* focus) {
    if (inactiveLayout(database_, record_, column))
        fail(inactiveLayoutMessage(record_, column), DialogKind::Error, focus);
}

void Rules::accountBelongsToCompany(const char* column, const QString& message) {
    const auto account = open(
        QStringLiteral("SELECT /*PRG# 6101*/ E.CODIGO_EMPENHO FROM ZAVRO_GER.EMPENHO E, ZAVRO_FIS.CONTA_CONTABIL CC "
                       "WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND E.CODIGO_EMPENHO = CC.CONTA AND "
                       "((CC.CODIGO_EMPRESA = :CODIGO_EMPRESA) OR ( CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM "
                       "ZAVRO_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))) AND "
                       "ZAVRO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 AND "
                       "E.CODIGO_EMPENHO = :CODIGO_EMPENHO"),
        {{QStringLiteral("CODIGO_EMPRESA"), number("CODIGO_EMPRESA")}, {QStringLiteral("CODIGO_EMPENHO"), number(column)}});
    if (account->isEmpty())
        fail(message, DialogKind::Error);
}

void Rules::icmsGroupSequence() {
    if (isNull("CODIGO_GRUPO_ICMS")) {
        field("SEQUENCIAL_GRUPO_ICMS").clear();
        return;
    }
    const auto group = open(QStringLiteral("SELECT /*PRG# 1733*/ sequencial_grupo_icms SEQUENCIAL FROM ZAVRO_VEN.Grupo_Icms "
                                           "WHERE (Codigo_Grupo_Icms = :cod_grupo_icms)"),
                            {{QStringLiteral("cod_grupo_icms"), std::trunc(number("CODIGO_GRUPO_ICMS"))}});
    // A code of no group would keep the group stored before it.
    if (group->isEmpty())
        fail(QStringLiteral("Grupo ICMS não cadastrado!"), DialogKind::Error, "DBEdit28");
    field("SEQUENCIAL_GRUPO_ICMS").setValue(group->fieldByName(QStringLiteral("SEQUENCIAL")).value());
}

void Rules::labelPrintingForm() {
    const QString described = field("DESCRICAO_FORMA_IMPRESSAO_ETQ").asString();
    const QString code = described == QStringLiteral("Única")                 ? QStringLiteral("UN")
                         : described == QLatin1String("Traseiro/Dianteiro")    ? QStringLiteral("TD")
                         : described == QLatin1String("Traseiro/PA/Dianteiro") ? QStringLiteral("TP")
                                                                               : QString();
    if (!code.isEmpty()) {
        field("FORMA_IMPRESSAO_ETIQUETA").setValue(code);
        return;
    }
    ui::Dialogs::messageBox(QStringLiteral("O campo \"Forma de Impressão Etiqueta\" deve conter algum dos seguintes valores:\r"
                                           "-> Única\r\n-> Traseiro/Dianteiro\r-> Traseiro/PA/Dianteiro"),
                            QStringLiteral(".:: Advertência ::."), ui::DialogIcon::Warning, {ui::DialogButton::Ok});
    throw db::SilentAbort();
}

void Rules::natureOfOperationCategory(const char* column, const QString& location, const QString& label) {
    const auto found = open(QStringLiteral("SELECT /*PRG #6101*/ PNO.ID_PARAMETROS_NAT_OPERACAO, PNO.CODIGO_EMPRESA, "
                                           "PNO.SEQUENCIAL_CATEGORIA_ENTRADA FROM ZAVRO_PEC.PARAMETROS_NATUREZA_OPERACAO PNO "
                                           "WHERE PNO.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA AND "
                                           "PNO.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                            {{QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), number(column)},
                             {QStringLiteral("CODIGO_EMPRESA"), number("CODIGO_EMPRESA")}});
    if (!found->isEmpty())
        fail(label + QStringLiteral(" Já Cadastrada na Tabela de Parametros de Natureza de Operação! Por Favor Verifique\r") +
                 location,
             DialogKind::Error);
}

void Rules::activeEntryCategory(const char* column, const QString& message, const char* focus) {
    if (isNull(column))
        return;
    const auto category = open(QStringLiteral("select ativa from zavro_mat.categoria_nota_entrada where "
                                              "sequencial_categoria_entrada = :sequencial_categoria_entrada"),
                               {{QStringLiteral("sequencial_categoria_entrada"), number(column)}});
    const double active = category->isEmpty() ? 0 : category->fieldByName(QStringLiteral("ATIVA")).asFloat();
    if (active == 0)
        fail(message, DialogKind::Error, focus);
}

void Rules::taxType(const char* column, const QString& name, const std::vector<std::pair<const char*, QString>>& different) {
    if (isNull(column))
        return;
    const auto tax = open(QStringLiteral("SELECT /*PRG #6101*/ t.codigo_tipo_imposto, t.entrada, t.descricao FROM "
                                         "zavro_fis.tipo_imposto t WHERE t.codigo_tipo_imposto = :codigo_tipo_imposto"),
                          {{QStringLiteral("codigo_tipo_imposto"), number(column)}});
    QString failure;
    if (tax->isEmpty()) {
        failure = QStringLiteral("Tipo Imposto %1 não cadastrado !").arg(name);
    } else if (tax->fieldByName(QStringLiteral("ENTRADA")).asFloat() == 0) {
        failure = QStringLiteral("Tipo Imposto %1 não é do tipo entrada !").arg(name);
    } else if (const double code = tax->fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).asFloat(); code >= 1 && code <= 4) {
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
    field(column).clear();
    fail(failure, DialogKind::Error);
}

void Rules::entryUnit() {
    if (isNull("UNIDADE_MEDIDA_NOTA_ENTRADA"))
        return;
    const auto unit = open(QStringLiteral("select visivel_faturamento_entrada from zavro_mat.unidade_medida u where "
                                          "codigo_unidade_medida = :codigo_unidade_medida"),
                           {{QStringLiteral("codigo_unidade_medida"), field("UNIDADE_MEDIDA_NOTA_ENTRADA").asString()}});
    if (unit->isEmpty())
        fail(QStringLiteral("Atenção Unidade de Medida Nota Entrada não cadastrada!"), DialogKind::Warning);
    if (unit->fieldByName(QStringLiteral("VISIVEL_FATURAMENTO_ENTRADA")).asFloat() == 0)
        fail(QStringLiteral("Atenção Unidade de Medida não permitida para o Faturamento de Entrada de Matéria Prima!"),
             DialogKind::Warning);
}

void Rules::automaticCarcassClassification() {
    if (number("UTILIZA_CLASS_AUTO_CARCACA") != 2) {
        field("ID_API_CLASS_AUTO_CARCACA").clear();
        field("DESC_API_CLASS_AUTO_CARCACA").clear();
        return;
    }
    if (zeroOrNull("ID_API_CLASS_AUTO_CARCACA")) {
        field("ID_API_CLASS_AUTO_CARCACA").clear();
        field("DESC_API_CLASS_AUTO_CARCACA").clear();
        fail(QStringLiteral("Atenção! É obrigatório informar a Api de Classificação Automatizada de Carcaças. Por favor "
                            "verifique!"),
             DialogKind::Error);
    }
    const auto api = open(QStringLiteral("SELECT I.NOME FROM ZAVRO_MAT.INTEGRACAO_API I WHERE I.ID_INTEGRACAO_API = "
                                         ":ID_INTEGRACAO_API"),
                          {{QStringLiteral("ID_INTEGRACAO_API"), number("ID_API_CLASS_AUTO_CARCACA")}});
    if (api->isEmpty()) {
        field("DESC_API_CLASS_AUTO_CARCACA").clear();
        fail(QStringLiteral("Atenção! Api de Classificação Automatizada de Carcaças não localizada. Por favor verifique!"),
             DialogKind::Error);
    }
    field("DESC_API_CLASS_AUTO_CARCACA").setValue(api->fieldByName(QStringLiteral("NOME")).value());
}

void Rules::run() {
    occurrenceDeductsFromSettlement();                                                              // 1
    activeLayout("ID_LAYOUT_ETQ_ABATE", "dbLayoutAbate");                                           // 2
    activeLayout("LAYOUT_ETIQUETA_CLASSIFICACAO", "DBEdit22");                                      // 3
    if (flag("UTILIZA_DESCLASSIFICACAO_BANDA") && field("METODO_IDENTIFICA_ANIMAL_ABATE").asString() == "C")  // 4
        fail(QStringLiteral("Atenção! Quando o Método de Identificação do animal na Rastreabilidade é por \"Crahá\", não "
                            "é possível utilizar o \"Controle Desclassificação por Banda\"!"),
             DialogKind::Warning);
    if (flag("DESCONTAR_FUNDEPEC") && flag("DESCONTAR_FUNDEINFRA"))  // 5
        fail(QStringLiteral("Atenção! Não pode ativar a geração do Fundepec e Fundeinfra ao mesmo tempo. Desative uma "
                            "opção!."),
             DialogKind::Warning);
    if (flag("UTILIZA_WORKFLOW_PRECO_ACERTO") && isNull("FORMA_CONTROLE_WORKFLOW_ACERTO"))  // 6
        fail(QStringLiteral("Atenção! Informe a Forma de Controle de Alteração de Preços no Acerto - Aba Faturamento"),
             DialogKind::Warning);
    if (flag("UTILIZA_TOLERANCIA_DESCL_IDADE") && zeroOrNull("TOLERANCIA_MES"))  // 7
        fail(QStringLiteral("Atenção! Informe a Tolerância para Desclassificação por Idade - Aba Abate - Rastreabilidade - "
                            "Ponto de Controle - Ponto de Controle #1"),
             DialogKind::Warning);
    if (flag("TFSA_UTILIZA") && isNull("TFSA_CODIGO_OCORRENCIA"))  // 8
        fail(QStringLiteral("Atenção! Informe o Código da Ocorrência TFSA no Acerto - Aba Faturamento / TFSA"),
             DialogKind::Warning);
    if (flag("TFSA_UTILIZA") && isNull("TFSA_CODIGO_INDICE"))  // 9
        fail(QStringLiteral("Atenção! Informe o Código da Moeda TFSA no Acerto - Aba Faturamento / TFSA"), DialogKind::Warning);
    if (isNull("LOCAL_RECEBIMENTO_ANIMAIS"))  // 10
        fail(QStringLiteral("Atenção! Informe o Local Recebimento de Animais - Aba Abate / Escala."), DialogKind::Warning);
    if (field("LOCAL_RECEBIMENTO_ANIMAIS").asString().size() < 5)  // 11
        fail(QStringLiteral("Atenção! O Local Recebimento de Animais - Aba Abate / Escala - não poder ser menor que 5 "
                            "caracteres."),
             DialogKind::Warning);
    const bool inserting = record_.state() == db::Query::State::Insert;  // 12
    if ((inserting || !(field("CATEGORIA_DEVOLUCAO_SAIDA").value() == field("CATEGORIA_DEVOLUCAO_SAIDA").oldValue())) &&
        !session::ValidaCategoriaPedido(database_, std::trunc(number("CATEGORIA_DEVOLUCAO_SAIDA"))))
        throw db::SilentAbort();
    if (detail_ != nullptr && detail_->planoContasUnificado() == 1) {  // 13-16
        const QString tail = QStringLiteral(" inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
                                            "necessário configurá-la no cadastro de Plano de Contas! ");
        accountBelongsToCompany("EMPENHO_FUNRURAL", QStringLiteral("Conta Contábil Funrural") + tail);
        if (!isNull("EMPENHO_TRANSFERENCIA"))
            accountBelongsToCompany("EMPENHO_TRANSFERENCIA",
                                    QStringLiteral("Conta Contábil Transferência inválida, não pertencente a empresa ou não "
                                                   "visível no Módulo Financeiro! É necessário configurá-la no cadastro de "
                                                   "Plano de Contas! "));
        accountBelongsToCompany("EMPENHO_ADIANTAMENTO", QStringLiteral("Conta Contábil Compra") + tail);
        accountBelongsToCompany("EMPENHO_ADIANTAMENTO_ICMS", QStringLiteral("Conta Contábil Adiantamento ICMS") + tail);
    }
    if (flag("SOMA_DEVOLUCAO_NOTA_ENTRADA") && detail_ != nullptr &&  // 17
        !detail_->ValidarOcorrenciaAcerto(field("CODIGO_OCORRENCIA_DEV_PFISICA").asString()))
        throw db::SilentAbort();
    icmsGroupSequence();  // 18
    if (flag("UTILIZA_END_CLASS_FINAL") && isNull("CODIGO_ALMOXARIFADO_PADRAO"))  // 19
        fail(QStringLiteral("Como Utiliza Endereçamento na Classificação Final, o Almoxarifado Padrão deve ser preenchido! "),
             DialogKind::Error);
    if (flag("UTILIZA_BONIFICACAO_RCM")) {  // 20
        const std::pair<const char*, const char*> required[] = {
            {"RCM_MINIMO", "É necessário informar um valor para o RCM Mínimo! "},
            {"RCM_MAXIMO", "É necessário informar um valor para o RCM Máximo! "},
            {"INDICE_BONIFICACAO_MIN", "É necessário informar uma aliquota para o Índice de Bonificação Mínimo! "},
            {"INDICE_BONIFICACAO_MAX", "É necessário informar uma aliquota para o Índice de Bonificação Máximo! "}};
        for (const auto& [column, message] : required)
            if (isNull(column))
                fail(QString::fromUtf8(message), DialogKind::Error);
    }
    labelPrintingForm();  // 21
    natureOfOperationCategory("CATEGORIA_A_PRAZO",  // 22
                              QStringLiteral("Na Aba Faturamento -  Natureza da Operação / Categoria - Faturamento Entrada - "
                                             "Grupo Categoria - Campo A Prazo. "),
                              QStringLiteral("Categoria A Prazo"));
    natureOfOperationCategory("CATEGORIA_A_VISTA",  // 23
                              QStringLiteral("Na Aba Faturamento -  Natureza da Operação / Categoria - Faturamento Entrada - "
                                             "Grupo Categoria - A Vista. "),
                              QStringLiteral("Categoria A Vista"));
    natureOfOperationCategory("CATEGORIA_DEVOLUCAO_ENTRADA",  // 24
                              QStringLiteral("Na Aba Faturamento -  Natureza da Operação / Categoria - Devolução - Grupo "
                                             "Categoria - NF Entrada. "),
                              QStringLiteral("Categoria de Devolução"));
    activeEntryCategory("CATEGORIA_A_PRAZO", QStringLiteral("Categoria a Prazo informada não está ativa! "), "DBEdit6");  // 25
    activeEntryCategory("CATEGORIA_A_VISTA", QStringLiteral("Categoria a Vista informada não está ativa! "), "DBEdit7");  // 26
    activeEntryCategory("CATEGORIA_COMPLEMENTO",  // 27
                        QStringLiteral("Categoria de Complemento informada não está ativa! "), "DBEdit2");
    activeEntryCategory("CATEGORIA_DEVOLUCAO_ENTRADA",  // 28
                        QStringLiteral("Categoria de Devolução de Entrada informada não está ativa! "), "DBEdit29");
    taxType("TIPO_IMPOSTO_FUNRURAL", QStringLiteral("Funrural/Descontos"), {});  // 29
    entryUnit();  // 30
    if (flag("UTILIZA_DESCONTO_DEFAULT_PRECO") && zeroOrNull("PERC_DESCONTO_ACERTO_PRECO"))  // 31
        fail(QStringLiteral("É Necessário Informar um Percentual de Desconto para o Acerto!"), DialogKind::Warning,
             "edtPercentualDescontoAbate");
    if (flag("UTILIZA_VALIDADE_OC") && zeroOrNull("DIAS_VALIDADE_OC"))  // 32
        fail(QStringLiteral("É Necessário Informar uma quantidade de dias para Validade!"), DialogKind::Warning,
             "edtDiasValidadeOC");
    double summaries = 0;  // 33, 34
    for (const char* summary : {"EXIBIR_RESUMO_ABATE_DESTINO", "EXIBIR_RESUMO_ABATE_SEXO", "EXIBIR_RESUMO_ABATE_PESO",
                                "EXIBIR_RESUMO_ABATE_ESPECIE", "EXIBIR_RESUMO_ABATE_CLASSIF"})
        summaries += number(summary);
    if (summaries == 5)
        fail(QStringLiteral("Não é Permitido marcar os Cinco resumos para o Abate, devido ao Posicionamento de Tela, Marque "
                            "no Máximo Quatro!"),
             DialogKind::Warning);
    if (summaries == 0)
        fail(QStringLiteral("É Necessário Marcar ao Menos um Resumo de Abate!"), DialogKind::Warning);
    if (number("RENDIMENTO_PADRAO_CARCACA") < 0)  // 35
        fail(QStringLiteral("ATENÇÃO! O Redinmento Padrão da Carcaça deverá ser maior que 0 (Zero). Por favor verique."),
             DialogKind::Warning);
    if (detail_ != nullptr)  // 36
        detail_->postTfsa();
    if (flag("INFORMAR_ANIMAIS_MORTOS"))  // 37
        for (const char* column : {"TIPIFICACAO_MORTOS", "QUALIDADE_MORTOS", "TIPIFICACAO_SEQUESTRO", "QUALIDADE_SEQUESTRO"})
            if (isNull(column))
                fail(QStringLiteral("Operação não permitida! Foi marcado o campo Informar Animais Mortos no Acerto e não "
                                    "foram informados todos os dados referentes ao Destino e a Qualidade. Por favor "
                                    "verifique."),
                     DialogKind::Warning);
    const struct {
        const char* flagColumn;
        const char* suffix;
        const char* focus[3];
    } funds[] = {{"DESCONTAR_FUNDEPEC", "FUNDEPEC", {"edtDescricaoCampo", "edtAliquotaFundepec", "edtTipoImpostoFundepec"}},
                 {"DESCONTAR_FUNDEINFRA", "FUNDEINFRA",
                  {"edtDescricaoCampoFundeinfra", "edtAliquotaFundeinfra", "edtTipoImpostoFundeinfra"}}};
    for (const auto& fund : funds) {  // 38, 39
        if (!flag(fund.flagColumn))
            continue;
        const QString name = fund.suffix == QLatin1String("FUNDEPEC") ? QStringLiteral("Fundepec") : QStringLiteral("Fundeinfra");
        const QByteArray suffix(fund.suffix);
        const std::pair<QByteArray, QString> required[] = {
            {"DESCRICAO_CAMPO_" + suffix, QStringLiteral("É necessário informar a Descrição do Campo %1!").arg(name)},
            {"ALIQUOTA_" + suffix, QStringLiteral("É necessário informar a Alíquota %1!").arg(name)},
            {"TIPO_IMPOSTO_" + suffix, QStringLiteral("É necessário informar o Tipo Imposto %1!").arg(name)}};
        for (int i = 0; i < 3; ++i)
            if (empty(required[i].first.constData()))
                fail(required[i].second, DialogKind::Information, fund.focus[i]);
    }
    if (number("FUNRURAL_PESSOA_FISICA") != number("FUNRURAL_PF_TOTAL"))  // 40
        fail(QStringLiteral("Atenção! O Percetual do Funrural Pessoa Física esta diferente do Total de Percentual da "
                            "Composição da Alíquota - Aba Faturamento - Funrural - Composição Alíquota"),
             DialogKind::Warning);
    if (number("FUNRURAL_PESSOA_JURIDICA") != number("FUNRURAL_PJ_TOTAL"))
        fail(QStringLiteral("Atenção! O Percetual do Funrural Pessoa Jurídica esta diferente do Total de Percentual da "
                            "Composição da Alíquota - Aba Faturamento - Funrural - Composição Alíquota"),
             DialogKind::Warning);
    taxType("TIPO_IMPOSTO_CONTRIBUICAO_PREV", QStringLiteral("Contribuição Previdenciária"),  // 41
            {{"TIPO_IMPOSTO_FUNRURAL", QStringLiteral("Tipo Imposto Contribuição Previdenciária não pode ser Igual ao Tipo "
                                                      "Imposto Funrural! Por favor Verique.")}});
    taxType("TIPO_IMPOSTO_GILRAT", QStringLiteral("GILRAT"),  // 42
            {{"TIPO_IMPOSTO_CONTRIBUICAO_PREV", QStringLiteral("Tipo Imposto GILRAT não pode ser igual ao Tipo Imposto "
                                                               "Contribuição Previdenciária! Por favor Verifique.")},
             {"TIPO_IMPOSTO_FUNRURAL",
              QStringLiteral("Tipo Imposto GILRAT não pode ser Igual ao Tipo Imposto Funrural! Por favor Verique.")}});
    taxType("TIPO_IMPOSTO_SENAR", QStringLiteral("SENAR"),  // 43
            {{"TIPO_IMPOSTO_GILRAT",
              QStringLiteral("Tipo Imposto SENAR não pode ser igual ao Tipo Imposto GILRAT! Por favor Verifique.")},
             {"TIPO_IMPOSTO_FUNRURAL",
              QStringLiteral("Tipo Imposto SENAR não pode ser Igual ao Tipo Imposto Funrural! Por favor Verique.")}});
    automaticCarcassClassification();  // 44
}

}  // namespace

void MainTableBeforePost(db::Query& record, db::Connection& database, OpenDetailForm* detail) {
    Rules(record, database, detail).run();
}

}  // namespace zavro::purchase_parameters
