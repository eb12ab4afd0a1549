#pragma once

#include "table_definition.h"

namespace zavro::suite {

// Every table and view of the suite's schema, parents before children.
const std::vector<TableDefinition>& suiteTables();
// Every sequence of the suite's schema (SCHEMA.NAME).
const QStringList& suiteSequences();

}  // namespace zavro::suite
