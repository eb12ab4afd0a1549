#include "odbc_sqlite_hook.h"

#include "sqlite_backend.h"

#include <sqlite3.h>

#include <mutex>

namespace zavro::db::odbc {

namespace {

thread_local SqliteConnectionCatcher* current = nullptr;

}  // namespace

SqliteConnectionCatcher::SqliteConnectionCatcher(QString userName) : userName_(std::move(userName)), outer_(current) {
    // Registered once for the process; it does nothing unless a catcher waits on the calling thread.
    static std::once_flag registered;
    std::call_once(registered, [] {
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&SqliteConnectionCatcher::onOpen));
    });
    current = this;
}

SqliteConnectionCatcher::~SqliteConnectionCatcher() { current = outer_; }

int SqliteConnectionCatcher::onOpen(sqlite3* db, const char**, const sqlite3_api_routines*) {
    if (current) {
        setUpSqliteSession(db, current->userName_);
        current->caught_ = db;
    }
    return SQLITE_OK;
}

}  // namespace zavro::db::odbc
