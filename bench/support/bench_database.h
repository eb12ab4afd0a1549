#pragma once

#include <scratch_database.h>

#include <db/connection.h>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace zavro::bench {

using test::BackendKind;

// The back-end of a benchmark run with the back-end as its first argument (0
// SQLite, 1 PostgreSQL, 2 PostgreSQL through ODBC).
inline BackendKind backendOf(const benchmark::State& state) {
    switch (state.range(0)) {
        case 0:
            return BackendKind::Sqlite;
        case 2:
            return BackendKind::OdbcPostgres;
        default:
            return BackendKind::Postgres;
    }
}

// A scratch database for one benchmark program, with its connection open: a
// file in a temporary folder, or a database on the cluster that ./bench.sh starts.
class BenchDatabase {
public:
    explicit BenchDatabase(BackendKind kind) : kind_(kind), scratch_(kind), connection_(scratch_.connect()) {}

    BackendKind kind() const { return kind_; }
    db::Connection& connection() { return *connection_; }
    // The file path (SQLite), libpq URI (PostgreSQL) or ODBC connection string,
    // for raw C API baselines.
    QString rawTarget() const {
        if (kind_ == BackendKind::Sqlite)
            return scratch_.sqliteFile();
        return kind_ == BackendKind::OdbcPostgres ? scratch_.url().mid(QStringLiteral("odbc:").size()) : scratch_.url();
    }

    // One database per back-end for the whole program, filled once by `fill`;
    // PostgreSQL then finishes its background work before anything is timed.
    static BenchDatabase& shared(BackendKind kind, const std::function<void(db::Connection&, BackendKind)>& fill) {
        static std::unique_ptr<BenchDatabase> databases[4];
        auto& slot = databases[static_cast<int>(kind)];
        if (!slot) {
            slot = std::make_unique<BenchDatabase>(kind);
            fill(slot->connection(), kind);
            if (kind == BackendKind::Postgres || kind == BackendKind::OdbcPostgres) {
                slot->connection().executeNative(QStringLiteral("VACUUM ANALYZE"));
                slot->connection().executeNative(QStringLiteral("CHECKPOINT"));
            }
        }
        return *slot;
    }

private:
    BackendKind kind_;
    test::ScratchDatabase scratch_;
    std::unique_ptr<db::Connection> connection_;
};

}  // namespace zavro::bench
