#include "write_guard.h"

#include "connection.h"
#include "database_error.h"
#include "query.h"
#include "sql_walk.h"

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

// The statement's text in a range of tokens, each parameter behind `prefix`
// (":" as written, ":OLD_" for its value as read).
QString textOf(const SqlTokens& tokens, TokenRange range, const QString& prefix = QStringLiteral(":")) {
    QString text;
    for (qsizetype at = range.begin; at < range.end; ++at) {
        const SqlToken& token = tokens[at];
        // A comment goes: a line comment would swallow what follows it on the joined line.
        text += token.is(SqlToken::Kind::Comment) ? QStringLiteral(" ")
                : token.is(SqlToken::Kind::Parameter) ? prefix + token.text
                                                      : token.text;
    }
    return text.trimmed();
}

// What a write of a record another session deleted is refused with.
RecordConflict gone(const QString& statement) {
    return RecordConflict(DatabaseError::Category::RecordGone, QStringLiteral("The record is no longer in the database"),
                          {}, statement);
}

// Whether a parameter gives the record's value as it stands, not as read (OLD_).
bool readsAsWritten(const QString& parameter) { return !parameter.startsWith(QStringLiteral("OLD_"), Qt::CaseInsensitive); }

// The first top-level word from `from` on; the end when there is none.
qsizetype findWord(const SqlTokens& tokens, qsizetype from, QStringView word) {
    int depth = 0;
    for (qsizetype at = from; at < size(tokens); ++at) {
        if (tokens[at].isSymbol(u"("))
            ++depth;
        else if (tokens[at].isSymbol(u")"))
            --depth;
        else if (depth == 0 && tokens[at].isWord(word))
            return at;
    }
    return size(tokens);
}

// "column = value" in a range of tokens when the value is one parameter (not
// an OLD_ one) or a function of it alone; nothing for any other assignment.
std::optional<Assignment> assignment(const SqlTokens& tokens, TokenRange range) {
    QString column;
    qsizetype at = nextSignificant(tokens, range.begin);
    for (; at < range.end && !tokens[at].isSymbol(u"="); at = nextSignificant(tokens, at + 1)) {
        const SqlToken& token = tokens[at];
        if (!token.is(SqlToken::Kind::Word) && !token.is(SqlToken::Kind::QuotedName) && !token.isSymbol(u"."))
            return std::nullopt;
        column += token.text;
    }
    if (column.isEmpty() || at >= range.end)
        return std::nullopt;
    const TokenRange value{nextSignificant(tokens, at + 1), range.end};
    if (value.empty())
        return std::nullopt;
    if (tokens[value.begin].is(SqlToken::Kind::Parameter) && nextSignificant(tokens, value.begin + 1) >= range.end) {
        if (!readsAsWritten(tokens[value.begin].text))
            return std::nullopt;
        return Assignment{column, tokens[value.begin].text, {}};
    }
    // Only functions of the value itself: a column, a clock or a sequence in
    // the expression would make the guard's reading of it mean something else.
    static const QStringList pure{QStringLiteral("NVL"),   QStringLiteral("COALESCE"), QStringLiteral("UPPER"),
                                  QStringLiteral("LOWER"), QStringLiteral("TRIM"),     QStringLiteral("LTRIM"),
                                  QStringLiteral("RTRIM"), QStringLiteral("DECODE"),   QStringLiteral("SUBSTR"),
                                  QStringLiteral("ROUND"), QStringLiteral("NULL")};
    Assignment found{column, {}, {}};
    for (qsizetype token = value.begin; token < value.end; ++token) {
        if (tokens[token].is(SqlToken::Kind::QuotedName) ||
            (tokens[token].is(SqlToken::Kind::Word) && !pure.contains(tokens[token].text, Qt::CaseInsensitive)))
            return std::nullopt;
        if (!tokens[token].is(SqlToken::Kind::Parameter))
            continue;
        if (!found.parameter.isEmpty() || !readsAsWritten(tokens[token].text))
            return std::nullopt;
        found.parameter = tokens[token].text;
    }
    if (found.parameter.isEmpty())
        return std::nullopt;
    found.expression = textOf(tokens, value, QStringLiteral(":OLD_"));
    return found;
}

std::optional<Clauses> clausesOf(const QString& statement, bool update) {
    SqlTokens tokens = tokenize(statement);
    while (!tokens.empty() && (tokens.back().isBlank() || tokens.back().isSymbol(u";")))
        tokens.pop_back();
    for (const SqlToken& token : tokens)
        if (token.isSymbol(u";"))
            return std::nullopt;  // more than one statement
    qsizetype at = nextSignificant(tokens, 0);
    if (at >= size(tokens) || !tokens[at].isWord(update ? u"UPDATE" : u"DELETE"))
        return std::nullopt;
    ++at;
    if (!update) {
        const qsizetype from = nextSignificant(tokens, at);
        if (from < size(tokens) && tokens[from].isWord(u"FROM"))
            at = from + 1;
    }
    const qsizetype where = findWord(tokens, at, u"WHERE");
    if (where >= size(tokens))
        return std::nullopt;
    Clauses clauses;
    clauses.where = textOf(tokens, {where + 1, size(tokens)});
    if (!update) {
        clauses.table = textOf(tokens, {at, where});
        return clauses;
    }
    const qsizetype set = findWord(tokens, at, u"SET");
    if (set >= where)
        return std::nullopt;
    clauses.table = textOf(tokens, {at, set});
    for (const TokenRange& part :
         splitTopLevel(tokens, {set + 1, where}, [](const SqlToken& token) { return token.isSymbol(u","); }))
        if (auto found = assignment(tokens, part))
            clauses.assignments.push_back(std::move(*found));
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
        const int field = query.fieldIndex(assigned.parameter);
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
    // The rows read stay held until the write; SQLite's immediate transaction holds the whole file already.
    if (connection.dialect() != Dialect::Sqlite)
        select += QStringLiteral(" FOR UPDATE");
    const TranslatedStatement& translated = connection.translate(select);
    if (translated.parts.size() != 1)
        return guard;
    for (const QString& parameter : translated.parts.front().parameters) {
        const bool old = !readsAsWritten(parameter);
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
        throw gone(statement_);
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
        throw gone(statement_);
}

}  // namespace zavro::db
