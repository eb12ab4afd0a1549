/*
 * Sends simulated keys and clicks to small forms and checks where the focus goes, which handlers
 * run and what text ends up in the edits. The lookup tests record handler calls in string lists,
 * so the order and number of runs are checked as well as the outcome. The test on a bound query
 * uses a real table through the database fixture; the others work on widgets alone. Forms are
 * shown first, and activated where a test depends on which control has the focus.
 */
#include <database_fixture.h>

#include <db/database_error.h>
#include <db/query.h>
#include <ui/keyboard.h>
#include <ui/lookup_link.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QHBoxLayout>
#include <QLabel>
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
    // From here the keys go straight to the grid: (0,0) moves to (0,1), and from that last column
    // Enter wraps to (0,0) and not down to (1,0). Return and the keypad's Enter are separate Qt
    // keys, so both are pressed.
    grid->setCurrentIndex(model.index(0, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), model.index(0, 1));
    QTest::keyClick(grid, Qt::Key_Enter);
    EXPECT_EQ(grid->currentIndex(), model.index(0, 0)) << "after the last column comes the first, in the grid";

    // An open cell editor is a child line edit with its own focus, so Enter has three things to
    // do: write the text, give the focus back to the grid and move to the next column.
    grid->edit(model.index(0, 0));
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(cell, nullptr);
    cell->setText(QStringLiteral("typed"));
    QTest::keyClick(cell, Qt::Key_Return);
    EXPECT_EQ(model.item(0, 0)->text(), "typed") << "the cell's text is written";
    EXPECT_TRUE(grid->hasFocus()) << "Enter in a cell stays in the grid";
    EXPECT_EQ(grid->currentIndex(), model.index(0, 1));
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
    // Declared after the query, so the form and the edit bound to it are destroyed first.
    QWidget form;
    auto* layout = new QHBoxLayout(&form);
    auto* edit = new ui::DBEdit;
    auto* button = new ui::SpeedButton;
    auto* description = new QLabel;
    layout->addWidget(edit);
    layout->addWidget(button);
    layout->addWidget(description);
    edit->bind(&query, "CODIGO");
    auto* lookup = new ui::LookupLink(edit, button);
    QStringList calls;
    bool chooses = true;
    lookup->onSearch = [&] {
        calls << "search";
        if (!chooses)
            return false;
        // The query stays in edit state after this, as nothing in the test posts or cancels it;
        // the later setValue(7) relies on that.
        query.edit();
        query.fieldByName("CODIGO").setValue(42);
        return true;
    };
    // Accepts 42 alone and refuses other codes by throwing SilentAbort, which runExit() turns into
    // false instead of letting it out.
    lookup->onExit = [&] {
        calls << "exit";
        if (query.fieldByName("CODIGO").asFloat() == 42) {
            description->setText("Quarenta e dois");
            return;
        }
        throw db::SilentAbort();
    };
    form.show();
    QTest::keyClick(edit, Qt::Key_F3);
    EXPECT_EQ(calls, (QStringList{"search", "exit"}));
    EXPECT_EQ(edit->text(), "42");
    EXPECT_EQ(description->text(), "Quarenta e dois");
    EXPECT_EQ(ui::LookupLink::of(edit), lookup);
    chooses = false;
    button->click();
    EXPECT_EQ(calls, (QStringList{"search", "exit", "search"})) << "a cancelled search runs no exit handler";
    query.fieldByName("CODIGO").setValue(7);
    EXPECT_FALSE(lookup->runExit());
    button->setEnabled(false);
    QTest::keyClick(edit, Qt::Key_F3);
    EXPECT_EQ(calls.count("search"), 2) << "F3 does nothing while the button is disabled";
    auto* always = new ui::LookupLink(new ui::DBEdit(&form), new ui::SpeedButton(&form), ui::LookupLink::F3::Always);
    always->button()->setEnabled(false);
    always->onSearch = [&] {
        calls << "always";
        return false;
    };
    QTest::keyClick(always->edit(), Qt::Key_F3);
    EXPECT_EQ(calls.count("always"), 1) << "this edit searches whatever the button's state";
}

ZAVRO_ON_EVERY_BACKEND(LookupEditTest);

