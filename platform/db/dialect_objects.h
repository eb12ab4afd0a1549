#pragma once

#include "dialect.h"

#include <QStringList>

#include <functional>

namespace zavro::db {

// What the stand-in dialects read from a database's dictionary and write into
// it, whichever way the session reaches the database (natively or through ODBC).

// Runs a query of one text column and returns its values.
using NameReader = std::function<QStringList(const char* sql)>;

DialectCatalog readPostgresCatalog(const NameReader& names);
DialectCatalog readSqliteCatalog(const NameReader& names);

// The statements, in back-end SQL, that create a sequence starting at `start`.
// SQLite has none: it keeps them as rows of ZV_SEQUENCES.
QStringList createSequenceSql(Dialect dialect, const QString& schema, const QString& name, long long start);

}  // namespace zavro::db
