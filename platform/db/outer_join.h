#pragma once

#include "dialect.h"
#include "sql_lexer.h"

namespace zavro::db {

// Rewrites the production dialect's "(+)" outer joins of every query block
// into LEFT JOINs; statements without the mark come back unchanged.
SqlTokens rewriteOuterJoins(const SqlTokens& tokens, Dialect dialect);

}  // namespace zavro::db
