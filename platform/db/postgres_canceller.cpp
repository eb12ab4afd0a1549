/*
 * Stops the statement a session is running by asking the server from a second connection, opened
 * at the first cancel and then reused. If that does not succeed, it falls back on libpq's own
 * cancel request.
 */
#include "postgres_canceller.h"

namespace zavro::db {

void StatementCanceller::cancel(PGconn* session) {
    if (signal(PQbackendPID(session)))
        return;
    if (PGcancel* request = PQgetCancel(session)) {
        char error[256];
        PQcancel(request, error, sizeof error);
        PQfreeCancel(request);
    }
}

bool StatementCanceller::signal(int backendPid) {
    if (unavailable_)
        return false;
    if (!helper_ || PQstatus(helper_.get()) != CONNECTION_OK) {
        helper_.reset(PQconnectdb(conninfo_.constData()));
        if (!helper_ || PQstatus(helper_.get()) != CONNECTION_OK) {
            // Not trying again: each try would cost a connection attempt.
            helper_.reset();
            unavailable_ = true;
            return false;
        }
    }
    const QByteArray pid = QByteArray::number(backendPid);
    const char* values[] = {pid.constData()};
    std::unique_ptr<PGresult, decltype(&PQclear)> result(
        PQexecParams(helper_.get(), "SELECT pg_cancel_backend($1::integer)", 1, nullptr, values, nullptr, nullptr, 0),
        &PQclear);
    // A missing result counts as a fatal error in libpq, so a failed call yields false, as does a
    // server answer other than true, and cancel() takes the other way.
    return PQresultStatus(result.get()) == PGRES_TUPLES_OK && PQgetvalue(result.get(), 0, 0)[0] == 't';
}

}  // namespace zavro::db
