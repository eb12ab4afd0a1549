#pragma once

#include <db/update_sql.h>

#include <QStringList>

#include <memory>

namespace zavro::purchase_parameters {

// The parameters table's own columns, as the list reads them.
const QStringList& ownColumns();

// The statement of the list's query: every parameters row whose company
// exists, with the descriptions of its codes, ordered by company.
QStringList mainTableSql();

// One company's stored parameters as the list reads them, with their descriptions.
std::unique_ptr<db::Query> storedParameters(db::Connection& database, int company);

// The description columns the list's statement reads for a code column.
QStringList descriptionColumnsOf(const QString& codeColumn);

// The columns the insert of a new row leaves to the database's defaults.
const QStringList& columnsNotInserted();

// The insert, modify and delete statements of a parameters row.
db::UpdateSql mainTableUpdates();

}  // namespace zavro::purchase_parameters
