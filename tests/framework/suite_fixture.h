/*
 * Gives a test its own scratch database of one back-end, filled with the suite's tables, and a
 * macro that runs a suite of such tests on Sqlite and on Postgres. The connection is null until
 * SetUp has run, so a derived fixture calls this SetUp before its own statements.
 */
#pragma once

#include <database_fixture.h>
#include <recorded_dialogs.h>

#include <suite_db/suite_database.h>
#include <suite_db/suite_routines.h>

namespace zavro::test {

// A test on the suite's database with its demo data, once per back-end.
class SuiteTest : public ::testing::TestWithParam<BackendKind> {
protected:
    void SetUp() override {
        connection = suite::openSuiteConnection(scratch.url());
        suite::createSuiteDatabase(*connection);
    }
    // What the session's user may not do (1 = forbidden).
    void forbid(int insert, int update, int remove) {
        // Earlier rows go first, so the latest call alone decides. USER makes the new row apply to
        // the user of this connection.
        connection->execute("DELETE FROM zavro.usuario_permissao");
        connection->execute("INSERT INTO zavro.usuario_permissao (usuario, no_insert, no_update, no_delete) "
                            "SELECT USER, :i, :u, :d FROM dual",
                            {{"i", insert}, {"u", update}, {"d", remove}});
    }
    // Declared before the connection, so that the connection is closed before the scratch database
    // goes away.
    ScratchDatabase scratch{GetParam()};
    std::unique_ptr<db::Connection> connection;
    RecordedDialogs user;
};

}  // namespace zavro::test

// The names start with :: so that the macro works from any namespace.
#define ZAVRO_ON_EVERY_SUITE_BACKEND(Suite)                                                                \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite,                                                             \
                             ::testing::Values(::zavro::test::BackendKind::Sqlite,                        \
                                               ::zavro::test::BackendKind::Postgres),                     \
                             ::zavro::test::backendName)
