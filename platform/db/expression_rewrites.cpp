/*
 * Rewrites SQL token lists into forms that PostgreSQL and SQLite accept. rewriteExpressions works
 * on expressions: it reshapes certain function calls, innermost first, and then turns "||" chains
 * into CONCAT calls. rewriteStatementShape works on the statement around them: it adjusts the
 * heads of DELETE and UPDATE and then names derived tables. Both leave their input untouched and
 * return a new list, and neither calls the other. A DECODE with too few arguments or a "||"
 * without a right operand raises a DatabaseError of the Syntax category.
 */
#include "expression_rewrites.h"

#include "database_error.h"
#include "sql_walk.h"

namespace zavro::db {

namespace {

bool isComma(const SqlToken& token) { return token.isSymbol(u","); }

// True only when a single number or string token makes up the whole expression. The empty string
// is left out, so decodeToCase gives it the comparison that also matches NULL.
bool isLiteral(const SqlTokens& tokens) {
    const qsizetype first = nextSignificant(tokens, 0);
    if (first >= size(tokens) || nextSignificant(tokens, first + 1) != size(tokens))
        return false;
    const SqlToken& token = tokens[first];
    return token.is(SqlToken::Kind::Number) ||
           (token.is(SqlToken::Kind::String) && token.text != QStringLiteral("''"));
}

// Keeps an expression together when it is moved next to other operators: a + b stays one operand
// after "=" or inside a CAST.
SqlTokens parenthesized(const SqlTokens& tokens) {
    SqlTokens result{symbol(QStringLiteral("("))};
    append(result, tokens);
    result.push_back(symbol(QStringLiteral(")")));
    return result;
}

// The arguments need no parentheses of their own, as the commas already keep them apart.
SqlTokens call(const QString& function, const std::vector<SqlTokens>& arguments) {
    SqlTokens result{word(function), symbol(QStringLiteral("("))};
    for (std::size_t a = 0; a < arguments.size(); ++a) {
        if (a > 0)
            result.push_back(symbol(QStringLiteral(",")));
        append(result, arguments[a]);
    }
    result.push_back(symbol(QStringLiteral(")")));
    return result;
}

SqlTokens castAs(const SqlTokens& expression, const QString& type) {
    SqlTokens result{word(QStringLiteral("CAST")), symbol(QStringLiteral("("))};
    append(result, parenthesized(expression));
    append(result, {space(), word(QStringLiteral("AS")), space(), word(type), symbol(QStringLiteral(")"))});
    return result;
}

// DECODE(e, s1, r1, ..., [default]): a NULL search value matches a NULL expression.
SqlTokens decodeToCase(const std::vector<SqlTokens>& args, Dialect dialect) {
    if (args.size() < 3)
        throw DatabaseError(DatabaseError::Category::Syntax,
                            QStringLiteral("DECODE needs at least three arguments"), QStringLiteral("42601"));
    SqlTokens result{word(QStringLiteral("CASE"))};
    std::size_t a = 1;
    // Takes search and result in pairs from index 1. DECODE(x, 1, 'a', 'b') has four arguments:
    // one pair is used, a stops at 3, and the one left over becomes ELSE 'b'. With five arguments
    // nothing is left, and CASE without ELSE gives NULL.
    for (; a + 1 < args.size(); a += 2) {
        append(result, {space(), word(QStringLiteral("WHEN")), space()});
        append(result, parenthesized(args[0]));
        result.push_back(space());
        // A literal is never NULL, so "=" is enough. Any other search value may be, and "=" would
        // not match NULL with NULL; PostgreSQL has IS NOT DISTINCT FROM for that, and SQLite's IS
        // compares any two operands this way.
        if (isLiteral(args[a]))
            result.push_back(symbol(QStringLiteral("=")));
        else if (dialect == Dialect::Postgres)
            append(result, {word(QStringLiteral("IS")), space(), word(QStringLiteral("NOT")), space(),
                            word(QStringLiteral("DISTINCT")), space(), word(QStringLiteral("FROM"))});
        else
            result.push_back(word(QStringLiteral("IS")));
        result.push_back(space());
        append(result, parenthesized(args[a]));
        append(result, {space(), word(QStringLiteral("THEN")), space()});
        append(result, args[a + 1]);
    }
    if (a < args.size()) {
        append(result, {space(), word(QStringLiteral("ELSE")), space()});
        append(result, args[a]);
    }
    append(result, {space(), word(QStringLiteral("END"))});
    return result;
}

// Works recursively: the inside of each parenthesis and each argument passes through the full
// rewrite before the code around it is put together. The dialect is its only state, so one object
// can serve any number of calls.
class ExpressionRewriter {
public:
    explicit ExpressionRewriter(Dialect dialect) : dialect_(dialect) {}

