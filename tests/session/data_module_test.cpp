#include "../plugin/module_fixture.h"

#include <session/helpers.h>

using namespace zavro;

namespace {

class DataModuleTest : public test::ModuleTest {};

TEST_P(DataModuleTest, AnOwnConnectionSetsTheDefaultCompany) {
    const struct {
        const char* line;
        int company;
    } cases[] = {{"DEFAULT COMPANY=2", 2}, {"DEFAULT COMPANY=x", 1}, {nullptr, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "missing");
        session::TDataModule_Library data;
        data.Params = {"SERVER NAME=" + scratch.url()};
        if (c.line)
            data.Params << c.line;
        EXPECT_EQ(session::EmpresaSessao(data.Data_Base()), c.company);
    }
}

TEST_P(DataModuleTest, WithoutADatabaseSettingTheFirstQuerySaysWhatIsMissing) {
    session::TDataModule_Library data;
    data.Params = {"SERVER NAME="};
    try {
        data.Data_Base();
        ADD_FAILURE() << "connected without a database";
    } catch (const db::DatabaseError& error) {
        EXPECT_TRUE(error.message().contains("ZAVRO_DATABASE_URL")) << error.message().toStdString();
    }
}

TEST_P(DataModuleTest, SetEmpresaChangesTheSessionCompany) {
    plugin::DBSync(*connection);
    plugin::DataModule_Library->SetEmpresa(4);
    EXPECT_EQ(session::EmpresaSessao(*connection), 4);
}

ZAVRO_ON_EVERY_SUITE_BACKEND(DataModuleTest);

}  // namespace
