#include "database_fixture.h"

#include <db/database_error.h>

#include <stdexcept>

namespace zavro::test {

std::string backendName(const ::testing::TestParamInfo<BackendKind>& info) {
    return info.param == BackendKind::Sqlite ? "Sqlite" : "Postgres";
}

void PrintTo(BackendKind kind, std::ostream* out) { *out << (kind == BackendKind::Sqlite ? "SQLite" : "PostgreSQL"); }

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
