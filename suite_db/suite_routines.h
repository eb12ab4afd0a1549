#pragma once

#include <db/connection.h>

#include <memory>

namespace zavro::suite {

// Opens a connection to a suite database. On SQLite the suite's routines are
// C++ functions that live with the connection, so they are registered here;
// PostgreSQL keeps its routines in the database (created with the schema).
std::unique_ptr<db::Connection> openSuiteConnection(const QString& url);

// The SQLite side of that: registers the routines on an open connection.
void registerSqliteRoutines(db::Connection& connection);

}  // namespace zavro::suite
