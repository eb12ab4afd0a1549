#pragma once

#include <db/connection.h>

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace zavro::test {

// Sqlite and Postgres are the native back-ends; OdbcPostgres and OdbcSqlite
// reach the same databases through unixODBC (psqlODBC and SQLite's driver).
enum class BackendKind { Sqlite, Postgres, OdbcPostgres, OdbcSqlite };

// A new, empty database on one back-end, removed when the object goes. The
// PostgreSQL one lives on the test cluster that ./test.sh starts, which also
// writes the ODBC data sources the ODBC ones are opened through.
class ScratchDatabase {
public:
    explicit ScratchDatabase(BackendKind kind);
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    const QString& url() const { return url_; }
    // The database file of a SQLite database, however it is reached (empty on a server).
    const QString& sqliteFile() const { return file_; }
    std::unique_ptr<db::Connection> connect() const { return db::Connection::open(url_); }

private:
    BackendKind kind_;
    QTemporaryDir folder_;
    QString name_;
    QString file_;
    QString url_;
};

// URL of another database on the test cluster.
QString postgresUrl(const QString& database);

}  // namespace zavro::test
