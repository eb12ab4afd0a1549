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

// The module's own connection, failing, names neither the URL's password nor the role's.
TEST_P(DataModuleTest, AFailingConnectionNamesNoSecret) {
    const struct {
        const char* url;  // empty: the test's database
        const char* rolePassword;
    } cases[] = {{"postgresql://zavro:s3cret@127.0.0.1:1/x", ""}, {"", "s3cret'"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        qputenv("ZAVRO_ROLE_PASSWORD", c.rolePassword);
        session::TDataModule_Library data;
        data.Params = {"SERVER NAME=" + (*c.url ? QString::fromLatin1(c.url) : scratch.url())};
        try {
            data.Data_Base();
        } catch (const db::DatabaseError& error) {
            EXPECT_FALSE(error.message().contains("s3cret")) << error.message().toStdString();
            EXPECT_FALSE(error.statement().contains("s3cret")) << error.statement().toStdString();
        }
    }
    qunsetenv("ZAVRO_ROLE_PASSWORD");
}

TEST_P(DataModuleTest, SetEmpresaChangesTheSessionCompany) {
    plugin::DBSync(*connection);
    plugin::DataModule_Library->SetEmpresa(4);
    EXPECT_EQ(session::EmpresaSessao(*connection), 4);
}

ZAVRO_ON_EVERY_SUITE_BACKEND(DataModuleTest);

}  // namespace
