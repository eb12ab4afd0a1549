/*
 * Exercises ui::Grid and ui::CxGrid, which wraps such a grid as view() and adds a footer, against
 * a three-row table. Column descriptions say what is shown and what may be edited, a dataset model
 * turns cells into field values, and the grid and the query keep the same current record. Keys,
 * title clicks and cell buttons are handed to callbacks that the form supplies. The query caches
 * its updates, so posted rows stay pending. Tests that depend on keyboard focus or shortcuts show
 * and activate their window first.
 */
#include <database_fixture.h>

#include <db/database_error.h>
#include <db/query.h>
#include <ui/dialogs.h>
#include <ui/grid_view.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

using namespace zavro;

namespace {

class GridViewTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db().executeNative("CREATE TABLE \"G\" (\"ID\" NUMERIC NOT NULL PRIMARY KEY, \"NOME\" VARCHAR(30), "
                           "\"SEL\" VARCHAR(1), \"VALOR\" NUMERIC)");
        db().execute("INSERT INTO g (id, nome, sel, valor) VALUES (1, 'Açougue Central', '1', 1500.5)");
        db().execute("INSERT INTO g (id, nome, sel, valor) VALUES (2, 'Frigorífico Sul', '0', NULL)");
        db().execute("INSERT INTO g (id, nome, sel, valor) VALUES (3, 'Casa de Carnes', '0', 20)");
        query.setConnection(&db());
        query.cachedUpdates = true;
        query.setSql("SELECT id, nome, sel, valor FROM g ORDER BY id");
        query.open();
        query.fieldByName("VALOR").displayFormat = "#,##0.00";
    }
    // Model columns follow this list and not the SELECT: 0 is SEL, 1 NOME, 2 VALOR and 3 the
    // hidden ID. The tests use these numbers throughout. Only the tick is made writable here;
    // tests that type into another column change their own copy.
    std::vector<ui::GridColumn> columns() const {
        ui::GridColumn tick{.name = "grdSel", .fieldName = "SEL", .caption = "", .width = 24};
        tick.checkBox = true;
        tick.readOnly = false;
        return {tick,
                {.name = "grdNome", .fieldName = "NOME", .caption = "Nome", .width = 180,
                 .headerAlignment = Qt::AlignCenter},
                {.name = "grdValor", .fieldName = "VALOR", .caption = "Valor", .width = 90},
                {.name = "grdId", .fieldName = "ID", .caption = "Código", .visible = false}};
    }
    db::Query query;
};

TEST_P(GridViewTest, ColumnsShowTheirCaptionsWidthsFormatsAndTicks) {
    ui::CxGrid grid;
    grid.view()->setColumns(columns());
    grid.view()->setDataset(&query);
    QAbstractItemModel* model = grid.view()->model();
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Nome");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    EXPECT_EQ(grid.view()->columnWidth(1), 180);
    EXPECT_TRUE(grid.view()->isColumnHidden(3));
    // 1500.5 goes through the field's display format. The NULL in the next row gives an empty text
    // and not a zero.
    EXPECT_EQ(model->index(0, 2).data().toString(), "1.500,50");
    EXPECT_EQ(model->index(1, 2).data().toString(), "");
    EXPECT_EQ(model->index(0, 0).data(Qt::CheckStateRole), Qt::Checked);
    EXPECT_EQ(model->index(1, 0).data(Qt::CheckStateRole), Qt::Unchecked);
    EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable) << "only the tick column is editable";
}

