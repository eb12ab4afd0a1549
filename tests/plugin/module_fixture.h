#pragma once

#include "../framework/suite_fixture.h"

#include <db/database_error.h>
#include <plugin/module_application.h>

namespace zavro::test {

// The module started inside the test's application, attached to the suite
// database of the back-end; everything it made is freed afterwards.
class ModuleTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        plugin::startUp();
    }
    void TearDown() override { plugin::unloadModule(); }
    // Writes hand-over rows as the host does: NAME (without the marker), value, order.
    void handOver(const std::vector<std::tuple<QString, QString, int>>& rows) {
        for (const auto& [name, value, order] : rows)
            connection->execute("INSERT INTO zavro.zavro_session (name, c_value, n_value) VALUES (:n, :c, :o)",
                                {{"n", name}, {"c", value}, {"o", order}});
    }
    db::Connection& moduleDatabase() { return plugin::DataModule_Library->Data_Base(); }
    bool onPostgres() const { return GetParam() == BackendKind::Postgres; }
};

}  // namespace zavro::test
