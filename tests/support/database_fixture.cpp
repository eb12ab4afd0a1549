/*
 * Gives each database test its own scratch database and connection, and reads query results into
 * rows or a single value that a test can compare.
 */
#include "database_fixture.h"

#include <db/database_error.h>

#include <stdexcept>

namespace zavro::test {

// Becomes part of the test names, where GoogleTest allows only ASCII letters, digits and
// underscores; PrintTo has the readable names.
std::string backendName(const ::testing::TestParamInfo<BackendKind>& info) {
    switch (info.param) {
        case BackendKind::Sqlite:
            return "Sqlite";
        case BackendKind::Postgres:
            return "Postgres";
        case BackendKind::OdbcPostgres:
            return "OdbcPostgres";
        case BackendKind::OdbcSqlite:
            return "OdbcSqlite";
    }
    return "Unknown";
}

void PrintTo(BackendKind kind, std::ostream* out) {
    switch (kind) {
        case BackendKind::Sqlite:
            *out << "SQLite";
            return;
        case BackendKind::Postgres:
            *out << "PostgreSQL";
            return;
        case BackendKind::OdbcPostgres:
            *out << "PostgreSQL through ODBC";
            return;
        case BackendKind::OdbcSqlite:
            *out << "SQLite through ODBC";
            return;
    }
}

std::vector<db::Row> allRows(db::Connection& connection, const QString& sql, const db::Parameters& parameters) {
    const auto source = connection.openRows(sql, parameters);
    std::vector<db::Row> rows;
    // The body is empty because fetch itself adds to rows, up to 500 at a time, until it reports
    // the end.
    while (source->fetch(rows, 500)) {
    }
    return rows;
}

void DatabaseTest::SetUp() {
    scratch_ = std::make_unique<ScratchDatabase>(GetParam());
    connection_ = scratch_->connect();
}

void DatabaseTest::TearDown() {
    // The connection goes first, while its database still exists.
    connection_.reset();
    scratch_.reset();
}

db::Value DatabaseTest::scalar(const QString& sql, const db::Parameters& parameters) {
    const auto result = rows(sql, parameters);
    // An empty result is refused as well as extra rows or columns, so front() below has a value to
    // read.
    if (result.size() != 1 || result.front().size() != 1)
        throw std::runtime_error("expected one value from: " + sql.toStdString());
    return result.front().front();
}

}  // namespace zavro::test
