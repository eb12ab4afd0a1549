#pragma once

#include <scratch_database.h>

#include <db/connection.h>

#include <memory>

namespace zavro::bench {

using test::BackendKind;

// A scratch database for one benchmark program, with its connection open: a
// file in a temporary folder, or a database on the cluster that ./bench.sh starts.
class BenchDatabase {
public:
    explicit BenchDatabase(BackendKind kind) : kind_(kind), scratch_(kind), connection_(scratch_.connect()) {}

    BackendKind kind() const { return kind_; }
    db::Connection& connection() { return *connection_; }
    // The file path (SQLite) or libpq URI (PostgreSQL), for raw C API baselines.
    QString rawTarget() const {
        return kind_ == BackendKind::Sqlite ? scratch_.url().mid(QStringLiteral("sqlite:").size()) : scratch_.url();
    }

private:
    BackendKind kind_;
    test::ScratchDatabase scratch_;
    std::unique_ptr<db::Connection> connection_;
};

}  // namespace zavro::bench
