#pragma once

#include "database_error.h"
#include "dialect.h"

#include <QString>

namespace zavro::db::odbc {

// The database management systems whose drivers the ODBC back-end tells
// apart: each has its dialect and its way of telling errors.
enum class Dbms { Other, Postgres, Sqlite, Oracle };

// From the name the driver reports (SQL_DBMS_NAME).
Dbms dbmsNamed(const QString& name);
// PostgreSQL and SQLite get their translations; any other database is the
// production database, which reads the statements as written.
Dialect dialectOf(Dbms dbms);

// One diagnostic record of a failed call.
struct Diagnostic {
    QString sqlState;
    int nativeCode = 0;
    QString message;
};

// What went wrong, alike on every back-end: the SQLSTATE classes first, then
// the database's own code where its driver reports a general state (SQLite's
// driver says HY000 for every error, Oracle's 23000 for every integrity one).
DatabaseError::Category categoryOf(const Diagnostic& diagnostic, Dbms dbms);

// The driver's message without the bracketed names of the driver manager and
// driver in front ("[unixODBC][Driver]") and without a native code it repeats
// at the end (" (19)").
QString messageOf(const Diagnostic& diagnostic);

}  // namespace zavro::db::odbc
