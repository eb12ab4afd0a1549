/*
 * Keeps prepared statements for reuse, so that running the same text again need not prepare it
 * again. For each text a Shape remembers the split markers and the types they need; take chooses
 * the types for the values at hand, then hands out an idle statement with that key or prepares a
 * new one. A statement belongs to its taker until giveBack returns it. On PostgreSQL the server's
 * own type inference is corrected where it fails or is too narrow.
 */
#include "odbc_statements.h"

#include <algorithm>
#include <cmath>

namespace zavro::db::odbc {

namespace {

constexpr std::size_t kKeptStatements = 200;

bool isIntegerType(SQLSMALLINT type) { return type == SQL_SMALLINT || type == SQL_INTEGER || type == SQL_BIGINT; }

bool fitsInteger(double number, SQLSMALLINT type) {
    // The limits are symmetric and the last lies a little below 2^63, so values at the very edge,
    // such as -32768 for SMALLINT, count as not fitting.
    const double limit = type == SQL_SMALLINT ? 32767.0 : type == SQL_INTEGER ? 2147483647.0 : 9.2e18;
    return number == std::trunc(number) && std::fabs(number) <= limit;
}

// A number (or text that reads as one, which converts as on the production
// database) that an integer type may not hold.
bool mayNotFit(const Value& value) {
    if (value.type() != Value::Type::Number && value.type() != Value::Type::Text)
        return false;
    bool number = false;
    const double read = value.toDouble(&number);
    // Tested against the narrowest type: what fits SMALLINT fits the wider ones too, so only
    // values such as 40000 or 1.5 need a closer look.
    return number && !fitsInteger(read, SQL_SMALLINT);
}

// The marker the server could not find a type for ("... of parameter $2"), or 0.
int undeterminedMarker(const Diagnostic& diagnostic) {
    if (diagnostic.sqlState != u"42P18")
        return 0;
    const qsizetype dollar = diagnostic.message.lastIndexOf(u'$');
    if (dollar < 0)
        return 0;
    // Reads the digits after the last dollar sign, so "$12" gives 12. Markers count from 1, which
    // leaves 0 free for "none".
    qsizetype end = dollar + 1;
    while (end < diagnostic.message.size() && diagnostic.message[end].isDigit())
        ++end;
    return diagnostic.message.mid(dollar + 1, end - dollar - 1).toInt();
}

}  // namespace

StatementHandle StatementCache::allocate() {
    SQLHANDLE handle = nullptr;
    check(SQLAllocHandle(SQL_HANDLE_STMT, connection_, &handle), SQL_HANDLE_DBC, connection_, dbms_, QString());
    return StatementHandle(handle);
}

PreparedStatement StatementCache::take(const QString& text, const std::vector<Value>& values) {
    Shape& shape = shapeOf(text);
    const QStringList types = markerTypesFor(shape, text, values);
    // Base types use the bare text as key, which is where settleUntypedMarkers leaves its
    // statement. Other types are appended after a null character: two markers with only the second
    // cast add ",NUMERIC".
    const QString key = types == shape.baseTypes ? text : text + QChar(u'\0') + types.join(u',');
    PreparedStatement idle = takeIdle(key);
    return idle.handle ? std::move(idle) : prepareNew(key, shape, types, text);
}

void StatementCache::giveBack(PreparedStatement statement) {
    // A second statement with the same key, as when one text was in use twice at once, is dropped
    // here, as is any beyond the limit.
    if (idle_.size() < kKeptStatements && !idle_.contains(statement.key))
        idle_.emplace(statement.key, std::move(statement));
}

void StatementCache::clear() {
    idle_.clear();
    shapes_.clear();
}

StatementCache::Shape& StatementCache::shapeOf(const QString& text) {
    if (auto found = shapes_.find(text); found != shapes_.end())
        return *found;
    // Emptied before the new shape is inserted, so the reference returned below stays good until a
    // later call changes the map.
    if (shapes_.size() > 2000)
        shapes_.clear();
    Shape shape;
    shape.marked = std::make_shared<const MarkedStatement>(text);
    if (dialect_ == Dialect::Postgres) {
        shape.baseTypes = QStringList(shape.marked->markers(), QString());
        settleUntypedMarkers(shape, text);
    }
    return *shapes_.insert(text, std::move(shape));
}

// Prepares the statement on the server (the driver defers it until asked for
// the result's shape) and types as text each marker whose type the server
// cannot infer. The statement stays ready for its first use.
void StatementCache::settleUntypedMarkers(Shape& shape, const QString& text) {
    // Each failed round types one more marker, so two untyped markers need three rounds: two that
    // fail and one that succeeds.
    for (int attempt = 0; attempt <= shape.marked->markers(); ++attempt) {
        PreparedStatement statement = prepareNew(text, shape, shape.baseTypes, text);
        SQLSMALLINT columns = 0;
        if (SQL_SUCCEEDED(SQLNumResultCols(statement.handle.get(), &columns))) {
            giveBack(std::move(statement));
            return;
        }
        const Diagnostic diagnostic = diagnosticOf(SQL_HANDLE_STMT, statement.handle.get());
        const int marker = undeterminedMarker(diagnostic);
        // Another round helps only if the error names an existing marker that has no type yet; any
        // other error is reported as it stands.
        if (marker <= 0 || marker > shape.baseTypes.size() || !shape.baseTypes[marker - 1].isEmpty())
            fail(SQL_HANDLE_STMT, statement.handle.get(), dbms_, text);
        shape.baseTypes[marker - 1] = QStringLiteral("TEXT");
    }
}

QStringList StatementCache::markerTypesFor(Shape& shape, const QString& text, const std::vector<Value>& values) {
    // Values that fit every integer type need no cast, which spares the server the question of
    // what it inferred.
    if (dialect_ != Dialect::Postgres || std::none_of(values.begin(), values.end(), mayNotFit))
        return shape.baseTypes;
    const MarkedStatement& marked = *shape.marked;
    if (shape.described.empty() && marked.markers() > 0) {
        // Borrows the idle statement with base types if there is one; it is given back below under
        // the same key, where take can find it.
        PreparedStatement statement = takeIdle(text);
        if (!statement.handle)
            statement = prepareNew(text, shape, shape.baseTypes, text);
        for (int marker = 0; marker < marked.markers(); ++marker) {
            SQLSMALLINT type = 0;
            SQLULEN size = 0;
            SQLSMALLINT digits = 0;
            SQLSMALLINT nullable = 0;
            check(SQLDescribeParam(statement.handle.get(), static_cast<SQLUSMALLINT>(marker + 1), &type, &size, &digits,
                                   &nullable),
                  SQL_HANDLE_STMT, statement.handle.get(), dbms_, text);
            shape.described.push_back(type);
        }
        giveBack(std::move(statement));
    }
    QStringList types = shape.baseTypes;
    for (int marker = 0; marker < marked.markers(); ++marker) {
        const auto index = static_cast<std::size_t>(marked.valueOf(marker));
        // A marker without a value keeps its base type.
        if (index >= values.size())
            continue;
        const Value& value = values[index];
        const SQLSMALLINT inferred = shape.described[static_cast<std::size_t>(marker)];
        // 3000000000 for a marker inferred as INTEGER gets CAST(? AS NUMERIC), whereas 40000 fits
        // and keeps the inferred type.
        if (mayNotFit(value) && isIntegerType(inferred) && !fitsInteger(value.toDouble(), inferred))
            types[marker] = QStringLiteral("NUMERIC");
    }
    return types;
}

PreparedStatement StatementCache::prepareNew(const QString& key, const Shape& shape, const QStringList& types,
                                             const QString& text) {
    PreparedStatement statement{key, allocate(), shape.marked};
    const QString odbcText = shape.marked->text(types);
    check(SQLPrepareW(statement.handle.get(), wide(odbcText), SQL_NTS), SQL_HANDLE_STMT, statement.handle.get(), dbms_,
          text);
    return statement;
}

PreparedStatement StatementCache::takeIdle(const QString& key) {
    auto found = idle_.find(key);
    if (found == idle_.end())
        return {};
    // The entry leaves the map along with its handle, so a statement in use cannot be handed out
    // twice. When nothing is found, the empty handle tells the caller to prepare one.
    PreparedStatement statement = std::move(found->second);
    idle_.erase(found);
    return statement;
}

}  // namespace zavro::db::odbc
