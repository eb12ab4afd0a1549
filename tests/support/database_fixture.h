#pragma once

#include "qt_printers.h"
#include "scratch_database.h"

#include <db/connection.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zavro::test {

std::string backendName(const ::testing::TestParamInfo<BackendKind>& info);
void PrintTo(BackendKind kind, std::ostream* out);

// Every row of a statement.
std::vector<db::Row> allRows(db::Connection& connection, const QString& sql, const db::Parameters& parameters = {});

// A test run once per back-end (see the macros below), each with an empty database.
class DatabaseTest : public ::testing::TestWithParam<BackendKind> {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Connection& db() { return *connection_; }
    const ScratchDatabase& scratch() const { return *scratch_; }
    std::vector<db::Row> rows(const QString& sql, const db::Parameters& parameters = {}) {
        return allRows(db(), sql, parameters);
    }
    // The one value of a one-row, one-column result.
    db::Value scalar(const QString& sql, const db::Parameters& parameters = {});
    // The database is a PostgreSQL one, natively or through ODBC.
    bool onPostgres() const { return GetParam() == BackendKind::Postgres || GetParam() == BackendKind::OdbcPostgres; }
    bool onOdbc() const { return GetParam() == BackendKind::OdbcPostgres || GetParam() == BackendKind::OdbcSqlite; }

private:
    std::unique_ptr<ScratchDatabase> scratch_;
    std::unique_ptr<db::Connection> connection_;
};

}  // namespace zavro::test

#define ZAVRO_ON_EVERY_BACKEND(Suite)                                                                      \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite,                                                             \
                             ::testing::Values(::zavro::test::BackendKind::Sqlite,                        \
                                               ::zavro::test::BackendKind::Postgres),                     \
                             ::zavro::test::backendName)

// The data-access layer's own tests run through ODBC as well.
#define ZAVRO_ON_EVERY_DB_BACKEND(Suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite,                                                             \
                             ::testing::Values(::zavro::test::BackendKind::Sqlite,                        \
                                               ::zavro::test::BackendKind::Postgres,                      \
                                               ::zavro::test::BackendKind::OdbcPostgres,                  \
                                               ::zavro::test::BackendKind::OdbcSqlite),                   \
                             ::zavro::test::backendName)
