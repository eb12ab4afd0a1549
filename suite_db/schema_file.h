#pragma once

#include "table_definition.h"

#include <QString>

#include <vector>

namespace zavro::suite {

// Reads a schema description: "table SCHEMA.NAME" starts a table, and each
// indented line below names a column: NAME number|text LENGTH|date|clob|blob
// [key] [notnull] [-> SCHEMA.TABLE.COLUMN]. '#' starts a comment. Throws
// std::runtime_error naming the file and line of anything else.
std::vector<TableDefinition> parseSchema(const QString& text, const QString& fileName);

}  // namespace zavro::suite