    // The order matters. Once functions has run, "||" chains inside parentheses are already CONCAT
    // calls, leaving only this level's to join, and TO_CHAR has become the ZV_TO_CHAR that isText
    // looks for on PostgreSQL.
    SqlTokens rewrite(const SqlTokens& tokens) const { return concatenations(functions(tokens)); }

private:
    std::vector<SqlTokens> arguments(const SqlTokens& tokens, qsizetype open, qsizetype close) const {
        std::vector<SqlTokens> args;
        // The range leaves out the parentheses themselves. Each argument is rewritten alone, so a
        // "||" chain in one cannot run over into the next.
        for (const TokenRange& range : splitTopLevel(tokens, {open + 1, close}, isComma))
            args.push_back(rewrite(slice(tokens, range)));
        return args;
    }

    // Function calls that change shape; everything else is copied, with the
    // insides of parentheses rewritten too.
    SqlTokens functions(const SqlTokens& tokens) const {
        SqlTokens out;
        for (qsizetype i = 0; i < size(tokens); ++i) {
            const SqlToken& token = tokens[i];
            const qsizetype open = nextSignificant(tokens, i + 1);
            const qsizetype before = previousSignificant(tokens, i - 1);
            // Any word before "(" counts, keywords such as IN included; those reach the last
            // branch, which keeps the word and rewrites the inside. A name after a dot belongs to
            // a qualifier, so schema.ROUND(x) keeps its name, though the inside of its parentheses
            // is still rewritten.
            const bool isCall = token.is(SqlToken::Kind::Word) && open < size(tokens) &&
                                tokens[open].isSymbol(u"(") && (before < 0 || !tokens[before].isSymbol(u"."));
            if (token.isSymbol(u"(") && !isOuterJoinMark(tokens, i)) {
                const qsizetype close = matchingParen(tokens, i);
                append(out, parenthesized(rewrite(slice(tokens, {i + 1, close}))));
                i = close;
                continue;
            }
            if (!isCall) {
                out.push_back(token);
                continue;
            }
            const qsizetype close = matchingParen(tokens, open);
            const QString name = token.text.toUpper();
            if (name == u"DECODE") {
                // The outer parentheses make the CASE a single primary, so that a following "||"
                // or "*" takes all of it as its operand.
                append(out, parenthesized(decodeToCase(arguments(tokens, open, close), dialect_)));
            } else if (dialect_ == Dialect::Postgres && name == u"ROUND") {
                auto args = arguments(tokens, open, close);
                // PostgreSQL rounds to a number of places only for NUMERIC, with an INTEGER count.
                // ROUND(x, 2) therefore becomes ROUND(CAST((x) AS NUMERIC),CAST((2) AS INTEGER)).
                args[0] = castAs(args[0], QStringLiteral("NUMERIC"));
                if (args.size() > 1)
                    args[1] = castAs(args[1], QStringLiteral("INTEGER"));
                append(out, call(QStringLiteral("ROUND"), args));
            } else if (dialect_ == Dialect::Postgres && name == u"TO_DATE") {
                const auto args = arguments(tokens, open, close);
                // PostgreSQL's own TO_DATE drops the time of day, so the text is read with
                // TO_TIMESTAMP. That returns a time with zone, which the outer cast turns into a
                // plain TIMESTAMP. Without a format argument the text is cast directly.
                append(out, args.size() == 1 ? castAs(args[0], QStringLiteral("TIMESTAMP"))
                                             : castAs(call(QStringLiteral("TO_TIMESTAMP"), args),
                                                      QStringLiteral("TIMESTAMP")));
            } else if (dialect_ == Dialect::Postgres && name == u"TO_CHAR") {
                const auto args = arguments(tokens, open, close);
                append(out, call(QStringLiteral("ZV_TO_CHAR"), args));
            } else {
                out.push_back(token);
                for (qsizetype k = i + 1; k < open; ++k)
                    out.push_back(tokens[k]);
                append(out, parenthesized(rewrite(slice(tokens, {open + 1, close}))));
            }
            // The arguments are already written; the loop goes on after the closing parenthesis so
            // that they are not copied a second time.
            i = close;
        }
        return out;
    }

