/*
 * Rewrites outer joins marked with "(+)" in the WHERE clause as LEFT JOIN ... ON.
 * rewriteOuterJoins works from the innermost parentheses outwards, splits each level at its set
 * operators and hands every query block to rewriteBlock. That sorts the conditions into those that
 * stay in WHERE and those that move to a joined table, then builds the FROM list anew. Tokens
 * without a mark come back unchanged, and the forms rejected here raise a translation error that
 * carries the SQL.
 */
#include "outer_join.h"

#include "database_error.h"
#include "sql_walk.h"

#include <QHash>

#include <utility>

namespace zavro::db {

namespace {

[[noreturn]] void cannotTranslate(const QString& why, const SqlTokens& tokens) {
    throw DatabaseError(DatabaseError::Category::Translation,
                        QStringLiteral("Cannot translate outer join: %1").arg(why), QString(),
                        joinTokens(tokens));
}

bool isName(const SqlToken& token) {
    return token.is(SqlToken::Kind::Word) || token.is(SqlToken::Kind::QuotedName);
}

bool isSetOperator(const SqlToken& token) {
    return token.isWord(u"UNION") || token.isWord(u"MINUS") || token.isWord(u"EXCEPT") ||
           token.isWord(u"INTERSECT");
}

// Set operators are not listed, because rewriteOuterJoins has already split the tokens at them.
bool endsWhereClause(const SqlToken& token) {
    return token.isWord(u"GROUP") || token.isWord(u"ORDER") || token.isWord(u"HAVING") ||
           token.isWord(u"CONNECT") || token.isWord(u"START") || token.isWord(u"FOR");
}

// Index of the first depth-0 token in [from, to) that satisfies `test`, or `to`.
qsizetype findTopLevel(const SqlTokens& tokens, qsizetype from, qsizetype to,
                       bool (*test)(const SqlToken&)) {
    int depth = 0;
    for (qsizetype i = from; i < to; ++i) {
        if (tokens[i].isSymbol(u"("))
            ++depth;
        else if (tokens[i].isSymbol(u")"))
            --depth;
        else if (depth == 0 && test(tokens[i]))
            return i;
    }
    return to;
}

bool hasMark(const SqlTokens& tokens, TokenRange range) {
    for (qsizetype i = range.begin; i < range.end; ++i) {
        if (isOuterJoinMark(tokens, i))
            return true;
    }
    return false;
}

// The alias under which a FROM item is referenced: its last name, or the table's name.
QString aliasOf(const SqlTokens& tokens, TokenRange item) {
    // "orders o" gives o and "orders" gives orders; a subquery is known by the name after its
    // parenthesis. An item that ends in anything but a name has an empty alias.
    const qsizetype last = previousSignificant(tokens, item.end - 1);
    if (last < item.begin || !isName(tokens[last]))
        return {};
    return nameOf(tokens[last]);
}

// Conditions of a WHERE clause: split at depth-0 AND, except the AND of BETWEEN.
std::vector<TokenRange> splitConditions(const SqlTokens& tokens, TokenRange range) {
    // In "x BETWEEN 1 AND 5 AND y = 2" the first AND finds the flag set, clears it and does not
    // split; the second finds it cleared and does.
    bool inBetween = false;
    return splitTopLevel(tokens, range, [&inBetween](const SqlToken& token) {
        if (token.isWord(u"BETWEEN"))
            inBetween = true;
        else if (token.isWord(u"AND"))
            return !std::exchange(inBetween, false);
        return false;
    });
}

// A table to be joined with LEFT JOIN: its place in the FROM list, its conditions with the marks
// taken out, and the other FROM aliases those conditions name, which must be joined before it.
struct OuterTable {
    TokenRange item;
    std::vector<SqlTokens> conditions;
    QSet<QString> dependsOn;
};

// For example, "SELECT * FROM a, b WHERE a.id = b.id(+) AND a.x = 1" becomes "SELECT * FROM a LEFT
// JOIN b ON (a.id = b.id) WHERE a.x = 1", apart from spacing. Token ranges refer to `block`, which
// stays unmodified until the result has been put together.
SqlTokens rewriteBlock(const SqlTokens& block, Dialect dialect) {
    const auto size = static_cast<qsizetype>(block.size());
    const qsizetype from = findTopLevel(block, 0, size, [](const SqlToken& t) { return t.isWord(u"FROM"); });
    const qsizetype where = findTopLevel(block, from, size, [](const SqlToken& t) { return t.isWord(u"WHERE"); });
    // Marks are looked for at every depth: one inside plain parentheses is still present, since
    // the inner pass returns tokens without a FROM unchanged.
    if (from == size || where == size || !hasMark(block, {where, size}))
        return block;
    const qsizetype whereEnd = findTopLevel(block, where + 1, size, endsWhereClause);

    const auto items = splitTopLevel(block, {from + 1, where}, [](const SqlToken& t) { return t.isSymbol(u","); });
    QHash<QString, qsizetype> itemByAlias;
    for (qsizetype k = 0; k < static_cast<qsizetype>(items.size()); ++k) {
        if (findTopLevel(block, items[k].begin, items[k].end, [](const SqlToken& t) { return t.isWord(u"JOIN"); }) <
            items[k].end)
            cannotTranslate(QStringLiteral("\"(+)\" mixed with JOIN syntax"), block);
        itemByAlias.insert(aliasOf(block, items[k]), k);
    }

    std::vector<SqlTokens> kept;
    QHash<QString, OuterTable> outer;
    QStringList outerOrder;
    for (const TokenRange& condition : splitConditions(block, {where + 1, whereEnd})) {
        // A condition without a mark stays in WHERE even if it names an outer-joined table,
        // because it filters the rows after the join and would mean something else in ON.
        if (!hasMark(block, condition)) {
            kept.push_back(slice(block, condition));
            continue;
        }
        QString outerAlias;
        SqlTokens cleaned;
        for (qsizetype i = condition.begin; i < condition.end; ++i) {
            if (!isOuterJoinMark(block, i)) {
                cleaned.push_back(block[i]);
                continue;
            }
            // Walks back from the mark over column, dot and qualifier, as in "b.id(+)". The alias
            // is required, since the column name alone does not tell which table is the optional
            // one.
            const qsizetype column = previousSignificant(block, i - 1);
            const qsizetype dot = previousSignificant(block, column - 1);
            const qsizetype qualifier = previousSignificant(block, dot - 1);
            if (dot < condition.begin || !block[dot].isSymbol(u".") || qualifier < condition.begin)
                cannotTranslate(QStringLiteral("\"(+)\" on a column without its table alias"), block);
            const QString alias = nameOf(block[qualifier]);
            if (!outerAlias.isEmpty() && alias != outerAlias)
                cannotTranslate(QStringLiteral("\"(+)\" on two tables in one condition"), block);
            outerAlias = alias;
            // Leaves `i` on the closing parenthesis, which the loop's own increment then passes.
            i = nextSignificant(block, nextSignificant(block, i + 1) + 1);  // skip "( + )"
        }
        if (!itemByAlias.contains(outerAlias))
            cannotTranslate(QStringLiteral("alias %1 is not in the FROM list").arg(outerAlias), block);
        OuterTable& table = outer[outerAlias];
        // An entry without conditions has just been created by the lookup above, so each alias
        // enters outerOrder once, in the order in which the marks appear.
        if (table.conditions.empty()) {
            table.item = items[itemByAlias.value(outerAlias)];
            outerOrder << outerAlias;
        }
        // Looks for a name followed by a dot. In "a.id = b.id" with b as the outer table, b
        // depends on a. Qualifiers that are not in this FROM list, such as those of an enclosing
        // query, add no dependency.
        for (qsizetype i = 0; i + 1 < static_cast<qsizetype>(cleaned.size()); ++i) {
            const qsizetype dot = nextSignificant(cleaned, i + 1);
            if (!isName(cleaned[i]) || dot >= static_cast<qsizetype>(cleaned.size()) || !cleaned[dot].isSymbol(u"."))
                continue;
            const QString alias = nameOf(cleaned[i]);
            if (alias != outerAlias && itemByAlias.contains(alias))
                table.dependsOn.insert(alias);
        }
        table.conditions.push_back(std::move(cleaned));
    }

    SqlTokens joined;
    QSet<QString> placed;
    // The tables without marks come first, in their old order, so that each LEFT JOIN has them on
    // its left.
    for (const TokenRange& item : items) {
        const QString alias = aliasOf(block, item);
        if (outer.contains(alias))
            continue;
        if (!joined.empty()) {
            // In PostgreSQL JOIN binds tighter than the comma: in "a, c LEFT JOIN b ON (a.id =
            // b.id)" the ON clause could not see a. CROSS JOIN puts a and c together on the left
            // side.
            if (dialect == Dialect::Postgres)
                append(joined, {space(), word(QStringLiteral("CROSS")), space(), word(QStringLiteral("JOIN")), space()});
            else
                joined.push_back(symbol(QStringLiteral(",")));
        }
        append(joined, slice(block, item));
        placed.insert(alias);
    }
    if (joined.empty())
        cannotTranslate(QStringLiteral("every table of the FROM list is outer-joined"), block);
    while (!outerOrder.isEmpty()) {
        // Takes the first waiting table whose dependencies have all been placed. If c hangs on b
        // and b on a, then b is joined before c even when c was marked first. Every round places
        // one table or throws, so the loop ends.
        auto ready = std::find_if(outerOrder.begin(), outerOrder.end(), [&](const QString& alias) {
            for (const QString& dependency : outer[alias].dependsOn) {
                if (!placed.contains(dependency))
                    return false;
            }
            return true;
        });
        if (ready == outerOrder.end())
            cannotTranslate(QStringLiteral("outer joins that depend on each other in a circle"), block);
        const OuterTable& table = outer[*ready];
        append(joined, {space(), word(QStringLiteral("LEFT")), space(), word(QStringLiteral("JOIN")), space()});
        append(joined, slice(block, table.item));
        joined.push_back(space());
        joined.push_back(word(QStringLiteral("ON")));
        // Each condition gets its own parentheses, so that an OR inside it is not torn apart by
        // the ANDs added between them.
        for (std::size_t c = 0; c < table.conditions.size(); ++c) {
            if (c > 0)
                append(joined, {space(), word(QStringLiteral("AND"))});
            append(joined, {space(), symbol(QStringLiteral("("))});
            append(joined, table.conditions[c]);
            joined.push_back(symbol(QStringLiteral(")")));
        }
        placed.insert(*ready);
        // Comes last, because `ready` points into the list and is still used in the lines above.
        outerOrder.erase(ready);
    }

    SqlTokens result = slice(block, {0, from + 1});
    joined.insert(joined.begin(), space());
    append(result, joined);
    // The first kept condition brings back the WHERE; if all of them moved into ON clauses, the
    // block has no WHERE any more.
    for (std::size_t c = 0; c < kept.size(); ++c) {
        result.push_back(space());
        result.push_back(word(c == 0 ? QStringLiteral("WHERE") : QStringLiteral("AND")));
        append(result, kept[c]);
    }
    result.push_back(space());
    append(result, slice(block, {whereEnd, size}));
    return result;
}

}  // namespace

SqlTokens rewriteOuterJoins(const SqlTokens& tokens, Dialect dialect) {
    if (!hasMark(tokens, {0, static_cast<qsizetype>(tokens.size())}))
        return tokens;
    // Inner query blocks first, so that each block sees only its own marks.
    SqlTokens level;
    for (qsizetype i = 0; i < static_cast<qsizetype>(tokens.size()); ++i) {
        // The parenthesis of a mark is no nested block and is copied as it stands. Any other pair
        // is rewritten on its own, function arguments included, and the jump to `close` keeps its
        // contents from being copied twice.
        if (tokens[i].isSymbol(u"(") && !isOuterJoinMark(tokens, i)) {
            const qsizetype close = matchingParen(tokens, i);
            level.push_back(tokens[i]);
            append(level, rewriteOuterJoins(slice(tokens, {i + 1, close}), dialect));
            level.push_back(tokens[close]);
            i = close;
        } else {
            level.push_back(tokens[i]);
        }
    }
    SqlTokens result;
    const auto blocks = splitTopLevel(level, {0, static_cast<qsizetype>(level.size())}, isSetOperator);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        // The ranges leave out the operator, which stands at the end of the range before it. In
        // "UNION ALL" the word ALL opens the next block and is carried along with its SELECT list.
        if (b > 0)
            result.push_back(level[blocks[b - 1].end]);  // the set operator
        append(result, rewriteBlock(slice(level, blocks[b]), dialect));
    }
    return result;
}

}  // namespace zavro::db
