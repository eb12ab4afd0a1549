#pragma once

#include <QByteArray>

#include <libpq-fe.h>

#include <memory>

namespace zavro::db {

// Stops the statement a session is running. A cancel request makes the server
// start a process each time, which costs as much as a new connection; a second
// session kept for the purpose signals the first with one short statement. The
// cancel request stays the way when that session cannot be had.
class StatementCanceller {
public:
    explicit StatementCanceller(QByteArray conninfo) : conninfo_(std::move(conninfo)) {}
    void cancel(PGconn* session);

private:
    bool signal(int backendPid);

    QByteArray conninfo_;
    std::unique_ptr<PGconn, decltype(&PQfinish)> helper_{nullptr, &PQfinish};
    bool unavailable_ = false;
};

}  // namespace zavro::db
