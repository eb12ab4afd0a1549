#include "scratch_database.h"

#include <db/database_error.h>

#include <QUrl>

#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace zavro::test {

namespace {

QString clusterUrl() {
    const QString url = qEnvironmentVariable("ZAVRO_TEST_PG_URL");
    if (url.isEmpty())
        throw std::runtime_error("ZAVRO_TEST_PG_URL is not set: run the tests with ./test.sh");
    return url;
}

}  // namespace

QString postgresUrl(const QString& database) {
    QUrl url(clusterUrl());
    url.setPath(QLatin1Char('/') + database);
    return url.toString();
}

ScratchDatabase::ScratchDatabase(BackendKind kind) : kind_(kind) {
    if (kind_ == BackendKind::Sqlite) {
        url_ = QStringLiteral("sqlite:") + folder_.filePath(QStringLiteral("test.db"));
        return;
    }
    static std::atomic<int> counter{0};
    name_ = QStringLiteral("zt_%1_%2").arg(getpid()).arg(++counter);
    db::Connection::open(clusterUrl())->executeNative(QStringLiteral("CREATE DATABASE %1").arg(name_));
    url_ = postgresUrl(name_);
}

ScratchDatabase::~ScratchDatabase() {
    if (kind_ != BackendKind::Postgres)
        return;
    try {
        db::Connection::open(clusterUrl())->executeNative(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
    } catch (const db::DatabaseError& e) {
        std::fprintf(stderr, "could not drop %s: %s\n", qPrintable(name_), qPrintable(e.message()));
    }
}

}  // namespace zavro::test
