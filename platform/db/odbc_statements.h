#pragma once

#include "odbc_rows.h"

#include <QHash>

#include <unordered_map>

namespace zavro::db::odbc {

// The statements prepared on one connection, kept by text for their next use.
//
// On PostgreSQL every parameter goes untyped and the server infers its type
// from its place, as with the native back-end; two cases need the marker
// typed in the text instead, since ODBC passes no parameter types: a marker
// whose type cannot be inferred (`? IS NULL`) is taken as text, and where the
// server infers an integer (`NVL(?, 0)`, `? + 1`) a value that type cannot
// hold runs a variant of the statement with that marker numeric.
class StatementCache {
public:
    StatementCache(SQLHDBC connection, Dbms dbms, Dialect dialect)
        : connection_(connection), dbms_(dbms), dialect_(dialect) {}

    StatementHandle allocate();
    PreparedStatement take(const QString& text, const std::vector<Value>& values);
    void giveBack(PreparedStatement statement);
    void clear();

private:
    struct Shape {
        std::shared_ptr<const MarkedStatement> marked;
        QStringList baseTypes;  // per marker: empty, or the type it must be given
        std::vector<SQLSMALLINT> described;  // per marker, as the server inferred it (asked once)
    };

    Shape& shapeOf(const QString& text);
    void settleUntypedMarkers(Shape& shape, const QString& text);
    QStringList markerTypesFor(Shape& shape, const QString& text, const std::vector<Value>& values);
    PreparedStatement prepareNew(const QString& key, const Shape& shape, const QStringList& types, const QString& text);
    PreparedStatement takeIdle(const QString& key);

    SQLHDBC connection_;
    Dbms dbms_;
    Dialect dialect_;
    QHash<QString, Shape> shapes_;
    std::unordered_map<QString, PreparedStatement> idle_;
};

}  // namespace zavro::db::odbc
