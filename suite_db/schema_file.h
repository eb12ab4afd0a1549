#pragma once

#include "table_definition.h"

#include <QString>

#include <vector>

namespace zavro::suite {

// Reads a schema description: "table SCHEMA.NAME" starts a table, and each
// indented line below names a column: NAME number|text LENGTH|date|clob|blob
// [key] [auto] [notnull] [-> SCHEMA.TABLE.COLUMN] (auto: the database numbers new rows). "view SCHEMA.NAME" is followed by
// indented lines of its SELECT in the production dialect; "sequence
// SCHEMA.NAME" names a sequence; "index SCHEMA.NAME SCHEMA.TABLE COLUMN...
// [present]" an index (with "present", of the rows whose first column has a value); "since VERSION" says that the objects below it came with that
// schema version (the upgrade of an older database creates them); "table NAME only sqlite" (or postgres) marks
// an object that the other back-end has in a form of its own. A line whose first character other than
// blanks is '#' is a comment (names such as USER# stay names). Throws
// std::runtime_error naming the file and line of anything else.
struct SchemaFile {
    std::vector<TableDefinition> tables;
    QStringList sequences;  // SCHEMA.NAME, starting at 1
    std::vector<IndexDefinition> indexes = {};
};

SchemaFile parseSchema(const QString& text, const QString& fileName);

}  // namespace zavro::suite
