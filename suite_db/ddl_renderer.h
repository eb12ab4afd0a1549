#pragma once

#include "table_definition.h"

#include <db/dialect.h>

namespace zavro::suite {

// CREATE TABLE text of one table for one back-end. On SQLite the table's name
// carries its schema ("ZAVRO_PEC.PARAMETROS"), as the translation expects.
QString createTableSql(const TableDefinition& table, db::Dialect dialect);
// CREATE VIEW text of a view, given its SELECT already translated for the back-end.
// CREATE INDEX text of an index; on SQLite its name carries its schema as its table's does.
QString createIndexSql(const IndexDefinition& index, db::Dialect dialect);
QString createViewSql(const TableDefinition& view, const QString& translatedSelect, db::Dialect dialect);

}  // namespace zavro::suite
