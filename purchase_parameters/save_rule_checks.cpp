// The save's rules that take more than a few lines: look-ups of layouts,
// accounts, categories, tax types, units and occurrences.
#include "save_rules.h"

#include "label_layout.h"
#include "rule_places.h"
#include "settlement_occurrence.h"

#include <db/connection.h>
#include <session/helpers.h>

#include <cmath>

namespace zavro::purchase_parameters {

using ui::DialogKind;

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

}  // namespace zavro::purchase_parameters
