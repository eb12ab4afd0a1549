#pragma once

#include "dialect.h"
#include "sql_lexer.h"

namespace zavro::db {

// Token-level rewrites of production-dialect expressions and statement shapes
// that have no direct equivalent on the back-ends: DECODE, "||" chains, ROUND,
// TO_DATE and TO_CHAR, DELETE without FROM, qualified SET targets and derived
// tables without an alias.
SqlTokens rewriteExpressions(const SqlTokens& tokens, Dialect dialect);
SqlTokens rewriteStatementShape(const SqlTokens& tokens, Dialect dialect);
// PostgreSQL: the left side of LIKE goes through TO_CHAR, so that numbers and
// dates compare as their text, as the production database converts them.
SqlTokens rewriteLikeOperands(const SqlTokens& tokens);
// SQLite: UPPER(x) LIKE 'prefix%' also gets the range of the prefix, so that
// an index on UPPER(x) serves it (as SQLite does by itself for a bare column).
SqlTokens addLikePrefixRanges(const SqlTokens& tokens);

}  // namespace zavro::db
