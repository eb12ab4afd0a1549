#include "database_fixture.h"

#include <db/database_error.h>

#include <QUrl>
#include <QUrlQuery>

#include <atomic>
#include <stdexcept>
#include <unistd.h>

namespace zavro::test {

std::string backendName(const ::testing::TestParamInfo<BackendKind>& info) {
    return info.param == BackendKind::Sqlite ? "Sqlite" : "Postgres";
}

void PrintTo(BackendKind kind, std::ostream* out) { *out << (kind == BackendKind::Sqlite ? "SQLite" : "PostgreSQL"); }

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
        ADD_FAILURE() << "could not drop " << name_.toStdString() << ": " << e.message().toStdString();
    }
}

std::vector<db::Row> allRows(db::Connection& connection, const QString& sql, const db::Parameters& parameters) {
    const auto source = connection.openRows(sql, parameters);
    std::vector<db::Row> rows;
    while (source->fetch(rows, 500)) {
    }
    return rows;
}

void DatabaseTest::SetUp() {
    scratch_ = std::make_unique<ScratchDatabase>(GetParam());
    connection_ = scratch_->connect();
}

void DatabaseTest::TearDown() {
    connection_.reset();
    scratch_.reset();
}

db::Value DatabaseTest::scalar(const QString& sql, const db::Parameters& parameters) {
    const auto result = rows(sql, parameters);
    if (result.size() != 1 || result.front().size() != 1)
        throw std::runtime_error("expected one value from: " + sql.toStdString());
    return result.front().front();
}

}  // namespace zavro::test
