#pragma once

#include <db/connection.h>

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace zavro::bench {

enum class BackendKind { Sqlite, Postgres };

const char* backendLabel(BackendKind kind);

// A database for one benchmark program: a file in a temporary folder, or a
// new database on the cluster that ./bench.sh started (ZAVRO_TEST_PG_URL).
class BenchDatabase {
public:
    explicit BenchDatabase(BackendKind kind);
    ~BenchDatabase();
    BenchDatabase(const BenchDatabase&) = delete;
    BenchDatabase& operator=(const BenchDatabase&) = delete;

    BackendKind kind() const { return kind_; }
    const QString& url() const { return url_; }
    db::Connection& connection() { return *connection_; }
    // The libpq connection string (PostgreSQL) or the file path (SQLite), for raw C API baselines.
    QString rawTarget() const;

private:
    BackendKind kind_;
    QTemporaryDir folder_;
    QString name_;
    QString url_;
    std::unique_ptr<db::Connection> connection_;
};

}  // namespace zavro::bench
