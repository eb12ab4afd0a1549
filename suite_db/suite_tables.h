#pragma once

#include "table_definition.h"

namespace zavro::suite {

// Every table and view of the suite's schema, parents before children.
const std::vector<TableDefinition>& suiteTables();
// Every sequence of the suite's schema (SCHEMA.NAME).
const QStringList& suiteSequences();
// Every index of the suite's tables.
const std::vector<IndexDefinition>& suiteIndexes();

}  // namespace zavro::suite
