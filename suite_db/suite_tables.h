#pragma once

#include "table_definition.h"

namespace zavro::suite {

// Every table of the suite's schema, parents before children.
const std::vector<TableDefinition>& suiteTables();

}  // namespace zavro::suite