// Two lookup edits side by side, each refusing any code but its own, telling the user.
struct TwoLookups {
    QWidget form;
    ui::DBEdit* first = new ui::DBEdit;
    ui::DBEdit* second = new ui::DBEdit;
    ui::LookupLink* firstLink;
    ui::LookupLink* secondLink;
    QStringList runs;
    QStringList told;
    // Read at every run of an exit handler, so a test can switch it on after construction. The
    // refusal depends on this flag alone, not on the code in the edit.
    bool refuse = false;

    TwoLookups() {
        auto* layout = new QHBoxLayout(&form);
        layout->addWidget(first);
        layout->addWidget(second);
        auto* firstButton = new ui::SpeedButton;
        auto* secondButton = new ui::SpeedButton;
        layout->addWidget(firstButton);
        layout->addWidget(secondButton);
        firstLink = new ui::LookupLink(first, firstButton);
        secondLink = new ui::LookupLink(second, secondButton, ui::LookupLink::F3::RunsExit);
        // The name is captured by value because the loop variable is gone when the handler runs;
        // the struct is captured by pointer, so it has to stay where it was built.
        for (auto [link, name] : {std::pair{firstLink, QString("first")}, std::pair{secondLink, QString("second")}})
            link->onExit = [this, name] {
                runs << name;
                if (!refuse)
                    return;
                {
                    // A message box takes the focus to another window while it is open.
                    QWidget box;
                    box.setWindowFlag(Qt::Window);
                    box.show();
                    QApplication::setActiveWindow(&box);
                    told << name;
                }
                // Closed, it gives the focus back to the form, where the other edit has it.
                QApplication::setActiveWindow(&form);
                throw db::SilentAbort();
            };
        form.show();
        QApplication::setActiveWindow(&form);
    }
};

TEST(LookupLeaveTest, EveryLeaveRunsTheExitHandlerOnceTypedOrNot) {
    TwoLookups lookups;
    lookups.first->setFocus();
    QTest::keyClick(lookups.first, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(lookups.runs, QStringList{"first"}) << "left without typing";
    QTest::keyClicks(lookups.second, "12");
    lookups.first->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(lookups.runs, (QStringList{"first", "second"}));
}

TEST(LookupLeaveTest, ARefusingHandlerTellsOnceAndKeepsTheFocusWithoutALoop) {
    TwoLookups lookups;
    lookups.refuse = true;
    lookups.first->setFocus();
    QTest::keyClick(lookups.first, Qt::Key_Tab);
    // Several rounds give a loop the time to show: if taking the focus back counted as leaving the
    // second edit, its handler would refuse too and the names would pile up in runs.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(lookups.told, QStringList{"first"});
    EXPECT_EQ(lookups.runs, QStringList{"first"}) << "the edit that lost the focus back runs nothing";
    // The form's own focusWidget() names the control that has or would get the focus in that
    // window, so the check does not depend on the window being active.
    EXPECT_EQ(lookups.form.focusWidget(), lookups.first);
}

TEST(LookupLeaveTest, F3CanRunTheExitHandlerInsteadOfASearch) {
    TwoLookups lookups;
    bool searched = false;
    // The search would succeed, and a successful search also runs the exit handler, so runs alone
    // could not tell the two apart; the flag does.
    lookups.secondLink->onSearch = [&] { return searched = true; };
    lookups.second->setFocus();
    QTest::keyClick(lookups.second, Qt::Key_F3);
    EXPECT_EQ(lookups.runs, QStringList{"second"});
    EXPECT_FALSE(searched);
}

}  // namespace

namespace {

TEST(EditInput, UpperCaseAndAFullStopTypedAsAComma) {
    QWidget form;
    auto* upper = new ui::Edit(&form);
    auto* comma = new ui::Edit(&form);
    upper->setUpperCase(true);
    comma->setFullStopAsComma(true);
    form.show();
    upper->setFocus();
    QTest::keyClicks(upper, "sao paulo");
    EXPECT_EQ(upper->text(), "SAO PAULO");
    // With the caret at position 0 the new letter must go in front; a conversion that rewrote the
    // text and left the caret at the end would give "SAO PAULOX".
    QTest::keyClick(upper, Qt::Key_Home);
    QTest::keyClicks(upper, "x");
    EXPECT_EQ(upper->text(), "XSAO PAULO") << "typed where the caret stands";
    comma->setFocus();
    QTest::keyClicks(comma, "12.5");
    EXPECT_EQ(comma->text(), "12,5");
}

}  // namespace
