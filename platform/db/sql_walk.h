#pragma once

#include "sql_lexer.h"

#include <functional>

namespace zavro::db {

// Navigation over a token list; every index is a position in the list and
// "end" is the list's size.
inline qsizetype size(const SqlTokens& tokens) { return static_cast<qsizetype>(tokens.size()); }
// The name a word or quoted name stands for: words fold to upper case.
QString nameOf(const SqlToken& token);
qsizetype nextSignificant(const SqlTokens& tokens, qsizetype from);
qsizetype previousSignificant(const SqlTokens& tokens, qsizetype from);
// The ')' that closes the '(' at `open`; throws DatabaseError (Syntax) when unbalanced.
qsizetype matchingParen(const SqlTokens& tokens, qsizetype open);
// True when tokens at `at` read "( + )" (the production dialect's outer-join mark).
bool isOuterJoinMark(const SqlTokens& tokens, qsizetype at);

struct TokenRange {
    qsizetype begin;
    qsizetype end;
    bool empty() const { return begin >= end; }
};

// Splits [begin, end) at tokens of paren depth 0 for which `isSeparator` holds;
// the separators themselves belong to no part.
std::vector<TokenRange> splitTopLevel(const SqlTokens& tokens, TokenRange range,
                                      const std::function<bool(const SqlToken&)>& isSeparator);

// End of the primary expression that starts at `i` (a literal, parameter,
// name, call, parenthesised group or CASE ... END), or -1 when none starts there.
qsizetype primaryEnd(const SqlTokens& tokens, qsizetype i);

// Words that are syntax, never names (upper case).
bool isSqlKeyword(const QString& upper);

SqlTokens slice(const SqlTokens& tokens, TokenRange range);
void append(SqlTokens& to, const SqlTokens& tokens);
SqlToken word(const QString& text);
SqlToken symbol(const QString& text);
SqlToken space();

}  // namespace zavro::db
