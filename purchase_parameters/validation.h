#pragma once

#include "open_detail_form.h"

#include <db/parameters.h>
#include <db/value.h>

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace zavro::db {
class Connection;
class Query;
}  // namespace zavro::db

namespace zavro::purchase_parameters {

// The checks of a parameters record before it is posted, in order: the first
// that fails is told to the user and stops the post silently (db::SilentAbort).
// Also derives SEQUENCIAL_GRUPO_ICMS, FORMA_IMPRESSAO_ETIQUETA and the
// automatic carcass classification's API. `detail` is null when no detail
// form is open.
void MainTableBeforePost(db::Query& record, db::Connection& database, OpenDetailForm* detail);

// One rule a stored record fails: its number, the message the save would
// show, and the column to mend.
struct RuleFailure {
    int rule = 0;
    QString message;
    QString column;
};

// The first row of a look-up, by upper-case column name.
using FirstRow = QHash<QString, db::Value>;

// The first rows of the rules' look-ups, kept for a check of many records:
// most companies look up the same codes.
class LookupCache {
public:
    // The first row of a statement with its parameters, or null when it has none.
    const FirstRow* firstRow(db::Connection& database, const QString& sql, const db::Parameters& parameters);

private:
    QHash<QString, std::optional<FirstRow>> rows_;
};

// What the rules find in a record without a form: every rule that fails, not
// only the first (a rule with several checks fails once, at its first); the
// derivations are worked out but nothing is written or shown. The record is
// checked as stored: the order category of returns is checked whether or not
// it changed. `unifiedChart` is the suite's plano_contas_unificado setting.
std::vector<RuleFailure> checkParameters(db::Query& record, db::Connection& database, int unifiedChart,
                                         LookupCache& lookups);

}  // namespace zavro::purchase_parameters
