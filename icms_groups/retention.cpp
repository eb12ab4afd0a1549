/*
 * Supplies the names and SQL behind the payable title of a presumed credit retention, and keeps no
 * state between calls. The account statement is only built here, for the caller to run with its
 * own parameters, whereas the refusal and the rate are queried at once on the connection passed
 * in. StatementText changes the wording of those two queries, not the columns they return or the
 * meaning of the result.
 */
#include "retention.h"

#include <db/connection.h>
#include <db/query.h>

namespace zavro::icms_groups {

// The length is repeated in the header, so both must change together; with fewer names than the
// stated size, the remaining entries would be null pointers.
const char* const kRetentionTitleColumns[12] = {"EMPRESA_LOCAL_RETENCAO", "NOME_EMPRESA",   "ESPECIE_RETENCAO",
                                                "CODIGO_ESPECIE",         "NOME_ESPECIE",   "FORNECEDOR_RETENCAO",
                                                "NOME_FORNECEDOR",        "CONTA",          "NOME_CONTA_CONTABIL",
                                                "OBJETO_CUSTO_RETENCAO",  "NOME_OBJ_CUSTO", "CONTA_CONTABIL_RETENCAO"};

// The five edits come first and the five buttons after them; the size is tied to the header here
// as well.
const char* const kRetentionTitleControls[10] = {"DBEdit12",        "DBEdit13",       "DBEdit14",  "DBEdit15",
                                                 "DBEdit16",        "B_EmpresaLocal", "B_Especie", "B_Fornecedor",
                                                 "B_ContaContabil", "B_Objeto_Custo"};

// The decode fetches the cost object only when the count is exactly 1, because the inner select
// would fail with several rows. An account with no cost objects gives 0 and null, one with a
// single object gives 1 and its code, and one with three gives 3 and null. The outer join then
// keeps the account's row, with a null description, where there is no code to match.
QString retentionAccountStatement() {
    return QStringList{QStringLiteral("SELECT Tmp.* "),
                       QStringLiteral(" , o.descricao "),
                       QStringLiteral(" FROM(SELECT c.conta "),
                       QStringLiteral(" , c.possui_centro_custo "),
                       QStringLiteral(" , (SELECT COUNT(1) "),
                       QStringLiteral(" FROM zavro_fis.conta_contabil_objeto_custo co "),
                       QStringLiteral(" WHERE co.codigo_conta_contabil = c.codigo_conta_contabil "),
                       QStringLiteral(" ) possui_objeto_custo "),
                       QStringLiteral(" , decode((SELECT COUNT(1) "),
                       QStringLiteral(" FROM zavro_fis.conta_contabil_objeto_custo co "),
                       QStringLiteral(" WHERE co.codigo_conta_contabil = c.codigo_conta_contabil "),
                       QStringLiteral(" ),1,(SELECT co.codigo_objeto_custo "),
                       QStringLiteral(" FROM zavro_fis.conta_contabil_objeto_custo co "),
                       QStringLiteral(" WHERE co.codigo_conta_contabil = c.codigo_conta_contabil "),
                       QStringLiteral(" ),NULL "),
                       QStringLiteral(" ) codigo_objeto_custo "),
                       QStringLiteral(" , c.codigo_conta_contabil "),
                       QStringLiteral(" FROM zavro_fis.conta_contabil c "),
                       QStringLiteral(" WHERE c.conta = :conta "),
                       QStringLiteral(" AND ((c.codigo_empresa = :codigo_empresa) OR "),
                       QStringLiteral(" (codigo_empresa IN (SELECT e.codigo_empresa "),
                       QStringLiteral(" FROM zavro_fis.filial e "),
                       QStringLiteral(" WHERE e.codigo_empresa_filial = :codigo_empresa))) "),
                       QStringLiteral(" )tmp "),
                       QStringLiteral(" , zavro_ger.objeto_custo o "),
                       QStringLiteral(" WHERE tmp.codigo_objeto_custo = o.codigo_objeto_custo (+) ")}
        .join(QLatin1Char('\n'));
}

// The order of the tests sets the answer: an account both inactive and hidden from finance is
// reported as deactivated.
QString financeAccountRefusal(db::Connection& database, StatementText statement, const QString& conta) {
    const auto account = db::openQuery(
        database,
        {statement == StatementText::Item
             ? QStringLiteral("Select /*PRG# */ ativa, visivel_financeiro from zavro_fis.conta_contabil ")
             : QStringLiteral("Select ativa, visivel_financeiro from zavro_fis.conta_contabil "),
         QStringLiteral(" Where conta = :conta ")},
        {{QStringLiteral("conta"), conta}});
    // The empty test must stay first, so that no field is read from a result without rows.
    if (account->isEmpty() || account->fieldByName(QStringLiteral("ativa")).asFloat() == 0)
        return QStringLiteral("Conta Desativada!!");
    if (account->fieldByName(QStringLiteral("visivel_financeiro")).asFloat() == 0)
        return QStringLiteral("Conta não permitida para Financeiro!!");
    return {};
}

// Only the reduction may be null, counting as 0; a null rate or retention makes the result null.
// With rate 17, reduction 33.33 and retention 3, the reduction is 5.6661, rounded to 5.67, which
// leaves 11.33 and then 8.33.
db::Value presumedCreditRate(db::Connection& database, StatementText statement, const db::Value& rate,
                             const db::Value& reduction, const db::Value& retention) {
    // The outer brackets do not alter the arithmetic, so both texts give the same rate.
    const QStringList lines =
        statement == StatementText::Item
            ? QStringList{QStringLiteral("SELECT (:aliquota_icms - round(:aliquota_icms * (nvl(:aliquota_reducao,0)/100),2)) - "
                                         ":aliquota_retencao aliquota_presumido FROM DUAL")}
            : QStringList{QStringLiteral("SELECT ((:aliquota_icms - round(:aliquota_icms * (nvl(:aliquota_reducao,0)/100),2)) - "
                                         ":aliquota_retencao ) aliquota_presumido "),
                          QStringLiteral("  FROM DUAL")};
    const auto computed = db::openQuery(
        database, lines,
        {{QStringLiteral("aliquota_icms"), rate},
         {QStringLiteral("aliquota_reducao"), reduction},
         {QStringLiteral("aliquota_retencao"), retention}});
    // The value is read by position, as the statement selects a single column.
    return computed->isEmpty() ? db::Value() : computed->field(0).value();
}

}  // namespace zavro::icms_groups