TEST_P(GridViewTest, TickingACellWritesOneOrZeroAndMayPostTheRowAtOnce) {
    ui::Grid grid;
    grid.setColumns(columns());
    grid.setDataset(&query);
    // With this set, a cell change is posted straight away. Left unset, the row stays in Edit
    // until somebody posts or cancels it, which other tests here rely on.
    grid.datasetModel()->postsCellChanges = true;
    QAbstractItemModel* model = grid.model();
    // The query stands on row 0 after opening. Ticking a cell in row 1 therefore first makes that
    // row current, then writes the field and posts.
    ASSERT_TRUE(model->setData(model->index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(query.recNo(), 1);
    EXPECT_EQ(query.state(), db::Query::State::Browse);
    EXPECT_EQ(query.fieldByName("SEL").asString(), "1");
    EXPECT_EQ(model->index(1, 0).data(Qt::CheckStateRole), Qt::Checked);
    // The post has gone only as far as the query's cache, since cachedUpdates is on.
    EXPECT_TRUE(query.updatesPending());
}

TEST_P(GridViewTest, TheSelectedRowAndTheDatasetsCurrentRecordFollowEachOther) {
    ui::Grid grid;
    grid.setDataset(&query);
    // Checked in both directions: first the query moves and the grid follows, then the grid's cell
    // changes and the query follows.
    query.moveTo(2);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    grid.setCurrentIndex(grid.model()->index(0, 1));
    EXPECT_EQ(query.recNo(), 0);
}

TEST_P(GridViewTest, ADropDownStoresTheValueAndShowsItsText) {
    ui::Grid grid;
    // Texts and stored values pair by position: "1" shows as "Alíquota" and "0" as "Valor". Rows 0
    // and 1 hold "1" and "0", so both entries are seen.
    grid.setColumns({{.name = "SEL", .fieldName = "SEL", .caption = "Tipo", .readOnly = false,
                      .pickList = {"Alíquota", "Valor"}, .pickValues = {"1", "0"}}});
    grid.setDataset(&query);
    grid.show();
    QAbstractItemModel* model = grid.model();
    EXPECT_EQ(model->index(0, 0).data().toString(), "Alíquota");
    EXPECT_EQ(model->index(1, 0).data().toString(), "Valor");
    grid.setCurrentIndex(model->index(1, 0));
    grid.edit(model->index(1, 0));
    auto* list = grid.findChild<QComboBox*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentText(), "Valor") << "the stored value's entry is chosen";
    list->setCurrentIndex(0);
    // Hands the choice to the model directly, as closing the editor would. Entry 0 stands for the
    // stored value "1", and that is what the field must hold, not the text shown.
    grid.itemDelegate()->setModelData(list, model, model->index(1, 0));
    EXPECT_EQ(query.fieldByName("SEL").asString(), "1");
    grid.setColumnCaption("SEL", "Tipo de Taxa");
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Tipo de Taxa");
}

TEST_P(GridViewTest, AddingAndDeletingRowsFromTheGridGoToTheForm) {
    ui::Grid grid;
    grid.setDataset(&query);
    QStringList asked;
    grid.onAddRow = [&] { asked << "add"; };
    grid.onDeleteRow = [&] { asked << "delete"; };
    grid.show();
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(1, 0));
    // The first Down goes from row 1 to row 2, the last one. The next has no row to go to and asks
    // for a new one, as Insert does, which makes two "add" before the "delete".
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(query.recNo(), 2) << "Down moves on while there is a row below";
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Insert);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    // The same keys are pressed again with the grid read-only; the list of requests must not grow.
    grid.setReadOnly(true);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Insert);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(asked, (QStringList{"add", "add", "delete"})) << "a read-only grid adds and deletes nothing";
    EXPECT_EQ(query.state(), db::Query::State::Browse) << "the grid itself inserts nothing";
}

TEST_P(GridViewTest, SeveralRowsAreSelectedWithShiftAndCtrlAndCounted) {
    ui::Grid grid;
    grid.setDataset(&query);
    grid.show();
    // Clicks the middle of the cell in column 1 of the given row, through the viewport, because
    // that is where an item view receives its mouse events.
    const auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, grid.visualRect(grid.model()->index(row, 1)).center());
    };
    click(0, Qt::NoModifier);
    click(2, Qt::ShiftModifier);
    EXPECT_EQ(grid.selectedRowCount(), 1) << "one row at a time until asked";
    // From here the selection grows: row 0 and Shift on row 1 give two, Ctrl on row 2 gives three,
    // and Ctrl on row 0 takes one away again.
    grid.setMultiSelect(true);
    click(0, Qt::NoModifier);
    click(1, Qt::ShiftModifier);
    EXPECT_EQ(grid.selectedRowCount(), 2);
    click(2, Qt::ControlModifier);
    EXPECT_EQ(grid.selectedRowCount(), 3);
    EXPECT_EQ(query.recNo(), 2) << "the current record follows the last click";
    click(0, Qt::ControlModifier);
    EXPECT_EQ(grid.selectedRowCount(), 2) << "Ctrl takes a row out again";
}

