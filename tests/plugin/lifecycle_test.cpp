/*
 * Follows the module from DBSync through its lists and error dialog to exitModule and
 * unloadModule, checking along the way which objects still exist. exitModule frees the data module
 * and several dialogs, while other objects live until unloadModule, which the fixture calls after
 * each test. Modal windows are handled by a callback registered beforehand, as the call that opens
 * one returns only when it is closed.
 */
#include "module_fixture.h"

#include <modal_driver.h>

#include <plugin/exception_guard.h>
#include <session/helpers.h>

#include <QApplication>
#include <QTimer>
#include <QTest>

using namespace zavro;

namespace {

class LifecycleTest : public test::ModuleTest {};

TEST_P(LifecycleTest, LibExitFreesTheSingletonsItNamesAndUnloadingTheRest) {
    plugin::DBSync(*connection);
    EXPECT_NE(plugin::F_PesquisaGlobal5, nullptr);
    plugin::exitModule();
    // The pointers have different types, so they are cast to const void* to share one list.
    for (const void* freed : {static_cast<const void*>(plugin::F_PesquisaGlobal),
                              static_cast<const void*>(plugin::F_PesquisaGlobal2),
                              static_cast<const void*>(plugin::F_PesquisaGlobal5),
                              static_cast<const void*>(plugin::F_Erro),
                              static_cast<const void*>(plugin::DataModule_Library)})
        EXPECT_EQ(freed, nullptr);
    EXPECT_NE(plugin::F_PesquisaGlobal5Report, nullptr) << "lives until the library unloads";
    EXPECT_TRUE(connection->isAlive()) << "the host's connection stays open";
    // The fixture calls this again in TearDown, so a second unload has to be allowed.
    plugin::unloadModule();
    EXPECT_EQ(plugin::F_PesquisaGlobal5Report, nullptr);
}

TEST_P(LifecycleTest, ListsShownWithoutWaitingStayUntilTheLibraryUnloads) {
    plugin::DBSync(*connection);
    plugin::showParametersList(false);
    // The global pointer follows the newest list, so the first one is kept here to be checked
    // after the second replaces it.
    QDialog* first = plugin::F_ParametrosCompraGado;
    plugin::showParametersList(false);
    EXPECT_NE(plugin::F_ParametrosCompraGado, first) << "each call makes another";
    EXPECT_TRUE(first->isVisible());
    first->close();
    EXPECT_FALSE(first->isVisible());
}

TEST_P(LifecycleTest, AModalListIsShownWhenTheClocksAgree) {
    plugin::DBSync(*connection);
    bool shown = false;
    const auto pending = test::onNextModal([&](QWidget* list) {
        shown = list->objectName() == "F_ParametrosCompraGado";
        list->close();
    });
    plugin::showParametersList(true);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(user.told.isEmpty());
    EXPECT_EQ(plugin::F_ParametrosCompraGado, nullptr) << "freed before returning";
}

TEST_P(LifecycleTest, AServerFourHoursBehindStopsOnlyTheModalList) {
    if (!onPostgres())
        GTEST_SKIP() << "the embedded database's clock is this computer's";
    // The server's session clock four hours behind this computer's.
    const int offset = QDateTime::currentDateTime().offsetFromUtc() / 60 - 4 * 60;
    // The offset is in minutes, and its sign is written apart from the absolute hours and minutes
    // so that -30 gives '-00:30'. On a computer at UTC-3 it is -180 - 240 = -420, sent as
    // '-07:00'.
    connection->executeNative(QStringLiteral("SET TIME ZONE INTERVAL '%1%2:%3' HOUR TO MINUTE")
                                  .arg(offset < 0 ? "-" : "+")
                                  .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                                  .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0')));
    plugin::DBSync(*connection);
    plugin::showParametersList(true);
    EXPECT_EQ(user.told, QStringList{"Data/hora do servidor é muito diferente do computador local."});
    EXPECT_EQ(user.requests.back().kind, ui::DialogKind::Warning) << "the standard warning dialog, with its caption";
    EXPECT_EQ(user.requests.back().caption, ui::Dialogs::captionOf(ui::DialogKind::Warning));
    plugin::showParametersList(false);
    EXPECT_TRUE(plugin::F_ParametrosCompraGado->isVisible());
}

TEST(ServerClock, TheLimitItselfIsAllowed) {
    const QDateTime local(QDate(2026, 12, 15), QTime(12, 0));
    // The limit is three hours, 10,800,000 ms, in either direction and inclusive: exactly that
    // much is accepted and one second more is not.
    const struct {
        qint64 serverAheadMs;
        bool differs;
    } cases[] = {{0, false},
                 {3 * 3600 * 1000, false},
                 {-3 * 3600 * 1000, false},
                 {3 * 3600 * 1000 + 1000, true},
                 {-3 * 3600 * 1000 - 1000, true},
                 {-4 * 3600 * 1000, true}};
    for (const auto& c : cases)
        EXPECT_EQ(plugin::clocksDiffer(local.addMSecs(c.serverAheadMs), local), c.differs) << c.serverAheadMs;
}

// A slot run by the event loop throws, as any handler of a form may.
TEST_P(LifecycleTest, AnErrorThrownByAnEventHandlerReachesTheErrorDialog) {
    plugin::DBSync(*connection);
    QString technical;
    const auto pending = test::onNextModal([&](QWidget*) {
        // Copied while the dialog is open; the click then has to close it, or processEvents()
        // below would not return.
        technical = plugin::F_Erro->sMensagemTecnica;
        plugin::F_Erro->SpeedButton1->click();
    });
    QTimer::singleShot(0, [] { throw db::DatabaseError(db::DatabaseError::Category::Other, "erro no clique"); });
    QApplication::processEvents();
    EXPECT_EQ(technical, "erro no clique");
    // SilentAbort leaves a slot in the same way as the error above but must tell the user nothing.
    QTimer::singleShot(0, [] { throw db::SilentAbort(); });
    QApplication::processEvents();
    EXPECT_TRUE(user.told.isEmpty());
    plugin::exitModule();
}

ZAVRO_ON_EVERY_SUITE_BACKEND(LifecycleTest);

}  // namespace
