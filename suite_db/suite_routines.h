#pragma once

#include <db/connection.h>

#include <functional>
#include <memory>

namespace zavro::suite {

// Opens a connection to a suite database. On SQLite the suite's routines are
// C++ functions that live with the connection, so they are registered here;
// PostgreSQL keeps its routines in the database (created with the schema).
std::unique_ptr<db::Connection> openSuiteConnection(const QString& url);

// The SQLite side of that: registers the routines on an open connection.
void registerSqliteRoutines(db::Connection& connection);

// Registers one routine where the statements that call it run.
using RoutineRegistration = std::function<void(const QString& name, int arguments, db::NativeFunction function)>;
// The same routines registered through `registerRoutine` (a client library's
// own handle on the database, say); what they read, they read through `session`.
void registerSqliteRoutines(db::Connection& session, const RoutineRegistration& registerRoutine);

}  // namespace zavro::suite