TEST_P(GridViewTest, ARecordBeingInsertedOrEditedShowsInItsRowBeforeItIsPosted) {
    ui::Grid grid;
    std::vector<ui::GridColumn> typed = columns();
    typed[1].readOnly = false;
    grid.setColumns(typed);
    grid.setDataset(&query);
    QAbstractItemModel* model = grid.model();
    query.moveTo(1);
    // The new record takes the place of row 1 and pushes the old one to row 2, so there are four
    // rows before anything is posted.
    query.insert();
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(grid.currentIndex().row(), 1) << "the new row is the current one";
    // Typing goes into the record being inserted and leaves it unposted, so the cancel below can
    // still drop it whole.
    ASSERT_TRUE(model->setData(model->index(1, 1), "Novo", Qt::EditRole));
    EXPECT_EQ(model->index(1, 1).data().toString(), "Novo");
    EXPECT_EQ(model->index(2, 1).data().toString(), "Frigorífico Sul") << "the rows after it move down";
    // Cancelling takes the extra row out and puts both the query and the grid back on the record
    // that was current before the insert.
    query.cancel();
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->index(1, 1).data().toString(), "Frigorífico Sul");
    EXPECT_EQ(query.recNo(), 1);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    query.insert();
    query.fieldByName("ID").setValue(9);
    query.fieldByName("NOME").setValue(QString("Posta"));
    query.post();
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->index(1, 1).data().toString(), "Posta");
    query.moveTo(0);
    query.edit();
    query.fieldByName("NOME").setValue(QString("Editada"));
    EXPECT_EQ(model->index(0, 1).data().toString(), "Editada") << "an edited row shows its buffer";
}

