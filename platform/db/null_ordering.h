#pragma once

#include "sql_lexer.h"

namespace zavro::db {

// SQLite: every ORDER BY item without NULLS FIRST/LAST gets the place the
// production database gives empty values (last ascending, first descending);
// SQLite's own default puts them first ascending. SQLite still reads such an
// order from an index (one scan for the values, one for the empties).
SqlTokens placeNullsAsProduction(const SqlTokens& tokens);

}  // namespace zavro::db
