/*
 * Lists the rows an update is about to change, runs the update and hands the list to the history,
 * in one transaction so that data and history stand or fall together.
 */
#include "recorded_update.h"

#include "change_history.h"

#include <db/connection.h>
#include <db/query.h>

namespace zavro::session {

long long updateRecorded(db::Connection& database, const ColumnUpdate& update) {
    db::Parameters parameters = update.parameters;
    parameters.set(QStringLiteral("VALOR_ATRIBUIDO"), update.value);
    long long written = 0;
    // The rows must be read before the UPDATE: afterwards the old values are gone and the filter
    // would no longer find them. IS NULL is tested apart because NULL <> value is not true in SQL.
    database.inTransactionOfItsOwn([&] {
        // The rows the statement changes, as this session reads them inside its transaction.
        const auto changing = db::openQuery(
            database,
            {QStringLiteral("SELECT %1, %2 FROM %3 WHERE (%4) AND (%2 IS NULL OR %2 <> :VALOR_ATRIBUIDO) ORDER BY %1")
                 .arg(update.keyColumn, update.column, update.table, update.condition)},
            parameters);
        std::vector<ColumnChange> changes;
        for (changing->first(); !changing->eof(); changing->next())
            changes.push_back({update.company, {}, update.table,
                               update.keyColumn + u'=' + historyText(changing->field(0).value()).toString(),
                               update.column, ColumnChange::Kind::Change, changing->field(1).value(), update.value});
        // This runs on the bare condition, so the count can exceed the number of recorded changes.
        written = database.execute(QStringLiteral("UPDATE %1 SET %2 = :VALOR_ATRIBUIDO WHERE %3")
                                       .arg(update.table, update.column, update.condition),
                                   parameters);
        writeHistory(database, changes);
    });
    return written;
}

}  // namespace zavro::session