    // One operand of "||": [sign] primary, continued by * and /.
    qsizetype operandEnd(const SqlTokens& tokens, qsizetype at) const {
        qsizetype i = nextSignificant(tokens, at);
        if (i < size(tokens) && (tokens[i].isSymbol(u"-") || tokens[i].isSymbol(u"+")))
            i = nextSignificant(tokens, i + 1);
        qsizetype end = primaryEnd(tokens, i);
        if (end < 0)
            return -1;
        for (;;) {
            const qsizetype op = nextSignificant(tokens, end);
            if (op >= size(tokens) || !(tokens[op].isSymbol(u"*") || tokens[op].isSymbol(u"/")))
                return end;
            const qsizetype next = primaryEnd(tokens, nextSignificant(tokens, op + 1));
            if (next < 0)
                return end;
            end = next;
        }
    }

    // An operand of "||" turned into text as the session prints it: on
    // PostgreSQL a number with its decimal comma (SQLite's ZV_CONCAT does so
    // itself); a string literal is text already.
    SqlTokens asText(const SqlTokens& operand) const {
        if (dialect_ != Dialect::Postgres || isText(operand))
            return operand;
        return call(QStringLiteral("ZV_TEXT"), {operand});
    }

    // A string literal, or a call of a function that gives text.
    static bool isText(const SqlTokens& operand) {
        const qsizetype first = nextSignificant(operand, 0);
        if (first >= size(operand))
            return false;
        // The first primary must cover the whole operand: 'abc' and UPPER(a) pass, while '1' * 2
        // begins with a string but is a number.
        const qsizetype end = primaryEnd(operand, first);
        if (end < 0 || nextSignificant(operand, end) != size(operand))
            return false;
        if (operand[first].is(SqlToken::Kind::String))
            return true;
        static const QStringList textFunctions{QStringLiteral("UPPER"),  QStringLiteral("LOWER"),
                                               QStringLiteral("ZV_TO_CHAR"), QStringLiteral("SUBSTR"),
                                               QStringLiteral("RPAD"),   QStringLiteral("LPAD"),
                                               QStringLiteral("TRIM"),   QStringLiteral("LTRIM"),
                                               QStringLiteral("RTRIM"),  QStringLiteral("REPLACE")};
        // A bare word is one token long, so end > first + 1 keeps out a column that happens to be
        // named like one of these functions.
        return operand[first].is(SqlToken::Kind::Word) && end > first + 1 &&
               textFunctions.contains(operand[first].text.toUpper());
    }

