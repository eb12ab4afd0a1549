#pragma once

#include "backend.h"
#include "column.h"
#include "database_error.h"

#include <QString>

struct sqlite3;

namespace zavro::db {

struct SqliteOptions {
    QString path;          // file path or ":memory:"
    QString userName;      // what USER returns
};

std::unique_ptr<Backend> openSqlite(const SqliteOptions& options);

// Sets a connection up as the translated statements expect it: strict quoted
// names, foreign keys, case-sensitive LIKE and the production dialect's functions.
void setUpSqliteSession(sqlite3* db, const QString& userName);
// Registers the production dialect's functions that SQLite lacks.
void registerOracleFunctions(sqlite3* db, const QString& userName);
// The class of a column by the type it was declared with (null: none declared).
FieldClass sqliteClassOfDeclared(const char* declared);
// The category of an error SQLite reported (its extended result code and message).
DatabaseError::Category sqliteErrorCategory(int extendedCode, const QString& message);
// Registers a C++ routine; its DatabaseError becomes the statement's error.
void registerNativeFunction(sqlite3* db, const QString& name, int arguments, NativeFunction function);

}  // namespace zavro::db
