#pragma once

#include <QString>

struct sqlite3;
struct sqlite3_api_routines;

namespace zavro::db::odbc {

// SQLite's ODBC driver opens its database through the SQLite library of this
// process, so a SQLite extension registered for every new connection runs on
// the driver's connection too. While one of these lives, the connections
// opened on this thread are set up as the native back-end sets up its own
// (the production dialect's functions and strict quoted names), and the last
// one is kept, so that routines can later be registered on it.
class SqliteConnectionCatcher {
public:
    explicit SqliteConnectionCatcher(QString userName);
    ~SqliteConnectionCatcher();
    SqliteConnectionCatcher(const SqliteConnectionCatcher&) = delete;
    SqliteConnectionCatcher& operator=(const SqliteConnectionCatcher&) = delete;

    // Null when no SQLite connection was opened through this process's library
    // (a driver built with a SQLite of its own).
    sqlite3* caught() const { return caught_; }

private:
    static int onOpen(sqlite3* db, const char** error, const sqlite3_api_routines* api);

    QString userName_;
    sqlite3* caught_ = nullptr;
    SqliteConnectionCatcher* outer_ = nullptr;
};

}  // namespace zavro::db::odbc
