#pragma once

#include "backend.h"

#include <QString>

struct sqlite3;

namespace zavro::db {

struct SqliteOptions {
    QString path;          // file path or ":memory:"
    QString userName;      // what USER returns
};

std::unique_ptr<Backend> openSqlite(const SqliteOptions& options);

// Registers the production dialect's functions that SQLite lacks.
void registerOracleFunctions(sqlite3* db, const QString& userName);
// Registers a C++ routine; its DatabaseError becomes the statement's error.
void registerNativeFunction(sqlite3* db, const QString& name, int arguments, NativeFunction function);

}  // namespace zavro::db
