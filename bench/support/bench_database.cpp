#include "bench_database.h"

#include <QUrl>

#include <stdexcept>
#include <unistd.h>

namespace zavro::bench {

const char* backendLabel(BackendKind kind) { return kind == BackendKind::Sqlite ? "sqlite" : "postgres"; }

namespace {

QString clusterUrl() {
    const QString url = qEnvironmentVariable("ZAVRO_TEST_PG_URL");
    if (url.isEmpty())
        throw std::runtime_error("ZAVRO_TEST_PG_URL is not set: run the benchmarks with ./bench.sh");
    return url;
}

}  // namespace

BenchDatabase::BenchDatabase(BackendKind kind) : kind_(kind) {
    if (kind_ == BackendKind::Sqlite) {
        url_ = QStringLiteral("sqlite:") + folder_.filePath(QStringLiteral("bench.db"));
    } else {
        name_ = QStringLiteral("zb_%1").arg(getpid());
        db::Connection::open(clusterUrl())->executeNative(QStringLiteral("CREATE DATABASE %1").arg(name_));
        QUrl url(clusterUrl());
        url.setPath(QLatin1Char('/') + name_);
        url_ = url.toString();
    }
    connection_ = db::Connection::open(url_);
}

BenchDatabase::~BenchDatabase() {
    connection_.reset();
    if (kind_ == BackendKind::Postgres)
        db::Connection::open(clusterUrl())->executeNative(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
}

QString BenchDatabase::rawTarget() const {
    return kind_ == BackendKind::Sqlite ? url_.mid(7) : url_;
}

}  // namespace zavro::bench
