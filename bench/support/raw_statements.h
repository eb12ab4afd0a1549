#pragma once

#include "bench_database.h"

#include <db/value.h>

#include <QHash>
#include <QString>

#include <functional>
#include <limits>
#include <vector>

struct pg_conn;
struct sqlite3;
struct sqlite3_stmt;

namespace zavro::bench {

// One statement a piece of code sent, as the back-end received it.
struct SentStatement {
    QString text;
    std::vector<db::Value> values;
};

// The statements a connection sends while this lives, in order.
class StatementRecording {
public:
    explicit StatementRecording(db::Connection& connection);
    ~StatementRecording();
    StatementRecording(const StatementRecording&) = delete;
    StatementRecording& operator=(const StatementRecording&) = delete;

    const std::vector<SentStatement>& statements() const { return statements_; }

private:
    db::Connection& connection_;
    std::vector<SentStatement> statements_;
};

// A session of the client library alone (sqlite3 or libpq) on a benchmark's
// database, for references: it sends statements as recorded, each prepared
// once, and reads their rows as plainly as the library allows. On SQLite the
// suite's routines are registered on its handle as the module registers them
// on its own (what they read goes through the database's module connection);
// PostgreSQL keeps them in the database.
class RawSession {
public:
    explicit RawSession(BenchDatabase& database);
    ~RawSession();
    RawSession(const RawSession&) = delete;
    RawSession& operator=(const RawSession&) = delete;

    // Sends the statements in order and reads every value of up to `rowsEach`
    // rows of each (a first screen); returns the seconds that took. A result
    // left unread is stopped outside the time. Statements the library cannot
    // prepare are counted in skipped() and not sent (none should be).
    double run(const std::vector<SentStatement>& statements, int rowsEach = 100);
    int skipped() const { return skipped_; }

    // One row's values as the library gives them, as text (null: nullptr).
    using RowTexts = std::function<void(const std::vector<const char*>& values)>;
    // Sends one statement and hands its rows, up to `rowsAtMost`, to `row`;
    // returns the seconds that took (a result left unread is stopped outside the time).
    double readAll(const SentStatement& statement, const RowTexts& row, int rowsAtMost = std::numeric_limits<int>::max());

    // Sends a statement and reads `rows` of its rows, leaving the rest arriving
    // as a list's first screen does: the next statement sent first has it
    // stopped (libpq: a cancel request, the rest read and dropped) in its own time.
    void openFirstScreen(const SentStatement& statement, int rows);

private:
    double runSqlite(const SentStatement& statement, int rowsEach);
    double runPostgres(const SentStatement& statement, int rowsEach);
    sqlite3_stmt* sqliteStatement(const SentStatement& statement);
    const QByteArray* postgresStatement(const SentStatement& statement);  // its prepared name
    bool sendPostgres(const SentStatement& statement);
    void stopPostgres();  // the rest of a result, not to be read

    BackendKind kind_;
    sqlite3* sqlite_ = nullptr;
    pg_conn* postgres_ = nullptr;
    QHash<QString, sqlite3_stmt*> sqliteStatements_;
    QHash<QString, QByteArray> postgresStatements_;  // text -> prepared name
    QHash<QString, bool> unavailable_;
    int skipped_ = 0;
    bool arriving_ = false;  // a PostgreSQL result left unread
};

}  // namespace zavro::bench
