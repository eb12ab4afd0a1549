#include "null_ordering.h"

#include "sql_walk.h"

namespace zavro::db {

namespace {

// Words that end an ORDER BY list at its own depth.
bool endsOrderBy(const SqlToken& token) {
    return token.isWord(u"LIMIT") || token.isWord(u"OFFSET") || token.isWord(u"FETCH") || token.isWord(u"FOR") ||
           token.isWord(u"ROWS") || token.isWord(u"RANGE") || token.isWord(u"GROUPS") || token.isWord(u"UNION") ||
           token.isWord(u"INTERSECT") || token.isWord(u"EXCEPT") || token.isWord(u"MINUS") || token.isSymbol(u";");
}

// One item of an ORDER BY list, with the NULLS clause it lacks.
void appendItem(SqlTokens& out, const SqlTokens& tokens, TokenRange item) {
    bool descending = false;
    bool placed = false;
    int depth = 0;
    qsizetype last = item.begin;
    for (qsizetype at = item.begin; at < item.end; ++at) {
        const SqlToken& token = tokens[at];
        if (token.isSymbol(u"("))
            ++depth;
        else if (token.isSymbol(u")"))
            --depth;
        else if (depth == 0 && token.isWord(u"NULLS"))
            placed = true;
        else if (depth == 0 && token.isWord(u"DESC"))
            descending = true;
        else if (depth == 0 && token.isWord(u"ASC"))
            descending = false;
        if (!token.isBlank())
            last = at + 1;
    }
    append(out, slice(tokens, {item.begin, last}));
    if (!placed && last > item.begin)
        append(out, {space(), word(QStringLiteral("NULLS")), space(),
                     word(descending ? QStringLiteral("FIRST") : QStringLiteral("LAST"))});
    append(out, slice(tokens, {last, item.end}));
}

}  // namespace

SqlTokens placeNullsAsProduction(const SqlTokens& tokens) {
    SqlTokens out;
    for (qsizetype at = 0; at < size(tokens); ++at) {
        out.push_back(tokens[at]);
        if (!tokens[at].isWord(u"ORDER"))
            continue;
        const qsizetype by = nextSignificant(tokens, at + 1);
        if (by >= size(tokens) || !tokens[by].isWord(u"BY"))
            continue;
        for (qsizetype k = at + 1; k <= by; ++k)
            out.push_back(tokens[k]);
        // The list runs to the end of its own parentheses or to a word that ends it.
        qsizetype end = by + 1;
        for (int depth = 0; end < size(tokens); ++end) {
            const SqlToken& token = tokens[end];
            if (token.isSymbol(u"("))
                ++depth;
            else if (token.isSymbol(u")") && depth-- == 0)
                break;
            else if (depth == 0 && endsOrderBy(token))
                break;
        }
        const TokenRange list{by + 1, end};
        qsizetype from = list.begin;
        for (const TokenRange& item : splitTopLevel(tokens, list, [](const SqlToken& t) { return t.isSymbol(u","); })) {
            // What lies between items (the commas) goes as written.
            append(out, slice(tokens, {from, item.begin}));
            appendItem(out, tokens, item);
            from = item.end;
        }
        append(out, slice(tokens, {from, end}));
        at = end - 1;
    }
    return out;
}

}  // namespace zavro::db