    // a || b || c becomes CONCAT(a, b, c): NULL operands count as empty text.
    SqlTokens concatenations(const SqlTokens& tokens) const {
        bool any = false;
        for (const SqlToken& token : tokens)
            any = any || token.isSymbol(u"||");
        if (!any)
            return tokens;
        SqlTokens out;
        for (qsizetype i = 0; i < size(tokens);) {
            // Reads an operand at each position and looks for "||" behind it. Without one, the
            // operand is copied whole, so the search does not start again in its middle; where no
            // operand starts, one token is copied, which keeps the loop moving.
            const qsizetype end = tokens[i].isBlank() ? -1 : operandEnd(tokens, i);
            const qsizetype op = end < 0 ? -1 : nextSignificant(tokens, end);
            if (end < 0 || op >= size(tokens) || !tokens[op].isSymbol(u"||")) {
                const qsizetype stop = end < 0 ? i + 1 : end;
                for (; i < stop; ++i)
                    out.push_back(tokens[i]);
                continue;
            }
            std::vector<SqlTokens> operands{asText(slice(tokens, {i, end}))};
            qsizetype last = end;
            qsizetype next = op;
            while (next < size(tokens) && tokens[next].isSymbol(u"||")) {
                const qsizetype operandStart = next + 1;
                const qsizetype operandStop = operandEnd(tokens, operandStart);
                if (operandStop < 0)
                    throw DatabaseError(DatabaseError::Category::Syntax,
                                        QStringLiteral("Missing operand after \"||\""),
                                        QStringLiteral("42601"), joinTokens(tokens));
                operands.push_back(asText(slice(tokens, {operandStart, operandStop})));
                last = operandStop;
                next = nextSignificant(tokens, operandStop);
            }
            append(out, call(QStringLiteral("CONCAT"), operands));
            // Continues right after the last operand rather than at next, so the blanks that
            // follow the chain are still copied.
            i = last;
        }
        return out;
    }

