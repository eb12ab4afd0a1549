#pragma once

#include "sql_lexer.h"

namespace zavro::db {

// The production dialect's row limit "FETCH FIRST|NEXT n ROW|ROWS ONLY"
// becomes "LIMIT n", which both stand-in databases read.
SqlTokens rewriteRowLimit(const SqlTokens& tokens);

}  // namespace zavro::db
