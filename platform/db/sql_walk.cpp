/*
 * Finds its way through a token list by index and cuts pieces out of it, leaving the list it reads
 * unchanged. The searches that skip blanks answer with an index outside the list when nothing is
 * left, which callers must test before using it. Nesting is followed by counting parentheses;
 * strings and comments are tokens of their own and cannot disturb the count. primaryEnd() builds
 * on the other helpers to find where an operand stops.
 */
#include "sql_walk.h"

#include "database_error.h"

#include <QSet>

#include <algorithm>

namespace zavro::db {

// Emp gives EMP and "Emp" gives Emp, so that emp and "EMP" compare equal.
QString nameOf(const SqlToken& token) {
    if (token.is(SqlToken::Kind::QuotedName))
        return token.text.mid(1, token.text.size() - 2);
    return token.text.toUpper();
}

// Starts with `from` itself and gives the list's size when only blanks are left. A start at or
// past the end comes back unchanged.
qsizetype nextSignificant(const SqlTokens& tokens, qsizetype from) {
    const auto size = static_cast<qsizetype>(tokens.size());
    while (from < size && tokens[from].isBlank())
        ++from;
    return from;
}

// Gives -1 when nothing but blanks stands at or before `from`.
qsizetype previousSignificant(const SqlTokens& tokens, qsizetype from) {
    while (from >= 0 && tokens[from].isBlank())
        --from;
    return from;
}

// `open` must stand on a "(", which brings the depth to 1. In ( a ( b ) ) the first ")" lowers it
// from 2 to 1 and the second to 0, which is the match.
qsizetype matchingParen(const SqlTokens& tokens, qsizetype open) {
    int depth = 0;
    for (qsizetype i = open; i < static_cast<qsizetype>(tokens.size()); ++i) {
        if (tokens[i].isSymbol(u"("))
            ++depth;
        else if (tokens[i].isSymbol(u")") && --depth == 0)
            return i;
    }
    throw DatabaseError(DatabaseError::Category::Syntax,
                        QStringLiteral("Unbalanced parentheses in statement"),
                        QStringLiteral("42601"), joinTokens(tokens));
}

// Blanks and comments may stand between the three tokens; a list that ends early holds no mark.
bool isOuterJoinMark(const SqlTokens& tokens, qsizetype at) {
    if (at >= static_cast<qsizetype>(tokens.size()) || !tokens[at].isSymbol(u"("))
        return false;
    const qsizetype plus = nextSignificant(tokens, at + 1);
    if (plus >= static_cast<qsizetype>(tokens.size()) || !tokens[plus].isSymbol(u"+"))
        return false;
    const qsizetype close = nextSignificant(tokens, plus + 1);
    return close < static_cast<qsizetype>(tokens.size()) && tokens[close].isSymbol(u")");
}

// There is one part more than there are separators, empty parts included: a,,b gives three, and an
// empty range gives one. In a, f(b, c) the inner comma lies at depth 1 and does not split. Blanks
// stay in the parts, so the second one begins with a blank.
std::vector<TokenRange> splitTopLevel(const SqlTokens& tokens, TokenRange range,
                                      const std::function<bool(const SqlToken&)>& isSeparator) {
    std::vector<TokenRange> parts;
    int depth = 0;
    qsizetype start = range.begin;
    for (qsizetype i = range.begin; i < range.end; ++i) {
        const SqlToken& token = tokens[i];
        if (token.isSymbol(u"("))
            ++depth;
        else if (token.isSymbol(u")"))
            --depth;
        else if (depth == 0 && isSeparator(token)) {
            parts.push_back({start, i});
            start = i + 1;
        }
    }
    parts.push_back({start, range.end});
    return parts;
}

// Copies the tokens; the range must lie within the list, with begin no greater than end.
SqlTokens slice(const SqlTokens& tokens, TokenRange range) {
    return SqlTokens(tokens.begin() + range.begin, tokens.begin() + range.end);
}

// The two lists must be different objects, as a vector cannot insert a range of itself.
void append(SqlTokens& to, const SqlTokens& tokens) { to.insert(to.end(), tokens.begin(), tokens.end()); }

// The result is the index after the operand's last token. A blank at `i` gives -1, so callers skip
// blanks first; unbalanced parentheses throw through matchingParen().
qsizetype primaryEnd(const SqlTokens& tokens, qsizetype i) {
    if (i >= size(tokens))
        return -1;
    const SqlToken& token = tokens[i];
    if (token.isSymbol(u"("))
        return matchingParen(tokens, i) + 1;
    if (token.is(SqlToken::Kind::String) || token.is(SqlToken::Kind::Number) || token.is(SqlToken::Kind::Parameter))
        return i + 1;
    // CASE and NULL are keywords too, so they are handled before the keyword test below would
    // refuse them. Counting the CASE words keeps an inner END from closing the outer expression.
    if (token.isWord(u"CASE")) {
        int depth = 0;
        for (qsizetype k = i; k < size(tokens); ++k) {
            if (tokens[k].isWord(u"CASE"))
                ++depth;
            else if (tokens[k].isWord(u"END") && --depth == 0)
                return k + 1;
        }
        return -1;
    }
    if (token.isWord(u"NULL"))
        return i + 1;
    // Only the first word is tested: after a dot even a keyword passes as a name, as in T.DATE.
    if (!(token.is(SqlToken::Kind::Word) || token.is(SqlToken::Kind::QuotedName)) ||
        (token.is(SqlToken::Kind::Word) && isSqlKeyword(token.text.toUpper())))
        return -1;
    qsizetype end = i + 1;
    for (;;) {
        const qsizetype next = nextSignificant(tokens, end);
        if (next < size(tokens) && tokens[next].isSymbol(u".")) {
            // For S.T the end moves from 1 to 3. After a trailing dot nextSignificant() gives the
            // size, and min() keeps the end within the list.
            end = std::min(nextSignificant(tokens, next + 1) + 1, size(tokens));
            if (end == size(tokens))
                return end;
            continue;
        }
        // A call runs to its closing parenthesis, but in A.ID(+) the operand stops before the
        // mark.
        if (next < size(tokens) && tokens[next].isSymbol(u"(") && !isOuterJoinMark(tokens, next))
            return matchingParen(tokens, next) + 1;
        // `end` and not `next`, so that blanks after the name stay outside the operand.
        return end;
    }
}

// Words that are syntax, never names: they pass through as written.
bool isSqlKeyword(const QString& upper) {
    // Built once, at the first call, and compared exactly, so the argument must be in upper case.
    // A function such as COUNT is absent, which lets primaryEnd() read it as a call.
    static const QSet<QString> keywords = [] {
        QSet<QString> set;
        for (const char* keyword :
             {"SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "NULL", "IS", "IN", "LIKE", "ESCAPE", "BETWEEN", "EXISTS", "CASE", "WHEN", "THEN", "ELSE", "END", "AS", "ON", "JOIN", "LEFT", "RIGHT", "INNER", "OUTER", "FULL", "CROSS", "USING", "UNION", "ALL", "ANY", "SOME", "EXCEPT", "INTERSECT", "ORDER", "BY", "GROUP", "HAVING", "ASC", "DESC", "NULLS", "FIRST", "LAST", "LIMIT", "DISTINCT", "INSERT", "INTO", "VALUES", "UPDATE", "SET", "DELETE", "WITH", "CAST", "FOR", "OF", "NOWAIT", "TABLE", "NUMERIC", "INTEGER", "VARCHAR", "TIMESTAMP", "DATE", "TEXT", "REAL", "PRIOR", "COMMIT", "ROLLBACK", "RETURNING", "CREATE", "DROP", "ALTER", "TRUNCATE", "GRANT", "REVOKE", "DATABASE", "VIEW", "INDEX", "SEQUENCE"})
            set.insert(QString::fromLatin1(keyword));
        return set;
    }();
    return keywords.contains(upper);
}

SqlToken word(const QString& text) { return {SqlToken::Kind::Word, text}; }
SqlToken symbol(const QString& text) { return {SqlToken::Kind::Symbol, text}; }
SqlToken space() { return {SqlToken::Kind::Space, QStringLiteral(" ")}; }

}  // namespace zavro::db