    Dialect dialect_;
};

// Tells a subquery from a plain parenthesis by its first word alone; a further "(" in that place
// does not count.
bool startsQuery(const SqlTokens& tokens, qsizetype open) {
    const qsizetype first = nextSignificant(tokens, open + 1);
    return first < size(tokens) && (tokens[first].isWord(u"SELECT") || tokens[first].isWord(u"WITH"));
}

// Serves two purposes in aliasDerivedTables: these words close the list of tables, and one of them
// standing after a derived table is not taken for its alias. A keyword added here changes both.
bool endsFromList(const SqlToken& token) {
    for (const char16_t* keyword : {u"WHERE", u"GROUP", u"ORDER", u"HAVING", u"UNION", u"MINUS",
                                    u"EXCEPT", u"INTERSECT", u"CONNECT", u"START", u"FOR", u"SET"}) {
        if (token.isWord(keyword))
            return true;
    }
    return false;
}

// Derived tables need an alias on the back-ends; give one to each that lacks it.
SqlTokens aliasDerivedTables(const SqlTokens& tokens, int& counter) {
    SqlTokens out;
    // Kept for each nesting level: the recursive call starts with its own false, so a FROM inside
    // a subquery does not affect the outer list. The counter is shared instead, which keeps the
    // generated names distinct within the statement.
    bool inFrom = false;
    for (qsizetype i = 0; i < size(tokens); ++i) {
        const SqlToken& token = tokens[i];
        if (token.isWord(u"FROM") || token.isWord(u"JOIN"))
            inFrom = true;
        else if (endsFromList(token))
            inFrom = false;
        if (!token.isSymbol(u"(") || isOuterJoinMark(tokens, i)) {
            out.push_back(token);
            continue;
        }
        const qsizetype close = matchingParen(tokens, i);
        const qsizetype before = previousSignificant(tokens, i - 1);
        // A comma alone proves nothing: in SELECT a, (SELECT ...) the subquery is a column, and
        // only inFrom tells it from FROM a, (SELECT ...).
        const bool derived = inFrom && startsQuery(tokens, i) && before >= 0 &&
                             (tokens[before].isWord(u"FROM") || tokens[before].isWord(u"JOIN") ||
                              tokens[before].isSymbol(u","));
        out.push_back(token);
        // The inside is handled before this table gets its name, so inner tables take the lower
        // numbers: in FROM (SELECT * FROM (SELECT 1)) the inner becomes ZV_DERIVED_1 and the outer
        // ZV_DERIVED_2.
        append(out, aliasDerivedTables(slice(tokens, {i + 1, close}), counter));
        out.push_back(tokens[close]);
        i = close;
        if (!derived)
            continue;
        const qsizetype after = nextSignificant(tokens, close + 1);
        // AS is a word too and so counts as an alias, since the name follows it. The join words
        // listed here start the next part of the FROM clause and are not names.
        const bool hasAlias = after < size(tokens) &&
                              (tokens[after].is(SqlToken::Kind::QuotedName) ||
                               (tokens[after].is(SqlToken::Kind::Word) && !endsFromList(tokens[after]) &&
                                !tokens[after].isWord(u"LEFT") && !tokens[after].isWord(u"JOIN") &&
                                !tokens[after].isWord(u"CROSS") && !tokens[after].isWord(u"INNER") &&
                                !tokens[after].isWord(u"ON")));
        if (!hasAlias)
            append(out, {space(), word(QStringLiteral("ZV_DERIVED_%1").arg(++counter))});
    }
    return out;
}

}  // namespace

SqlTokens rewriteExpressions(const SqlTokens& tokens, Dialect dialect) {
    return ExpressionRewriter(dialect).rewrite(tokens);
}

SqlTokens rewriteStatementShape(const SqlTokens& tokens, Dialect dialect) {
    SqlTokens out = tokens;
    const qsizetype first = nextSignificant(out, 0);
    if (first < size(out) && out[first].isWord(u"DELETE")) {
        const qsizetype next = nextSignificant(out, first + 1);
        // DELETE t WHERE ... becomes DELETE FROM t WHERE ...; the blank that already stood after
        // DELETE now separates FROM from the table.
        if (next < size(out) && !out[next].isWord(u"FROM"))
            out.insert(out.begin() + first + 1, {space(), word(QStringLiteral("FROM"))});
    }
    if (first < size(out) && out[first].isWord(u"UPDATE")) {
        // UPDATE t F SET F.col = ...: the back-ends take no qualifier on a SET target.
        int depth = 0;
        bool inSet = false;
        // Set after SET and after each comma outside parentheses, so only assignment targets lose
        // their qualifier: SET F.a = F.b becomes SET a = F.b. The depth count keeps commas within
        // function calls and subqueries from starting a new target.
        bool expectTarget = false;
        for (qsizetype i = first + 1; i < size(out); ++i) {
            const SqlToken& token = out[i];
            if (token.isSymbol(u"("))
                ++depth;
            else if (token.isSymbol(u")"))
                --depth;
            if (depth != 0 || token.isBlank())
                continue;
            if (token.isWord(u"SET")) {
                inSet = expectTarget = true;
                if (dialect == Dialect::Sqlite) {
                    const qsizetype alias = previousSignificant(out, i - 1);
                    const qsizetype table = previousSignificant(out, alias - 1);
                    // SQLite takes an alias here only after AS, so UPDATE t F SET becomes UPDATE t
                    // AS F SET. In UPDATE t SET the word before t is UPDATE itself, which table >
                    // first rules out; the other tests pass over schema.table and an AS already
                    // there.
                    if (table > first && !out[table].isSymbol(u".") && !out[alias].isWord(u"AS") &&
                        !out[table].isWord(u"AS")) {
                        out.insert(out.begin() + alias, {word(QStringLiteral("AS")), space()});
                        // The insertion moved SET two places on, and i follows it. `token` refers
                        // into the changed list and must not be read after this.
                        i += 2;
                    }
                }
                continue;
            }
            // Only the assignments need changing; qualifiers in the condition stay.
            if (token.isWord(u"WHERE"))
                break;
            if (inSet && token.isSymbol(u","))
                expectTarget = true;
            else if (inSet && expectTarget) {
                expectTarget = false;
                const qsizetype dot = nextSignificant(out, i + 1);
                if (dot < size(out) && out[dot].isSymbol(u".")) {
                    // Removes the qualifier, the dot and any blanks up to the column name, which
                    // then stands at i.
                    out.erase(out.begin() + i, out.begin() + nextSignificant(out, dot + 1));
                }
            }
        }
    }
    // Starts from zero for each statement, so the same statement gets the same aliases every time.
    int counter = 0;
    return aliasDerivedTables(out, counter);
}

}  // namespace zavro::db