TEST_P(GridViewTest, CellColoursComeFromTheFormsRule) {
    ui::Grid grid;
    grid.setColumns(columns());
    grid.setDataset(&query);
    // loadedRow() is indexed in the order of the SELECT, where 2 is SEL; in the grid's columns
    // that number would be VALOR. An invalid QColor means no colour of its own, so a ticked row
    // returns nothing for the foreground role.
    grid.datasetModel()->cellColours = [this](int row, int) {
        const bool off = query.loadedRow(row)[2].toString() != "1";
        return ui::CellColours{{}, off ? QColor(Qt::red) : QColor()};
    };
    EXPECT_FALSE(grid.model()->index(0, 1).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(grid.model()->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
}

TEST_P(GridViewTest, TheFooterCountsTheColumnsValuesThroughItsFormat) {
    ui::CxGrid grid;
    grid.view()->setColumns(columns());
    grid.view()->setDataset(&query);
    grid.setFooterCount("grdValor", "Total:,0");
    EXPECT_EQ(grid.footerText(), "Total:2") << "the NULL value is not counted";
    // The appended row has a value and no name. It raises the count from 2 to 3 because only the
    // counted column matters.
    query.append();
    query.fieldByName("ID").setValue(4);
    query.fieldByName("VALOR").setValue(7);
    query.post();
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.footerText(), "Total:3");
}

TEST_P(GridViewTest, ATitleClickGoesToTheFormWhichSetsTheSortMark) {
    ui::CxGrid grid;
    grid.view()->setColumns(columns());
    grid.view()->setDataset(&query);
    grid.resize(500, 200);
    grid.show();
    QList<int> clicked;
    // The grid only reports the click; the order is chosen here. A column with no mark gives an
    // empty optional, which never equals AscendingOrder, so the first click sets ascending and the
    // second descending.
    grid.view()->onTitleClick = [&](int column) {
        clicked << column;
        const bool ascending = grid.view()->sortMark(column) == Qt::AscendingOrder;
        grid.view()->setSortMark(column, ascending ? Qt::DescendingOrder : Qt::AscendingOrder);
    };
    QHeaderView* header = grid.view()->horizontalHeader();
    // Twenty pixels into section 1, away from its edge, where a press could start a resize instead
    // of counting as a click.
    const QPoint title(header->sectionViewportPosition(1) + 20, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(clicked, QList<int>{1});
    EXPECT_EQ(grid.view()->sortMark(1), Qt::AscendingOrder);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(grid.view()->sortMark(1), Qt::DescendingOrder);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_FALSE(grid.view()->sortMark(2).has_value());
}

// Escape gives up the row being typed, before any shortcut of the window takes it.
TEST_P(GridViewTest, EscapeGivesUpTheRowBeingTyped) {
    // The name column has to be writable, or the change made below would be refused and there
    // would be no row to give up.
    std::vector<ui::GridColumn> typed = columns();
    typed[1].readOnly = false;
    QWidget window;
    int closes = 0;
    auto* close = new QAction(&window);
    close->setShortcut(Qt::Key_Escape);
    window.addAction(close);
    QObject::connect(close, &QAction::triggered, [&] { ++closes; });
    auto* grid = new ui::CxGrid(&window);
    grid->view()->setColumns(typed);
    grid->view()->setDataset(&query);
    window.show();
    // A window's shortcut fires only while that window is active. Without this, the count of
    // closes would stay at zero whatever the grid did with the key.
    QApplication::setActiveWindow(&window);
    grid->view()->setFocus();
    const QString before = query.fieldByName("nome").asString();
    // Nothing posts cell changes here, so the row stays in Edit. The first Escape cancels it and
    // goes no further; the second finds the query in Browse and reaches the shortcut.
    grid->view()->model()->setData(grid->view()->model()->index(0, 1), "mudado", Qt::EditRole);
    ASSERT_EQ(query.state(), db::Query::State::Edit);
    QTest::keyClick(grid->view(), Qt::Key_Escape);
    EXPECT_EQ(query.state(), db::Query::State::Browse);
    EXPECT_EQ(query.fieldByName("nome").asString(), before);
    EXPECT_EQ(closes, 0);
    QTest::keyClick(grid->view(), Qt::Key_Escape);
    EXPECT_EQ(closes, 1) << "with no row being typed the window's shortcut has it";
}

TEST_P(GridViewTest, F3InACellWithAButtonRunsItsSearch) {
    std::vector<ui::GridColumn> withButton = columns();
    int searches = 0;
    // Only column 1 gets a button. The same key is then tried there, in column 2 without one, and
    // again in column 1 with the whole grid read-only, and just the first press counts.
    withButton[1].onButton = [&] { ++searches; };
    withButton[1].readOnly = false;
    ui::CxGrid grid;
    grid.view()->setColumns(withButton);
    grid.view()->setDataset(&query);
    grid.view()->setCurrentIndex(grid.view()->model()->index(0, 1));
    QTest::keyClick(grid.view(), Qt::Key_F3);
    EXPECT_EQ(searches, 1);
    grid.view()->setCurrentIndex(grid.view()->model()->index(0, 2));
    QTest::keyClick(grid.view(), Qt::Key_F3);
    EXPECT_EQ(searches, 1) << "a column without a button ignores F3";
    grid.view()->setReadOnly(true);
    grid.view()->setCurrentIndex(grid.view()->model()->index(0, 1));
    QTest::keyClick(grid.view(), Qt::Key_F3);
    EXPECT_EQ(searches, 1) << "a read-only grid writes nothing through the button";
}

// A read-only column with a button is chosen through the button: F3 and the
// editor's button run it, while text typed in its editor is never written.
TEST_P(GridViewTest, AReadOnlyColumnWithAButtonIsChosenThroughItOnly) {
    std::vector<ui::GridColumn> chosen = columns();
    int searches = 0;
    // The column keeps its read-only default, unlike in the test before. It may still run its
    // button because the grid as a whole is not read-only.
    chosen[1].onButton = [&] { ++searches; };
    ui::CxGrid grid;
    grid.view()->setColumns(chosen);
    grid.view()->setDataset(&query);
    grid.show();
    QApplication::setActiveWindow(&grid);
    grid.view()->setFocus();
    const QModelIndex cell = grid.view()->model()->index(0, 1);
    grid.view()->setCurrentIndex(cell);
    QTest::keyClick(grid.view(), Qt::Key_F3);
    EXPECT_EQ(searches, 1);
    const QString before = query.fieldByName("nome").asString();
    // The model itself refuses the text, so the rule holds even for a caller that does not go
    // through the editor.
    EXPECT_FALSE(grid.view()->model()->setData(cell, "digitado", Qt::EditRole));
    QTest::keyClick(grid.view(), Qt::Key_F2);
    // F2 opens the editor and gives it the focus, which is how the test gets hold of it.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the editor opens for its button";
    EXPECT_TRUE(editor->isReadOnly());
    // The button is the editor's first action, and triggering it does what a click on it would.
    editor->actions().constFirst()->trigger();
    EXPECT_EQ(searches, 2);
    EXPECT_EQ(query.fieldByName("nome").asString(), before);
    EXPECT_EQ(query.state(), db::Query::State::Browse);
}

// The cell's button writes what was typed first, only when something was
// typed; a typed text the record refuses ends there, the search unopened.
TEST_P(GridViewTest, ACellsButtonWritesTheTypedTextFirstAndStopsWhenItIsRefused) {
    std::vector<ui::GridColumn> typed = columns();
    int searches = 0;
    typed[1].onButton = [&] { ++searches; };
    typed[1].readOnly = false;
    ui::CxGrid grid;
    grid.view()->setColumns(typed);
    grid.view()->setDataset(&query);
    // Needed for the refusal to be felt: the typed text is posted as it is written, so beforePost
    // runs before the search could open.
    grid.view()->datasetModel()->postsCellChanges = true;
    // Plays the part of a record that refuses one particular name. SilentAbort stops the post, and
    // the button's callback is then not reached.
    query.beforePost = [](db::Query& posted) {
        if (posted.fieldByName("nome").asString() == "recusado")
            throw db::SilentAbort();
    };
    grid.show();
    QApplication::setActiveWindow(&grid);
    grid.view()->setFocus();
    grid.view()->setCurrentIndex(grid.view()->model()->index(0, 1));
    // Opens the editor on the current cell, types the text over the old one if there is any, and
    // presses the button. An empty text means that the editor is left untouched.
    const auto clickButton = [&](const QString& text) {
        QTest::keyClick(grid.view(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!text.isEmpty()) {
            editor->selectAll();
            QTest::keyClicks(editor, text);
        }
        editor->actions().constFirst()->trigger();
    };
    clickButton({});
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(query.state(), db::Query::State::Browse) << "nothing typed, nothing written";
    // The grid needs the focus again, since the next F2 has to open an editor in it.
    grid.view()->setFocus();
    clickButton("recusado");
    EXPECT_EQ(searches, 1) << "the refused text stops the button";
}

TEST_P(GridViewTest, AGridOutlivingItsDatasetShowsNothing) {
    ui::Grid grid;
    {
        // Destroyed at the end of this block while the grid still shows it. The grid must let go
        // of it by then: the checks after the block expect no rows and a null dataset.
        db::Query shortLived(&db());
        shortLived.setSql("SELECT id, nome FROM g");
        shortLived.open();
        grid.setDataset(&shortLived);
        EXPECT_EQ(grid.model()->rowCount(), 3);
    }
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_EQ(grid.dataset(), nullptr);
}

// The TEST_P bodies above are only patterns; they run once the suite is instantiated here.
ZAVRO_ON_EVERY_BACKEND(GridViewTest);

}  // namespace
