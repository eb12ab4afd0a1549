#pragma once

#include "table_definition.h"

#include <db/dialect.h>

namespace zavro::suite {

// CREATE TABLE text of one table for one back-end. On SQLite the table's name
// carries its schema ("ZAVRO_PEC.PARAMETROS"), as the translation expects.
QString createTableSql(const TableDefinition& table, db::Dialect dialect);

}  // namespace zavro::suite
