#include "write_guard.h"

#include "connection.h"
#include "database_error.h"
#include "query.h"
#include "sql_lexer.h"

#include <cmath>

namespace zavro::db {

namespace {

// One "column = value" of an UPDATE whose value names one parameter: the
// parameter alone, or an expression of it ("NVL(:DIAS, 30)").
struct Assignment {
    QString column;
    QString parameter;
    QString expression;  // empty for the parameter alone; else with ":OLD_<parameter>" for it
};

// The clauses of a plain UPDATE or DELETE, as written.
struct Clauses {
    QString table;
    QString where;
    std::vector<Assignment> assignments;
};

std::size_t nextSignificant(const SqlTokens& tokens, std::size_t at) {
    while (at < tokens.size() && tokens[at].isBlank())
        ++at;
    return at;
}

// The statement's text between two tokens, parameters with their colon.
QString textOf(const SqlTokens& tokens, std::size_t from, std::size_t to) {
    QString text;
    for (std::size_t at = from; at < to; ++at) {
        const SqlToken& token = tokens[at];
        // A comment goes: a line comment would swallow what follows it on the joined line.
        text += token.is(SqlToken::Kind::Comment) ? QStringLiteral(" ")
                : token.is(SqlToken::Kind::Parameter) ? u':' + token.text
                                                      : token.text;
    }
    return text.trimmed();
}

// The first top-level word from `from` on; the end when there is none.
std::size_t findWord(const SqlTokens& tokens, std::size_t from, QStringView word) {
    int depth = 0;
    for (std::size_t at = from; at < tokens.size(); ++at) {
        if (tokens[at].isSymbol(u"("))
            ++depth;
        else if (tokens[at].isSymbol(u")"))
            --depth;
        else if (depth == 0 && tokens[at].isWord(word))
            return at;
    }
    return tokens.size();
}

// "column = value" between two tokens when the value is one parameter or a
// function of it alone; nothing for any other assignment.
std::optional<Assignment> assignment(const SqlTokens& tokens, std::size_t from, std::size_t to) {
    QString column;
    std::size_t at = nextSignificant(tokens, from);
    for (; at < to && !tokens[at].isSymbol(u"="); at = nextSignificant(tokens, at + 1)) {
        const SqlToken& token = tokens[at];
        if (!token.is(SqlToken::Kind::Word) && !token.is(SqlToken::Kind::QuotedName) && !token.isSymbol(u"."))
            return std::nullopt;
        column += token.text;
    }
    if (column.isEmpty() || at >= to)
        return std::nullopt;
    const std::size_t value = nextSignificant(tokens, at + 1);
    if (value >= to)
        return std::nullopt;
    if (tokens[value].is(SqlToken::Kind::Parameter) && nextSignificant(tokens, value + 1) >= to)
        return Assignment{column, tokens[value].text, {}};
    // Only functions of the value itself: a column, a clock or a sequence in
    // the expression would make the guard's reading of it mean something else.
    static const QStringList pure{QStringLiteral("NVL"),   QStringLiteral("COALESCE"), QStringLiteral("UPPER"),
                                  QStringLiteral("LOWER"), QStringLiteral("TRIM"),     QStringLiteral("LTRIM"),
                                  QStringLiteral("RTRIM"), QStringLiteral("DECODE"),   QStringLiteral("SUBSTR"),
                                  QStringLiteral("ROUND"), QStringLiteral("NULL")};
    Assignment found{column, {}, {}};
    for (std::size_t token = value; token < to; ++token) {
        if (tokens[token].is(SqlToken::Kind::QuotedName) ||
            (tokens[token].is(SqlToken::Kind::Word) && !pure.contains(tokens[token].text, Qt::CaseInsensitive)))
            return std::nullopt;
        if (!tokens[token].is(SqlToken::Kind::Parameter))
            continue;
        if (!found.parameter.isEmpty() || tokens[token].text.startsWith(QStringLiteral("OLD_"), Qt::CaseInsensitive))
            return std::nullopt;
        found.parameter = tokens[token].text;
    }
    if (found.parameter.isEmpty())
        return std::nullopt;
    for (std::size_t token = value; token < to; ++token)
        found.expression += tokens[token].is(SqlToken::Kind::Parameter) ? QStringLiteral(":OLD_") + tokens[token].text
                            : tokens[token].is(SqlToken::Kind::Comment)  ? QStringLiteral(" ")
                                                                         : tokens[token].text;
    found.expression = found.expression.trimmed();
    return found;
}

std::optional<Clauses> clausesOf(const QString& statement, bool update) {
    SqlTokens tokens = tokenize(statement);
    while (!tokens.empty() && (tokens.back().isBlank() || tokens.back().isSymbol(u";")))
        tokens.pop_back();
    for (const SqlToken& token : tokens)
        if (token.isSymbol(u";"))
            return std::nullopt;  // more than one statement
    std::size_t at = nextSignificant(tokens, 0);
    if (at >= tokens.size() || !tokens[at].isWord(update ? u"UPDATE" : u"DELETE"))
        return std::nullopt;
    ++at;
    if (!update) {
        const std::size_t from = nextSignificant(tokens, at);
        if (from < tokens.size() && tokens[from].isWord(u"FROM"))
            at = from + 1;
    }
    const std::size_t where = findWord(tokens, at, u"WHERE");
    if (where >= tokens.size())
        return std::nullopt;
    Clauses clauses;
    clauses.where = textOf(tokens, where + 1, tokens.size());
    if (!update) {
        clauses.table = textOf(tokens, at, where);
        return clauses;
    }
    const std::size_t set = findWord(tokens, at, u"SET");
    if (set >= where)
        return std::nullopt;
    clauses.table = textOf(tokens, at, set);
    int depth = 0;
    std::size_t start = set + 1;
    for (std::size_t token = set + 1; token <= where; ++token) {
        if (token == where || (depth == 0 && tokens[token].isSymbol(u","))) {
            if (auto found = assignment(tokens, start, token))
                clauses.assignments.push_back(std::move(*found));
            start = token + 1;
        } else if (tokens[token].isSymbol(u"(")) {
            ++depth;
        } else if (tokens[token].isSymbol(u")")) {
            --depth;
        }
    }
    return clauses;
}

bool blank(const Value& value) {
    return value.isNull() || (value.type() == Value::Type::Text && value.toString().isEmpty());
}

}  // namespace

bool sameStoredValue(const Value& a, const Value& b) {
    // Statements read empty flags and amounts as 0 (NVL(column, 0)) and write
    // them back so: an empty column and 0 are the same setting.
    const auto zero = [](const Value& value) { return value.type() == Value::Type::Number && value.toDouble() == 0; };
    if (blank(a) || blank(b))
        return (blank(a) || zero(a)) && (blank(b) || zero(b));
    if (a.type() == Value::Type::Number || b.type() == Value::Type::Number) {
        bool numberA = false;
        bool numberB = false;
        const double x = a.toDouble(&numberA);
        const double y = b.toDouble(&numberB);
        if (numberA && numberB)
            return x == y || std::fabs(x - y) <= 1e-9 * std::max(std::fabs(x), std::fabs(y));
        return false;
    }
    // Stored to the second.
    if (a.type() == Value::Type::DateTime && b.type() == Value::Type::DateTime) {
        const auto seconds = [](const QTime& time) { return time.isValid() ? time.msecsSinceStartOfDay() / 1000 : -1; };
        return a.wallDate() == b.wallDate() && seconds(a.wallTime()) == seconds(b.wallTime());
    }
    if (a.type() == Value::Type::DateTime || b.type() == Value::Type::DateTime)
        return a.toDateTime() == b.toDateTime();
    if (a.type() == Value::Type::Blob || b.type() == Value::Type::Blob)
        return a.toBlob() == b.toBlob();
    return a.toString() == b.toString();
}

std::optional<WriteGuard> WriteGuard::forModify(Connection& connection, const QString& statement, const Query& query) {
    const std::optional<Clauses> clauses = clausesOf(statement, true);
    if (!clauses)
        return std::nullopt;
    WriteGuard guard;
    guard.statement_ = statement;
    QStringList selected;
    QStringList expressions;
    for (const Assignment& assigned : clauses->assignments) {
        const int field = assigned.parameter.startsWith(QStringLiteral("OLD_"), Qt::CaseInsensitive)
                              ? -1
                              : query.fieldIndex(assigned.parameter);
        if (field < 0)
            continue;
        guard.columns_.push_back({assigned.column, field, assigned.expression.isEmpty() ? -1 : int(expressions.size())});
        selected << assigned.column;
        if (!assigned.expression.isEmpty())
            expressions << u'(' + assigned.expression + u')';
    }
    for (Column& column : guard.columns_)
        if (column.expression >= 0)
            column.expression += static_cast<int>(selected.size());
    selected << expressions;
    // A write over several tables is only told when it reaches no row.
    if (selected.isEmpty() || clauses->table.contains(u','))
        return guard;
    QString select = QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                     clauses->table + QStringLiteral(" WHERE ") + clauses->where;
    if (connection.dialect() == Dialect::Postgres)
        select += QStringLiteral(" FOR UPDATE");
    const TranslatedStatement& translated = connection.translate(select);
    if (translated.parts.size() != 1)
        return guard;
    for (const QString& parameter : translated.parts.front().parameters) {
        const bool old = parameter.startsWith(QStringLiteral("OLD_"), Qt::CaseInsensitive);
        const int field = query.fieldIndex(old ? parameter.mid(4) : parameter);
        if (field < 0) {
            guard.columns_.clear();
            return guard;
        }
        guard.parameters_.push_back({parameter, {field, old}});
    }
    guard.select_ = select;
    return guard;
}

std::optional<WriteGuard> WriteGuard::forDelete(const QString& statement) {
    if (!clausesOf(statement, false))
        return std::nullopt;
    WriteGuard guard;
    guard.statement_ = statement;
    return guard;
}

void WriteGuard::checkBefore(Connection& connection, const Row& current, const Row& original) const {
    if (select_.isEmpty())
        return;
    const auto valueAt = [](const Row& row, int field) {
        const auto at = static_cast<std::size_t>(field);
        return at < row.size() ? row[at] : Value();
    };
    Parameters parameters;
    for (const auto& [name, source] : parameters_)
        parameters.set(name, valueAt(source.second ? original : current, source.first));
    const std::unique_ptr<RowSource> rows = connection.openRows(select_, parameters);
    std::vector<Row> stored;
    while (rows->fetch(stored, 100)) {
    }
    if (stored.empty())
        throw RecordConflict(DatabaseError::Category::RecordGone, QStringLiteral("The record is no longer in the database"),
                             {}, statement_);
    QStringList differing;
    // Every column the statement writes, changed by this record or not: an
    // untouched one would write back the value read over the other change. A
    // column written through an expression holds the value read or, once this
    // record was saved, the expression of it.
    for (const Row& row : stored)
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const Column& column = columns_[i];
            const Value now = valueAt(row, static_cast<int>(i));
            const bool same = sameStoredValue(now, valueAt(original, column.field)) ||
                              (column.expression >= 0 && sameStoredValue(now, valueAt(row, column.expression)));
            if (!same && !differing.contains(column.name))
                differing << column.name;
        }
    if (!differing.isEmpty())
        throw RecordConflict(DatabaseError::Category::RecordChanged,
                             QStringLiteral("Another session changed the record since it was read (%1)")
                                 .arg(differing.join(QStringLiteral(", "))),
                             differing, statement_);
}

void WriteGuard::checkAfter(long long changedRows) const {
    if (changedRows == 0)
        throw RecordConflict(DatabaseError::Category::RecordGone, QStringLiteral("The record is no longer in the database"),
                             {}, statement_);
}

}  // namespace zavro::db
