#pragma once

#include <QString>

#include <chrono>

namespace zavro::db {

// What every PostgreSQL session needs before translated statements run on it,
// whether it is reached through libpq or through ODBC.

// The pg_temp helper routines the translation calls (zv_trunc, zv_to_char,
// zv_text, zv_upper, zv_lower), as statements to run once per session.
QString postgresHelperRoutinesSql();

// The statement that makes the session wait `wait` for another's lock.
QString postgresLockWaitSql(std::chrono::milliseconds wait);

}  // namespace zavro::db
