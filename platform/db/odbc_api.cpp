#include "odbc_api.h"

#include "url_display.h"

#include <algorithm>
#include <array>
#include <string>

namespace zavro::db::odbc {

Diagnostic diagnosticOf(SQLSMALLINT handleType, SQLHANDLE handle) {
    Diagnostic diagnostic;
    std::array<SQLWCHAR, 6> state{};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    // Ask for the length first: drivers' messages may run past any buffer chosen beforehand.
    SQLRETURN code = SQLGetDiagRecW(handleType, handle, 1, state.data(), &native, nullptr, 0, &length);
    if (!SQL_SUCCEEDED(code))
        return diagnostic;
    std::basic_string<SQLWCHAR> message(static_cast<std::size_t>(length) + 1, 0);
    code = SQLGetDiagRecW(handleType, handle, 1, state.data(), &native, message.data(),
                          static_cast<SQLSMALLINT>(message.size()), &length);
    if (!SQL_SUCCEEDED(code))
        return diagnostic;
    diagnostic.sqlState = fromWide(state.data(), 5);
    diagnostic.nativeCode = static_cast<int>(native);
    diagnostic.message = fromWide(message.data(), std::min<qsizetype>(length, static_cast<qsizetype>(message.size()) - 1));
    return diagnostic;
}

DatabaseError errorOf(SQLSMALLINT handleType, SQLHANDLE handle, Dbms dbms, const QString& statement) {
    const Diagnostic diagnostic = diagnosticOf(handleType, handle);
    if (diagnostic.sqlState.isEmpty())
        return DatabaseError(DatabaseError::Category::Other, QStringLiteral("The ODBC driver reported an error without a message"),
                             QString(), statement);
    // A driver's message may quote the connection string it was given.
    return DatabaseError(categoryOf(diagnostic, dbms), withoutSecrets(messageOf(diagnostic)), diagnostic.sqlState,
                         statement);
}

}  // namespace zavro::db::odbc
