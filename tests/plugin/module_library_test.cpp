// The module loaded the way the host loads it: dlopen, the three exports, dlclose.
#include "../framework/suite_fixture.h"

#include <modal_driver.h>

#include <module_library.h>

#include <QApplication>
#include <QProcess>

using namespace zavro;

namespace {

class ModuleLibraryTest : public test::SuiteTest {
protected:
    // Looks among the application's windows by object name, since the host side holds no pointer
    // to a list. Only a visible one counts, so a closed list is not found even if it still exists.
    QWidget* shownList() const {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "F_ParametrosCompraGado" && window->isVisible())
                return window;
        return nullptr;
    }
};

TEST_P(ModuleLibraryTest, TheHostsCallingOrderFromLoadToUnload) {
    connection->execute("INSERT INTO zavro.zavro_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 1)");
    {
        // Lives only to the end of this block, where its destructor unloads the library before the
        // checks that follow.
        host::ModuleLibrary module(host::defaultModulePath());
        module.DBSync(nullptr, connection.get(), nullptr);
        EXPECT_TRUE(test::allRows(*connection, "SELECT name FROM zavro.zavro_session").empty()) << "rows consumed";

        module.Ex_F_ParametrosCompraGado(nullptr, 0);
        EXPECT_NE(shownList(), nullptr) << "shown without waiting";
        shownList()->close();

        bool modalShown = false;
        const auto pending = test::onNextModal([&](QWidget* list) {
            modalShown = list->objectName() == "F_ParametrosCompraGado";
            list->close();
        });
        // The last argument selects waiting: 0 returns with the list on screen, 1 returns once it
        // is closed, so the callback that closes it is registered first.
        module.Ex_F_ParametrosCompraGado(nullptr, 1);
        EXPECT_TRUE(modalShown);
        module.LibExit();
    }
    EXPECT_EQ(shownList(), nullptr) << "unloading freed the lists";
    EXPECT_TRUE(connection->isAlive()) << "the host's connection outlives the module";
    EXPECT_TRUE(user.told.isEmpty());
}

TEST_P(ModuleLibraryTest, LibExitClosesAListStillOnScreenBeforeFreeingWhatItUses) {
    host::ModuleLibrary module(host::defaultModulePath());
    module.DBSync(nullptr, connection.get(), nullptr);
    module.Ex_F_ParametrosCompraGado(nullptr, 0);
    ASSERT_NE(shownList(), nullptr);
    module.LibExit();
    // Checked while the library is still loaded, so it is LibExit and not the unloading that took
    // the list away.
    EXPECT_EQ(shownList(), nullptr) << "no list left on screen over freed search and error dialogs";
}

TEST_P(ModuleLibraryTest, ANullConnectionHandleIsAnErrorOfTheCall) {
    host::ModuleLibrary module(host::defaultModulePath());
    EXPECT_THROW(module.DBSync(nullptr, nullptr, nullptr), std::invalid_argument);
    // No DBSync has succeeded at this point, so LibExit must cope with a module that was never
    // attached.
    module.LibExit();
}

ZAVRO_ON_EVERY_SUITE_BACKEND(ModuleLibraryTest);

TEST(ModuleLibraryExports, OnlyTheThreeEntryPointsAreExported) {
    QProcess nm;
    // The option -D reads the dynamic symbols, --defined-only drops the imported ones and
    // just-symbols prints bare names. Comparing the whole sorted list makes one extra export fail
    // as surely as a missing one.
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral("--format=just-symbols"),
                                    host::defaultModulePath()});
    ASSERT_TRUE(nm.waitForFinished()) << "nm of binutils reads the dynamic symbol table";
    QStringList symbols = QString::fromUtf8(nm.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    symbols.sort();
    EXPECT_EQ(symbols, (QStringList{"DBSync", "Ex_F_ParametrosCompraGado", "LibExit"}));
}

}  // namespace
