/*
 * Turns a production-dialect statement into parts a back-end can run. The production database gets
 * its text as written but for the parameter markers. For SQLite and PostgreSQL the tokens are
 * split into statements, a chain of rewrites changes the tokens, and an Emitter then writes the
 * final text from left to right. The Emitter numbers the parameters and asks the catalog whether
 * the first part of a dotted name is a schema or an alias, and whether the name is a routine. It
 * also tracks, per parenthesis level, whether names stand in a list of tables.
 */
#include "database_error.h"
#include "dialect.h"
#include "expression_rewrites.h"
#include "like_rewrites.h"
#include "null_ordering.h"
#include "outer_join.h"
#include "row_limit.h"
#include "sql_walk.h"

namespace zavro::db {

namespace {

// Doubles the quotes inside: A"B becomes "A""B".
QString quoted(const QString& name) {
    QString inner = name;
    inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

[[noreturn]] void cannotTranslate(const QString& why, const QString& sql) {
    throw DatabaseError(DatabaseError::Category::Translation,
                        QStringLiteral("Cannot translate statement: %1").arg(why), QString(), sql);
}

// Writes the final text: names quoted in upper case and mapped to the
// back-end's objects, parameters numbered, pseudo-columns replaced.
class Emitter {
public:
    // Keeps references to the catalog and the statement, which must outlive it. Text and
    // parameters pile up across calls, so each statement takes a new Emitter and its numbering
    // starts at 1.
    Emitter(Dialect dialect, const DialectCatalog& catalog, const QString& sql)
        : dialect_(dialect), catalog_(catalog), sql_(sql) {}

    TranslatedPart emit(const SqlTokens& tokens) {
        tokens_ = &tokens;
        // The loop head has no step: emitAt returns the first token not yet consumed, since a
        // dotted name or TABLE(...) takes several. It must go past i, or the loop never ends.
        for (qsizetype i = 0; i < size(tokens);)
            i = emitAt(i);
        TranslatedPart part;
        part.text = out_.trimmed();
        part.parameters = parameters_;
        return part;
    }

private:
    bool pg() const { return dialect_ == Dialect::Postgres; }
    const SqlTokens& t() const { return *tokens_; }

    qsizetype emitAt(qsizetype i) {
        const SqlToken& token = t()[i];
        switch (token.kind) {
            case SqlToken::Kind::Space:
            case SqlToken::Kind::Comment:
            case SqlToken::Kind::Number:
            case SqlToken::Kind::Native:
                out_ += token.text;
                return i + 1;
            case SqlToken::Kind::String:
                // Empty text is NULL on the production database.
                out_ += token.text == u"''" ? QStringLiteral("NULL") : token.text;
                return i + 1;
            case SqlToken::Kind::Parameter:
                emitParameter(token.text);
                return i + 1;
            case SqlToken::Kind::Symbol:
                // Each parenthesis opens a level without a table list, and closing it restores the
                // clause around it. The bottom entry is never popped, so back() stays valid even
                // after an unmatched ")".
                if (token.text == u"(")
                    inFrom_.push_back(TableList::None);
                else if (token.text == u")" && inFrom_.size() > 1)
                    inFrom_.pop_back();
                if (isOuterJoinMark(t(), i))
                    cannotTranslate(QStringLiteral("\"(+)\" outside a WHERE condition"), sql_);
                // The factor goes to the dividend: * and / run left to right with equal rank, so A
                // / B is (A * 1.0) / B.
                if (token.text == u"/") {
                    // Every number is a decimal on the production database: 10 / 4 is 2.5, never 2.
                    out_ += QStringLiteral("* 1.0 /");
                    return i + 1;
                }
                out_ += (token.text == u"!=" || token.text == u"^=") ? QStringLiteral("<>") : token.text;
                return i + 1;
            case SqlToken::Kind::Word:
            case SqlToken::Kind::QuotedName:
                return emitName(i);
        }
        return i + 1;
    }

    // Names match in any case: for ID and later id PostgreSQL gets $1 twice, and the list keeps
    // one entry in the first spelling. Numbers are list positions plus one, so entries must not be
    // removed or reordered.
    void emitParameter(const QString& name) {
        qsizetype index = -1;
        for (qsizetype k = 0; k < parameters_.size(); ++k) {
            if (parameters_[k].compare(name, Qt::CaseInsensitive) == 0)
                index = k;
        }
        if (index < 0) {
            parameters_ << name;
            index = parameters_.size() - 1;
        }
        out_ += (pg() ? QStringLiteral("$%1") : QStringLiteral("?%1")).arg(index + 1);
    }

    qsizetype emitName(qsizetype i) {
        const SqlToken& token = t()[i];
        const QString upper = token.text.toUpper();
        const qsizetype next = nextSignificant(t(), i + 1);
        const bool dotted = next < size(t()) && t()[next].isSymbol(u".");
        // A quoted name, or a word with a dot after it, is never taken as a keyword: in DATE.X,
        // DATE is an ordinary name.
        if (token.is(SqlToken::Kind::Word) && !dotted) {
            if (upper == u"MINUS") {
                out_ += QStringLiteral("EXCEPT");
                return i + 1;
            }
            if (upper == u"DATE" && next < size(t()) && t()[next].is(SqlToken::Kind::String))
                return emitDateLiteral(next);
            if (upper == u"TABLE" && next < size(t()) && t()[next].isSymbol(u"("))
                return emitTableFunction(next);
            if (isSqlKeyword(upper)) {
                trackClause(upper, i);
                out_ += token.text;
                return i + 1;
            }
        }
        // Collect the dotted path a.b.c (a '*' may end it).
        QStringList parts{nameOf(token)};
        qsizetype end = i + 1;
        // `end` moves only past accepted parts, so a dot followed by anything else is left for the
        // next emitAt. Spaces and comments between the parts are not written.
        for (qsizetype dot = next; dot < size(t()) && t()[dot].isSymbol(u".");) {
            const qsizetype part = nextSignificant(t(), dot + 1);
            if (part >= size(t()))
                break;
            const SqlToken& partToken = t()[part];
            if (partToken.isSymbol(u"*"))
                parts << QStringLiteral("*");
            else if (partToken.is(SqlToken::Kind::Word) || partToken.is(SqlToken::Kind::QuotedName))
                parts << nameOf(partToken);
            else
                break;
            end = part + 1;
            dot = nextSignificant(t(), end);
        }
        const qsizetype after = nextSignificant(t(), end);
        // INSERT INTO t (columns): the parenthesis after the table is no call.
        const qsizetype before = previousSignificant(t(), i - 1);
        const bool afterInto = before >= 0 && t()[before].isWord(u"INTO");
        const bool called = !afterInto && after < size(t()) && t()[after].isSymbol(u"(") && !isOuterJoinMark(t(), after);
        const bool quotedStart = token.is(SqlToken::Kind::QuotedName);
        if (!called && isDual(parts) && readsTableAt(i)) {
            // The production database always has DUAL; a bare database need not.
            out_ += QStringLiteral("(SELECT CAST('X' AS VARCHAR(1)) AS \"DUMMY\")");
            // The subquery takes the table's place and needs a name for DUAL.DUMMY to refer to.
            // FROM DUAL D keeps D, as a second alias would be a syntax error.
            if (!aliasAt(after))
                out_ += QStringLiteral(" \"DUAL\"");
            return end;
        }
        // Built-in names go out without quotes, since PostgreSQL would look up a quoted upper-case
        // name as it stands and miss its lower-case functions.
        if (called && parts.size() == 1 && !quotedStart) {
            out_ += builtinFunction(upper);
        } else {
            // A quoted "USER" or "SYSDATE" is a name (an alias), never the pseudo-column.
            out_ += quotedStart && parts.size() == 1 ? quoted(parts.first()) : pathText(parts, called);
            if (needsTableAlias(parts, called, i, after))
                out_ += QStringLiteral(" AS ") + quoted(parts[1]);
        }
        return end;
    }

    // Clauses in which a name is a table of the FROM list (or the target of a write).
    void trackClause(const QString& keyword, qsizetype at) {
        static const QSet<QString> opening = {QStringLiteral("FROM"), QStringLiteral("JOIN"), QStringLiteral("UPDATE"),
                                              QStringLiteral("INTO")};
        static const QSet<QString> closing = {
            QStringLiteral("WHERE"), QStringLiteral("GROUP"), QStringLiteral("ORDER"), QStringLiteral("HAVING"),
            QStringLiteral("UNION"), QStringLiteral("MINUS"), QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"),
            QStringLiteral("SET"), QStringLiteral("ON"), QStringLiteral("VALUES"), QStringLiteral("SELECT"),
            QStringLiteral("USING")};
        // Keywords in neither set leave the state as it is. DELETE FROM counts as a write, so its
        // target is not swapped for the DUAL subquery.
        if (opening.contains(keyword))
            inFrom_.back() = keyword == u"JOIN" || (keyword == u"FROM" && !afterDelete(at)) ? TableList::Read
                                                                                          : TableList::Write;
        else if (closing.contains(keyword))
            inFrom_.back() = TableList::None;
    }

    bool afterDelete(qsizetype at) const {
        const qsizetype before = previousSignificant(t(), at - 1);
        return before >= 0 && t()[before].isWord(u"DELETE");
    }

    // A.DUAL counts only when A is a known schema; otherwise A is taken as an alias and DUAL as
    // its column.
    bool isDual(const QStringList& parts) const {
        return parts.last() == u"DUAL" &&
               (parts.size() == 1 || (parts.size() == 2 && catalog_.schemas.contains(parts[0])));
    }

    // A table read by a query (FROM or JOIN), not the target of a write.
    bool readsTableAt(qsizetype start) const {
        // The state alone is not enough, as the list holds aliases too: in FROM T DUAL the name
        // follows T, not a comma, FROM or JOIN, and is left as an alias.
        if (inFrom_.back() != TableList::Read)
            return false;
        const qsizetype before = previousSignificant(t(), start - 1);
        return before >= 0 && (t()[before].isSymbol(u",") || t()[before].isWord(u"FROM") || t()[before].isWord(u"JOIN"));
    }

    bool aliasAt(qsizetype at) const {
        if (at >= size(t()))
            return false;
        const SqlToken& next = t()[at];
        return next.is(SqlToken::Kind::QuotedName) ||
               (next.is(SqlToken::Kind::Word) && (!isSqlKeyword(next.text.toUpper()) || next.isWord(u"AS")));
    }

    bool isSchemaTable(const QStringList& parts, bool called) const {
        // Decided by elimination: a known schema comes first, and neither the first two nor the
        // first three parts name a routine. The catalog's tables are not asked, so a table it does
        // not list is still mapped.
        return !called && parts.size() >= 2 && catalog_.schemas.contains(parts[0]) && parts[1] != u"DUAL" &&
               !catalog_.routines.contains(parts.mid(0, 2).join(QLatin1Char('.'))) &&
               !(parts.size() >= 3 && catalog_.routines.contains(parts.mid(0, 3).join(QLatin1Char('.'))));
    }

    // On SQLite a table named "S.T" answers to "T" only through an alias, which
    // the production database gives every table implicitly.
    bool needsTableAlias(const QStringList& parts, bool called, qsizetype start, qsizetype after) const {
        // On SQLite FROM S.T, UPDATE S.T and INSERT INTO S.T each give "S.T" AS "T". PostgreSQL
        // needs none of it, and a statement that names its own alias keeps that one.
        if (pg() || parts.size() != 2 || !isSchemaTable(parts, called) || inFrom_.back() == TableList::None)
            return false;
        const qsizetype before = previousSignificant(t(), start - 1);
        if (before < 0 || !(t()[before].isSymbol(u",") || t()[before].is(SqlToken::Kind::Word)))
            return false;
        return !aliasAt(after);
    }

    // PostgreSQL never searches the temporary schema for a function unless the call names it,
    // hence the pg_temp prefix on the helpers. A name not listed goes out in upper case for the
    // back-end to accept or refuse.
    QString builtinFunction(const QString& upper) const {
        if (upper == u"NVL")
            return QStringLiteral("COALESCE");
        if (upper == u"TRUNC")
            return pg() ? QStringLiteral("pg_temp.zv_trunc") : QStringLiteral("ZV_TRUNC");
        if (pg() && upper == u"TO_NUMBER")
            return QStringLiteral("pg_temp.zv_to_number");
        if (upper == u"ZV_TO_CHAR")
            return QStringLiteral("pg_temp.zv_to_char");
        if (upper == u"ZV_TEXT")
            return QStringLiteral("pg_temp.zv_text");
        if (pg() && (upper == u"UPPER" || upper == u"LOWER"))
            return QStringLiteral("pg_temp.zv_") + upper.toLower();
        if (upper == u"CONCAT")
            return pg() ? QStringLiteral("CONCAT") : QStringLiteral("ZV_CONCAT");
        return upper;
    }

    // A schema object: "S"."T" on PostgreSQL, "S.T" on SQLite, where the
    // SQLite file holds every schema's objects under their dotted names.
    QString objectName(const QString& schema, const QString& object) const {
        return pg() ? quoted(schema) + QLatin1Char('.') + quoted(object)
                    : quoted(schema + QLatin1Char('.') + object);
    }

    QString pathText(const QStringList& parts, bool called) const {
        const QString last = parts.last();
        // Tested first, since S.SEQ.NEXTVAL would otherwise read as column NEXTVAL of table S.SEQ.
        // It becomes nextval('"S"."SEQ"') on PostgreSQL, where the inner quotes keep the upper
        // case, and ZV_NEXTVAL('S.SEQ') on SQLite, the form of name createSequenceSql stores.
        if (parts.size() > 1 && (last == u"NEXTVAL" || last == u"CURRVAL") && !called) {
            const QString sequence = parts.mid(0, parts.size() - 1).join(QLatin1Char('.'));
            if (pg()) {
                const QString name = parts.size() == 3 ? objectName(parts[0], parts[1]) : quoted(parts[0]);
                return QStringLiteral("%1('%2')").arg(last.toLower(), QString(name).replace(QStringLiteral("'"), QStringLiteral("''")));
            }
            return QStringLiteral("ZV_%1('%2')").arg(last, QString(sequence).replace(QStringLiteral("'"), QStringLiteral("''")));
        }
        if (parts.size() == 1) {
            if (last == u"SYSDATE")
                return pg() ? QStringLiteral("LOCALTIMESTAMP(0)") : QStringLiteral("ZV_SYSDATE()");
            if (last == u"USER")
                return pg() ? QStringLiteral("UPPER(SESSION_USER)") : QStringLiteral("ZV_USER()");
            return quoted(last);
        }
        const bool schemaFirst = catalog_.schemas.contains(parts[0]);
        if (!schemaFirst)
            return joinQuoted(parts);
        // Tried before the table reading, as S.P.F has the same form as S.T.C and only the catalog
        // tells them apart. Without parentheses it becomes "S"."P.F"() on PostgreSQL and "S.P.F"()
        // on SQLite.
        if (parts.size() >= 3 && catalog_.routines.contains(parts.mid(0, 3).join(QLatin1Char('.')))) {
            // schema.package.routine, called without parentheses when it takes no argument.
            const QString routine = objectName(parts[0], parts[1] + QLatin1Char('.') + parts[2]);
            if (parts.size() > 3)
                cannotTranslate(QStringLiteral("a name after the routine %1").arg(parts.join(u'.')), sql_);
            return called ? routine : routine + QStringLiteral("()");
        }
        // The schema is dropped to match the alias emitName gives: S.DUAL.DUMMY becomes
        // "DUAL"."DUMMY".
        if (parts[1] == u"DUAL")
            return QStringLiteral("\"DUAL\"") + (parts.size() > 2 ? QLatin1Char('.') + joinQuoted(parts.mid(2)) : QString());
        // S.T.C becomes "T"."C" here, but "S"."T"."C" on PostgreSQL.
        if (!pg() && parts.size() > 2 && isSchemaTable(parts, called))
            return joinQuoted(parts.mid(1));  // the table's implicit alias, see needsTableAlias
        QString text = objectName(parts[0], parts[1]);
        if (!called && parts.size() == 2 && catalog_.routines.contains(parts.join(QLatin1Char('.'))))
            text += QStringLiteral("()");
        if (parts.size() > 2)
            text += QLatin1Char('.') + joinQuoted(parts.mid(2));
        return text;
    }

    static QString joinQuoted(const QStringList& parts) {
        QStringList out;
        for (const QString& part : parts)
            out << (part == u"*" ? part : quoted(part));
        return out.join(QLatin1Char('.'));
    }

    qsizetype emitDateLiteral(qsizetype string) {
        QString value = stringLiteralValue(t()[string]);
        // A value of ten characters is a day alone and gets midnight. SQLite compares such text
        // character by character, so a bare day would sort before the same day at midnight.
        if (value.size() == 10)
            value += QStringLiteral(" 00:00:00");
        out_ += pg() ? QStringLiteral("TIMESTAMP ") + quoteStringLiteral(value) : quoteStringLiteral(value);
        return string + 1;
    }

    // TABLE(schema.package.function[(args)]) in a FROM clause: a set-returning
    // function on PostgreSQL, a table-valued function on SQLite.
    qsizetype emitTableFunction(qsizetype open) {
        const qsizetype close = matchingParen(t(), open);
        SqlTokens inner = slice(t(), {open + 1, close});
        // Numbering passes in and out of the nested Emitter: with two parameters so far, a new one
        // inside becomes number 3 and the next new one outside 4. Its clause state starts empty.
        Emitter nested(dialect_, catalog_, sql_);
        nested.parameters_ = parameters_;
        QString text = nested.emit(inner).text;
        parameters_ = nested.parameters_;
        // A view can stand in for the function on SQLite, and a view cannot be followed by
        // parentheses.
        if (!pg() && text.endsWith(QStringLiteral("()")))
            text.chop(2);
        out_ += text;
        return close + 1;
    }

    Dialect dialect_;
    const DialectCatalog& catalog_;
    const QString& sql_;
    const SqlTokens* tokens_ = nullptr;
    // Per parenthesis level: inside a list of tables read (FROM, JOIN) or written.
    enum class TableList { None, Read, Write };
    std::vector<TableList> inFrom_{TableList::None};
    QString out_;
    QStringList parameters_;
};

bool firstWordIs(const SqlTokens& tokens, QStringView keyword) {
    const qsizetype first = nextSignificant(tokens, 0);
    return first < size(tokens) && tokens[first].isWord(keyword);
}

// The statements of "BEGIN a; b; END;", or the one statement without its ';'.
std::vector<SqlTokens> splitBlock(const SqlTokens& tokens, const QString& sql) {
    SqlTokens body = tokens;
    auto dropTrailing = [](SqlTokens& list, QStringView what) {
        const qsizetype last = previousSignificant(list, size(list) - 1);
        if (last >= 0 && (list[last].isSymbol(what) || list[last].isWord(what))) {
            list.resize(last);
            return true;
        }
        return false;
    };
    // A script puts '/' after the last ';', so it has to go first for the ';' to be last.
    dropTrailing(body, u"/");
    dropTrailing(body, u";");
    if (!firstWordIs(body, u"BEGIN"))
        return {body};
    if (!dropTrailing(body, u"END"))
        cannotTranslate(QStringLiteral("a block without END"), sql);
    body.erase(body.begin(), body.begin() + nextSignificant(body, 0) + 1);
    std::vector<SqlTokens> statements;
    // BEGIN a; b; END; splits into a, b and the blank after the last ';', and blank pieces are
    // skipped.
    for (const TokenRange& range : splitTopLevel(body, {0, size(body)}, [](const SqlToken& t) { return t.isSymbol(u";"); })) {
        SqlTokens statement = slice(body, range);
        if (nextSignificant(statement, 0) < size(statement))
            statements.push_back(std::move(statement));
    }
    return statements;
}

// SET ROLE name IDENTIFIED BY password: the stand-in databases keep none of
// the suite's roles; their session user may already do what the role allows.
bool isSetRole(const SqlTokens& tokens) {
    const qsizetype first = nextSignificant(tokens, 0);
    if (first >= size(tokens) || !tokens[first].isWord(u"SET"))
        return false;
    const qsizetype second = nextSignificant(tokens, first + 1);
    return second < size(tokens) && tokens[second].isWord(u"ROLE");
}

// Inside a block, what starts with none of these is taken for a procedure call and gets SELECT in
// front, so a further kind of statement has to be listed here.
bool isDataStatement(const SqlTokens& tokens) {
    for (const char16_t* keyword : {u"SELECT", u"WITH", u"INSERT", u"UPDATE", u"DELETE", u"COMMIT", u"NULL",
                                    u"ROLLBACK", u"CREATE", u"DROP", u"ALTER", u"SET"}) {
        if (firstWordIs(tokens, keyword))
            return true;
    }
    return false;
}

// The production database reads the statement as written: only the `:name`
// parameters become the `?` markers of ODBC, one name per marker. A block keeps
// its closing ';' (PL/SQL needs it); a plain statement loses it, and the '/'
// of a script, which no SQL statement may end with.
TranslatedStatement passedThrough(const SqlTokens& tokens) {
    SqlTokens statement = tokens;
    const auto dropLast = [&statement](QStringView symbol) {
        const qsizetype last = previousSignificant(statement, size(statement) - 1);
        if (last >= 0 && statement[last].isSymbol(symbol))
            statement.resize(last);
    };
    dropLast(u"/");
    if (!firstWordIs(statement, u"BEGIN") && !firstWordIs(statement, u"DECLARE"))
        dropLast(u";");
    TranslatedPart part;
    // Looks past the first word, so COMMIT with more text after it is passed on as written. The
    // ';' is gone by now, so "COMMIT;" counts as a commit.
    const bool commitOnly = firstWordIs(statement, u"COMMIT") &&
                            nextSignificant(statement, nextSignificant(statement, 0) + 1) >= size(statement);
    if (commitOnly) {
        part.isCommit = true;
        return {{part}};
    }
    // Works on tokens, so only what the tokenizer marked as a parameter is replaced: SELECT :A, :A
    // becomes SELECT ?, ? with the name listed twice.
    for (const SqlToken& token : statement) {
        if (token.is(SqlToken::Kind::Parameter)) {
            part.text += QLatin1Char('?');
            part.parameters << token.text;
        } else {
            part.text += token.text;
        }
    }
    part.text = part.text.trimmed();
    part.returnsRows = firstWordIs(statement, u"SELECT") || firstWordIs(statement, u"WITH");
    return {{part}};
}

}  // namespace

TranslatedStatement translateStatement(const QString& sql, Dialect dialect, const DialectCatalog& catalog) {
    const SqlTokens tokens = tokenize(sql);
    if (dialect == Dialect::Production)
        return passedThrough(tokens);
    const auto statements = splitBlock(tokens, sql);
    // Read from the original tokens, as splitBlock has taken BEGIN away.
    const bool block = firstWordIs(tokens, u"BEGIN");
    TranslatedStatement result;
    for (SqlTokens statement : statements) {
        // A text that is only SET ROLE ends with no parts, which Connection::execute answers with
        // zero rows and openRows refuses.
        if (isSetRole(statement))
            continue;
        if (firstWordIs(statement, u"COMMIT")) {
            TranslatedPart commit;
            commit.isCommit = true;
            result.parts.push_back(commit);
            continue;
        }
        if (block && firstWordIs(statement, u"NULL"))
            continue;
        if (block && !isDataStatement(statement)) {
            // A procedure call inside a block runs as a SELECT of the routine.
            statement.insert(statement.begin(), {word(QStringLiteral("SELECT")), space()});
        }
        // The rewrites turn tokens into tokens and the Emitter turns them into text, so it has to
        // be last. Outer joins must be rewritten before it, because it throws on a "(+)" that is
        // left.
        statement = rewriteOuterJoins(statement, dialect);
        statement = rewriteStatementShape(statement, dialect);
        statement = rewriteRowLimit(statement);
        statement = rewriteExpressions(statement, dialect);
        // Only SQLite statements get their NULL placing spelt out: by default SQLite sorts NULLs
        // first in ascending order, PostgreSQL last.
        statement = dialect == Dialect::Postgres ? rewriteLikeOperands(statement)
                                                 : placeNullsAsProduction(addLikePrefixRanges(statement));
        Emitter emitter(dialect, catalog, sql);
        TranslatedPart part = emitter.emit(statement);
        // A block's parts are never marked as returning rows, not even the SELECT made from a
        // procedure call.
        part.returnsRows = !block && (firstWordIs(statement, u"SELECT") || firstWordIs(statement, u"WITH"));
        result.parts.push_back(std::move(part));
    }
    return result;
}

}  // namespace zavro::db
