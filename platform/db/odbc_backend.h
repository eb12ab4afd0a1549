#pragma once

#include "backend.h"

#include <QString>

namespace zavro::db {

// Opens a session through unixODBC from a connection string (DSN=name;UID=...
// or Driver=...;...). The dialect follows the database the driver reports:
// PostgreSQL and SQLite get their translations, any other database is the
// production database and reads the statements as written.
std::unique_ptr<Backend> openOdbc(const QString& connectionString);
// The same with the dialect given: statements in the production dialect can
// then go as written to a database that reads them so (as PostgreSQL reads
// plain SQL), where the production database itself cannot be had.
std::unique_ptr<Backend> openOdbc(const QString& connectionString, Dialect dialect);

}  // namespace zavro::db
