#pragma once

#include "sql_lexer.h"

namespace zavro::db {

// PostgreSQL: the left side of LIKE goes through TO_CHAR, so that numbers and
// dates compare as their text, as the production database converts them; a
// LIKE without ESCAPE gets ESCAPE '', so that a backslash is a plain character.
SqlTokens rewriteLikeOperands(const SqlTokens& tokens);
// SQLite: UPPER(x) LIKE 'prefix%' also gets the range of the prefix, so that
// an index on UPPER(x) serves it (as SQLite does by itself for a bare column).
SqlTokens addLikePrefixRanges(const SqlTokens& tokens);

}  // namespace zavro::db
