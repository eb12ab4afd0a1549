/*
 * Writes session rows as the host would, calls DBSync and checks what the module took from them.
 * Marked rows become NAME=value entries in the order of their number, set the active language and
 * are deleted; unmarked rows stay. The module works on the host's own connection, so session state
 * set before the call is still there afterwards.
 */
#include "module_fixture.h"

#include <session/helpers.h>

using namespace zavro;

namespace {

class HandOverTest : public test::ModuleTest {
protected:
    QStringList params() const { return plugin::DataModule_Library->Params; }
    int language() const { return plugin::DataModule_Library->siLangDispatcher_Main.activeLanguage(); }
};

TEST_P(HandOverTest, TheRowsBecomeTheParameterListAndAreConsumed) {
    handOver({{"*BDE*LANGUAGE", "3", 1}, {"*BDE*DEFAULT COMPANY", "2", 2}, {"*BDE*USER NAME", "gado", 3},
              {"OTHER", "kept", 4}});
    plugin::DBSync(*connection);
    EXPECT_EQ(params(), (QStringList{"LANGUAGE=3", "DEFAULT COMPANY=2", "USER NAME=gado"}));
    EXPECT_EQ(language(), 3);
    EXPECT_EQ(test::allRows(*connection, "SELECT name FROM zavro.zavro_session").size(), 1u) << "only the marked rows go";
    EXPECT_TRUE(plugin::DataModule_Library->isConnected());
}

TEST_P(HandOverTest, EdgeCasesOfTheRows) {
    const struct {
        const char* name;
        std::vector<std::tuple<QString, QString, int>> rows;
        QStringList params;
        int language;
        const char* lookup;
        const char* found;
    } cases[] = {
        {"no rows", {}, {}, 1, "LANGUAGE", ""},
        {"a language that is no number", {{"*BDE*LANGUAGE", "", 1}}, {"LANGUAGE="}, 1, "LANGUAGE", ""},
        {"the same name twice: the first read wins",
         {{"*BDE*LANGUAGE", "3", 2}, {"*BDE*LANGUAGE", "2", 1}},
         {"LANGUAGE=2", "LANGUAGE=3"},
         2,
         "LANGUAGE",
         "2"},
        {"the marker twice in a name", {{"*BDE*SERVER*BDE* NAME", "x", 1}}, {"SERVER NAME=x"}, 1, "SERVER NAME", "x"},
    };
    // The cases share one connection and one module, so each DBSync also has to replace the list
    // left by the case before. For the repeated name, order 1 carries "2" and comes first though
    // it was inserted second, so both the language and param() give 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        handOver(c.rows);
        plugin::DBSync(*connection);
        EXPECT_EQ(params(), c.params);
        EXPECT_EQ(language(), c.language);
        EXPECT_EQ(plugin::DataModule_Library->param(c.lookup), QString::fromUtf8(c.found));
    }
}

TEST_P(HandOverTest, ASecondCallWithoutRowsEmptiesTheListAndReturnsToPortuguese) {
    handOver({{"*BDE*LANGUAGE", "2", 1}});
    plugin::DBSync(*connection);
    EXPECT_EQ(language(), 2);
    plugin::DBSync(*connection);
    EXPECT_TRUE(params().isEmpty());
    EXPECT_EQ(language(), 1);
    EXPECT_TRUE(connection->isAlive()) << "attaching and detaching never closes the host's connection";
}

TEST_P(HandOverTest, AnAttachedConnectionRunsNoneOfTheAfterConnectStatements) {
    connection->execute("BEGIN ZAVRO.PKG_ZAVRO.SET_EMPRESA(3); END;");
    handOver({{"*BDE*DEFAULT COMPANY", "2", 1}});
    plugin::DBSync(*connection);
    // The handed-over company is 2, yet the session still answers 3, so attaching has not
    // overwritten what the host set.
    EXPECT_EQ(session::EmpresaSessao(moduleDatabase()), 3);
}

ZAVRO_ON_EVERY_SUITE_BACKEND(HandOverTest);

}  // namespace
