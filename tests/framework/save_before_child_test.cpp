// Saving the record before a child row is added to it, without closing the form.
#include "detail_fixture.h"

#include <framework/detail_form.h>

#include <QApplication>

using namespace zavro;

namespace {

// A form that notes each time it turned into change mode after such a save.
class ChildHolder : public test::Cadastro<framework::TF_DetailGrid5> {
public:
    using Cadastro::Cadastro;
    // Stays 0 when the save fails and reaches 1 after one successful save, so it also shows a hook
    // called twice.
    int storedTurns = 0;

protected:
    void storedWhileOpen() override { ++storedTurns; }
};

// The tests count on a list that starts with one stored record, code 1 and name "Primeiro".
class SaveBeforeChildTest : public test::CadastroTest {};

// The save in the middle of the visit inserts the record and leaves the query in the Edit state.
// The later click on B_Grava therefore updates that same row: the names end as "Primeiro" and
// "Mudado", with no third row.
TEST_P(SaveBeforeChildTest, ANewRecordIsStoredAndGoesOnInChangeMode) {
    ChildHolder detail(connection.get());
    detail.bindTo(list);
    bool saved = false;
    db::Query::State after{};
    const auto pending = test::onNextModal([&](QWidget* shown) {
        QApplication::setActiveWindow(shown);
        typeInto(detail.codigo, "2");
        typeInto(detail.nome, "Segundo");  // still being typed
        saved = detail.saveRecordBeforeChild();
        // Read during the visit, because closing the form may change the state.
        after = list.state();
        EXPECT_EQ(names(), (QStringList{"Primeiro", "Segundo"})) << "stored before the child row";
        typeInto(detail.nome, "Mudado");
        click(shown, "B_Grava");
    });
    detail.NovoRegistro(list);
    EXPECT_TRUE(saved);
    EXPECT_EQ(after, db::Query::State::Edit);
    EXPECT_EQ(detail.storedTurns, 1);
    EXPECT_EQ(names(), (QStringList{"Primeiro", "Mudado"})) << "the later save changes the stored record";
}

TEST_P(SaveBeforeChildTest, AFailedSaveAddsNoChildAndKeepsTheNewRecord) {
    ChildHolder detail(connection.get());
    detail.bindTo(list);
    // Starts as true so that the test also fails if the callback does not run.
    bool saved = true;
    db::Query::State after{};
    const auto pending = test::onNextModal([&](QWidget* shown) {
        QApplication::setActiveWindow(shown);
        // Code 1 is taken, so the database refuses the insert and the save returns false.
        typeInto(detail.codigo, "1");  // the code of the stored record
        typeInto(detail.nome, "Repetido");
        saved = detail.saveRecordBeforeChild();
        after = list.state();
        // Set before leaving, so that a question about the unsaved record is answered with No and
        // nothing is stored.
        user.answer = ui::DialogButton::No;
        click(shown, "B_Sair");
    });
    detail.NovoRegistro(list);
    EXPECT_FALSE(saved);
    EXPECT_EQ(after, db::Query::State::Edit) << "the record stays on the form, as after a failed save";
    EXPECT_EQ(detail.storedTurns, 0);
    EXPECT_EQ(names(), QStringList{"Primeiro"});
}

TEST_P(SaveBeforeChildTest, AVisitThatMayNotChangeWritesNothing) {
    // Forbids updates alone; inserting and deleting stay allowed.
    forbid(0, 1, 0);
    ChildHolder detail(connection.get());
    detail.bindTo(list);
    // Created before the form opens, as the opening is what makes it read-only. Its parent widget
    // owns it.
    auto* lines = new ui::GridTableView(detail.grid->parentWidget());  // a grid-pack view, ticked cells written at once
    bool saved = true;
    bool mayWrite = true;
    bool linesReadOnly = false;
    const auto pending = test::onNextModal([&](QWidget* shown) {
        linesReadOnly = lines->isReadOnly();
        // Sets the field on the query directly, past the form's controls, so there is a real
        // change that the save must decline to write.
        list.fieldByName("NOME").setValue("Mudado");
        mayWrite = detail.mayWrite();
        saved = detail.saveRecordBeforeChild();
        click(shown, "B_Sair");
    });
    detail.AlteraRegistro(list);
    EXPECT_FALSE(mayWrite);
    EXPECT_TRUE(linesReadOnly);
    EXPECT_FALSE(saved);
    EXPECT_EQ(names(), QStringList{"Primeiro"});
}

TEST_P(SaveBeforeChildTest, InsertInAGridOfTheFormAddsThroughTheFormNotANewRecord) {
    ChildHolder detail(connection.get());
    detail.bindTo(list);
    int added = 0;
    // Asks the form to store its record first and counts a child if that worked, the order a real
    // child row needs.
    detail.grid->onAddRow = [&] {
        if (detail.saveRecordBeforeChild())
            ++added;
    };
    const auto pending = test::onNextModal([&](QWidget* shown) {
        QApplication::setActiveWindow(shown);
        typeInto(detail.codigo, "2");
        typeInto(detail.nome, "Segundo");
        detail.grid->setFocus();
        // The key goes to the focused grid and reaches onAddRow. The record is stored on that
        // path, so "Segundo" remains even though leaving is answered with No.
        QTest::keyClick(detail.grid, Qt::Key_Insert);
        user.answer = ui::DialogButton::No;
        click(shown, "B_Sair");
    });
    detail.NovoRegistro(list);
    EXPECT_EQ(added, 1) << "the grid's add, not the form's \"&Novo\"";
    EXPECT_EQ(names(), (QStringList{"Primeiro", "Segundo"}));
}

ZAVRO_ON_EVERY_SUITE_BACKEND(SaveBeforeChildTest);

}  // namespace
