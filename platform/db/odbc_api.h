#pragma once

#include "odbc_errors.h"

#include <sql.h>
#include <sqlext.h>

#include <QString>

#include <memory>

namespace zavro::db::odbc {

// Text crosses the driver manager as UTF-16 (the W functions), which is also
// how QString holds it: no conversion on the way, whatever the client's locale.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC must be built with 2-byte SQLWCHAR");

inline SQLWCHAR* wide(const QString& text) {
    return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(text.utf16()));
}

inline QString fromWide(const SQLWCHAR* text, qsizetype length) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length);
}

struct EnvironmentFree {
    void operator()(SQLHANDLE handle) const { SQLFreeHandle(SQL_HANDLE_ENV, handle); }
};
// A connection handle goes with its session: whatever is left of a
// transaction is rolled back, so that the driver lets it disconnect.
struct ConnectionFree {
    void operator()(SQLHANDLE handle) const {
        SQLEndTran(SQL_HANDLE_DBC, handle, SQL_ROLLBACK);
        SQLDisconnect(handle);
        SQLFreeHandle(SQL_HANDLE_DBC, handle);
    }
};
struct StatementFree {
    void operator()(SQLHANDLE handle) const { SQLFreeHandle(SQL_HANDLE_STMT, handle); }
};

using EnvironmentHandle = std::unique_ptr<void, EnvironmentFree>;
using ConnectionHandle = std::unique_ptr<void, ConnectionFree>;
using StatementHandle = std::unique_ptr<void, StatementFree>;

// The first diagnostic record a call left on a handle (empty when none).
Diagnostic diagnosticOf(SQLSMALLINT handleType, SQLHANDLE handle);

// The DatabaseError for a failed call on `handle`, and throwing it.
DatabaseError errorOf(SQLSMALLINT handleType, SQLHANDLE handle, Dbms dbms, const QString& statement);
[[noreturn]] inline void fail(SQLSMALLINT handleType, SQLHANDLE handle, Dbms dbms, const QString& statement) {
    throw errorOf(handleType, handle, dbms, statement);
}

inline void check(SQLRETURN code, SQLSMALLINT handleType, SQLHANDLE handle, Dbms dbms, const QString& statement) {
    if (!SQL_SUCCEEDED(code))
        fail(handleType, handle, dbms, statement);
}

}  // namespace zavro::db::odbc
