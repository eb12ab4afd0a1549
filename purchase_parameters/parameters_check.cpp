#include "parameters_check.h"

#include "parameters_statements.h"

#include <db/connection.h>
#include <db/query.h>
#include <session/helpers.h>

namespace zavro::purchase_parameters {

ParametersCheck checkAllCompanies(db::Connection& database, const std::function<bool(int checked)>& goOn) {
    ParametersCheck check;
    const long long sentBefore = database.statementsSent();
    const int unifiedChart = session::ValorConfiguracaoInteiro(database, QStringLiteral("plano_contas_unificado"));
    db::Query records(&database);
    records.sql = QStringList{QStringLiteral("SELECT * FROM (")} + mainTableSql() +
                  QStringList{QStringLiteral(") X WHERE ZAVRO.PERMISSAO_EMPRESA(X.CODIGO_EMPRESA) = 1")};
    records.unidirectional = true;
    records.setFetchBatch(200);
    records.open();
    LookupCache lookups;
    for (records.first(); !records.eof(); records.next()) {
        const int company = records.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger();
        const QString name = records.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString();
        for (RuleFailure& failure : checkParameters(records, database, unifiedChart, lookups))
            check.failures.push_back({company, name, std::move(failure)});
        ++check.companies;
        if (goOn && !goOn(check.companies)) {
            check.cancelled = true;
            break;
        }
    }
    check.statements = database.statementsSent() - sentBefore;
    return check;
}

}  // namespace zavro::purchase_parameters
