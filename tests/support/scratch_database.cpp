#include "scratch_database.h"

#include <db/database_error.h>

#include <QUrl>

#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace zavro::test {

namespace {

QString setting(const char* name) {
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        throw std::runtime_error(std::string(name) + " is not set: run the tests with ./test.sh");
    return value;
}

QString clusterUrl() { return setting("ZAVRO_TEST_PG_URL"); }

bool onServer(BackendKind kind) { return kind == BackendKind::Postgres || kind == BackendKind::OdbcPostgres; }

}  // namespace

QString postgresUrl(const QString& database) {
    QUrl url(clusterUrl());
    url.setPath(QLatin1Char('/') + database);
    return url.toString();
}

ScratchDatabase::ScratchDatabase(BackendKind kind) : kind_(kind) {
    if (!onServer(kind_)) {
        file_ = folder_.filePath(QStringLiteral("test.db"));
        // The data source names the driver; the file is this database's own.
        url_ = kind_ == BackendKind::Sqlite
                   ? QStringLiteral("sqlite:") + file_
                   : QStringLiteral("odbc:%1;Database=%2").arg(setting("ZAVRO_TEST_ODBC_SQLITE"), file_);
        return;
    }
    static std::atomic<int> counter{0};
    name_ = QStringLiteral("zt_%1_%2").arg(getpid()).arg(++counter);
    // A database of this name is a leftover of an earlier process that bore
    // this process's number and was stopped before it could drop it.
    const auto cluster = db::Connection::open(clusterUrl());
    cluster->executeNative(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
    cluster->executeNative(QStringLiteral("CREATE DATABASE %1").arg(name_));
    url_ = kind_ == BackendKind::Postgres ? postgresUrl(name_)
                                          : QStringLiteral("odbc:%1;Database=%2").arg(setting("ZAVRO_TEST_ODBC_PG"), name_);
}

ScratchDatabase::~ScratchDatabase() {
    if (!onServer(kind_))
        return;
    try {
        db::Connection::open(clusterUrl())->executeNative(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
    } catch (const db::DatabaseError& e) {
        std::fprintf(stderr, "could not drop %s: %s\n", qPrintable(name_), qPrintable(e.message()));
    }
}

}  // namespace zavro::test
