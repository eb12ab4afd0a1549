#pragma once

#include <db/connection.h>

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace zavro::test {

enum class BackendKind { Sqlite, Postgres };

// A new, empty database on one back-end, removed when the object goes. The
// PostgreSQL one lives on the test cluster that ./test.sh starts.
class ScratchDatabase {
public:
    explicit ScratchDatabase(BackendKind kind);
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    const QString& url() const { return url_; }
    std::unique_ptr<db::Connection> connect() const { return db::Connection::open(url_); }

private:
    BackendKind kind_;
    QTemporaryDir folder_;
    QString name_;
    QString url_;
};

// URL of another database on the test cluster.
QString postgresUrl(const QString& database);

}  // namespace zavro::test
