#include <database_fixture.h>

#include <db/database_error.h>
#include <db/query.h>
#include <ui/keyboard.h>
#include <ui/lookup_edit.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace zavro;

namespace {

TEST(Keyboard, EnterMovesToTheNextControlAndAcrossGridColumns) {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* first = new QLineEdit(&form);
    auto* second = new QLineEdit(&form);
    auto* grid = new QTableView(&form);
    QStandardItemModel model(2, 2);
    grid->setModel(&model);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(grid);
    ui::EnterMovesFocus enter(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(second->hasFocus());
    grid->setCurrentIndex(model.index(0, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), model.index(0, 1));
    QTest::keyClick(grid, Qt::Key_Enter);
    EXPECT_EQ(grid->currentIndex(), model.index(0, 0)) << "after the last column comes the first, in the grid";
}

TEST(Keyboard, EscapeRunsTheFormsExitAction) {
    QWidget form;
    auto* edit = new QLineEdit(&form);
    QAction exit;
    int exits = 0;
    QObject::connect(&exit, &QAction::triggered, [&] { ++exits; });
    ui::closeOnEscape(&form, &exit);
    form.show();
    QApplication::setActiveWindow(&form);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(exits, 1);
}

class LookupEditTest : public test::DatabaseTest {};

TEST_P(LookupEditTest, F3ClicksTheButtonAndTheExitHandlerMayRefuse) {
    db().executeNative("CREATE TABLE \"P\" (\"CODIGO\" NUMERIC)");
    db().execute("INSERT INTO p (codigo) VALUES (1)");
    db::Query query(&db());
    query.setSql("SELECT codigo FROM p");
    query.open();
    QWidget form;
    auto* lookup = new ui::LookupEdit(&form);
    lookup->edit()->bind(&query, "CODIGO");
    QStringList calls;
    lookup->onSearch = [&] {
        calls << "search";
        query.edit();
        query.fieldByName("CODIGO").setValue(42);
    };
    lookup->onExit = [&] {
        calls << "exit";
        if (query.fieldByName("CODIGO").asFloat() == 42) {
            lookup->description()->setText("Quarenta e dois");
            return;
        }
        throw db::SilentAbort();
    };
    form.show();
    QTest::keyClick(lookup->edit(), Qt::Key_F3);
    EXPECT_EQ(calls, (QStringList{"search", "exit"}));
    EXPECT_EQ(lookup->edit()->text(), "42");
    EXPECT_EQ(lookup->description()->text(), "Quarenta e dois");
    query.fieldByName("CODIGO").setValue(7);
    EXPECT_FALSE(lookup->runExit());
    lookup->button()->setEnabled(false);
    QTest::keyClick(lookup->edit(), Qt::Key_F3);
    EXPECT_EQ(calls.count("search"), 1) << "F3 does nothing while the button is disabled";
}

ZAVRO_ON_EVERY_BACKEND(LookupEditTest);

}  // namespace
