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
}  // namespace zavro::db
