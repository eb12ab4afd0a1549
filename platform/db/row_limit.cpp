/*
 * Copies a token list, replacing each complete row-limit clause and passing anything else through
 * unchanged.
 */
#include "row_limit.h"

#include "sql_walk.h"

namespace zavro::db {

SqlTokens rewriteRowLimit(const SqlTokens& tokens) {
    SqlTokens out;
    for (qsizetype at = 0; at < size(tokens); ++at) {
        // The list's size stands for "not found", here and for `only` below.
        const qsizetype first = tokens[at].isWord(u"FETCH") ? nextSignificant(tokens, at + 1) : size(tokens);
        if (first >= size(tokens) || !(tokens[first].isWord(u"FIRST") || tokens[first].isWord(u"NEXT"))) {
            out.push_back(tokens[at]);
            continue;
        }
        // The count runs to ROW or ROWS at its own depth, and ONLY closes the clause.
        qsizetype rows = first + 1;
        for (int depth = 0; rows < size(tokens); ++rows) {
            const SqlToken& token = tokens[rows];
            if (token.isSymbol(u"("))
                ++depth;
            else if (token.isSymbol(u")"))
                --depth;
            else if (depth == 0 && (token.isWord(u"ROW") || token.isWord(u"ROWS")))
                break;
        }
        const qsizetype only = rows < size(tokens) ? nextSignificant(tokens, rows + 1) : size(tokens);
        // Without ONLY, or with no count as in FETCH FIRST ROW ONLY, just FETCH is copied and the
        // scan resumes at the next token.
        if (only >= size(tokens) || !tokens[only].isWord(u"ONLY") || nextSignificant(tokens, first + 1) >= rows) {
            out.push_back(tokens[at]);
            continue;
        }
        out.push_back(word(QStringLiteral("LIMIT")));
        // The blanks around the count come along: FETCH FIRST 5 ROWS ONLY gives LIMIT 5 and a
        // blank.
        append(out, slice(tokens, {first + 1, rows}));
        at = only;
    }
    return out;
}

}  // namespace zavro::db
