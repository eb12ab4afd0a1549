/*
 * Runs the search dialog against a small table, in two ways: opened modally with a driver that
 * types and presses Enter, and unopened, with column-title clicks imitated by calls to
 * OrdenaColuna on a grid bound to the dialog's query. The caller's SQL and parameters are set on
 * that query, and the tests check that they survive the search and the sorting.
 */
#include <database_fixture.h>
#include <recorded_dialogs.h>
#include <modal_driver.h>

#include <framework/search/old_search_dialog.h>
#include <ui/dialogs.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace zavro;

namespace {

class OldSearchDialogTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db().executeNative("CREATE TABLE \"GRUPO\" (\"ID\" NUMERIC NOT NULL PRIMARY KEY, \"NOME\" VARCHAR(40))");
        const QStringList names = {"Bovinos", "Suínos", "Aves", "Bubalinos"};
        // Ids count from 1 in list order, so "Bubalinos" is 4, the value the search is expected to
        // return.
        for (int i = 0; i < names.size(); ++i)
            db().execute("INSERT INTO grupo (id, nome) VALUES (:i, :n)", {{"i", i + 1}, {"n", names[i]}});
    }
    // Reads the second column, as fields count from 0, and goes back to the first row so the query
    // is not left at its end.
    QStringList firstColumn(db::Query& query) {
        QStringList values;
        for (query.first(); !query.eof(); query.next())
            values << query.field(1).asString();
        query.first();
        return values;
    }
    test::RecordedDialogs user;
    // Refers into user, so it must be declared after it: members are initialised in order of
    // declaration.
    QStringList& told = user.told;
};

TEST_P(OldSearchDialogTest, TheCallersQueryWithItsParameterGivesTheChosenRowsValues) {
    framework::TF_PesquisaGlobal dialog(&db());
    dialog.query().setSql("SELECT id, nome FROM grupo WHERE id > :minimo AND UPPER(nome) LIKE :WordSearch ORDER BY id");
    dialog.query().params.set("minimo", 1);
    dialog.ResultField = 1;
    dialog.WordSearch = true;
    // Registered before Open, which does not return until the dialog has closed.
    const auto pending = test::onNextModal([](QWidget* shown) {
        QApplication::setActiveWindow(shown);
        auto* word = static_cast<QLineEdit*>(test::findControl(shown, "Word_Search"));
        word->setFocus();
        // The blanks must be dropped for a match. "linos" occurs in "Bubalinos" but not in
        // "Suínos", so one row is left.
        word->setText(" linos ");
        QTest::keyClick(word, Qt::Key_Return);
        EXPECT_TRUE(shown->isVisible()) << "Enter in the search bar searches";
        QTest::keyClick(test::findControl(shown, "DBGrid1"), Qt::Key_Return);
    });
    // Result fields count from 1 here: ResultField 1 is the id, 2 the name, and 3 lies past the
    // two columns and gives null.
    EXPECT_EQ(dialog.Open(), db::Value(4));
    EXPECT_EQ(dialog.GetResults(2), db::Value("Bubalinos"));
    EXPECT_TRUE(dialog.GetResults(3).isNull());
    EXPECT_FALSE(dialog.query().isActive());
}

TEST_P(OldSearchDialogTest, TitleClicksAlternateTheOrderAndKeepTheConditionAndParameters) {
    framework::TF_PesquisaGlobal dialog(&db());
    db::Query& query = dialog.query();
    query.setSql("select id, nome from grupo where id > :minimo order by id\n");
    query.params.set("minimo", 1);
    query.open();
    ui::Grid grid;
    grid.setDataset(&query);
    dialog.OrdenaColuna(&grid, 1);
    // The caller's own ordering by id is replaced, not extended. The bound value 1 still applies,
    // which is why "Bovinos", id 1, is missing from the lists below.
    EXPECT_EQ(query.sqlText(), "select id, nome from grupo  where id > :minimo order by \"NOME\" ASC /* ORDER ASC */");
    EXPECT_EQ(firstColumn(query), (QStringList{"Aves", "Bubalinos", "Suínos"}));
    dialog.OrdenaColuna(&grid, 1);
    EXPECT_EQ(firstColumn(query), (QStringList{"Suínos", "Bubalinos", "Aves"}));
    dialog.OrdenaColuna(&grid, 1);
    EXPECT_EQ(firstColumn(query), (QStringList{"Aves", "Bubalinos", "Suínos"}));
    EXPECT_TRUE(told.isEmpty());
}

TEST_P(OldSearchDialogTest, AnOrderingTheDatabaseRefusesPutsThePreviousStatementBack) {
    framework::TF_PesquisaGlobal dialog(&db());
    db::Query& query = dialog.query();
    // "where" inside a name misleads the split of the statement.
    query.setSql("select id \"Somewhere\", nome from grupo");
    query.open();
    ui::Grid grid;
    grid.setDataset(&query);
    dialog.OrdenaColuna(&grid, 1);
    // The refusal is told once, then the earlier text is restored and opened again, so the grid
    // still has rows to show.
    EXPECT_EQ(told, QStringList{"Erro no filtro!"});
    EXPECT_EQ(query.sqlText(), "select id \"Somewhere\", nome from grupo");
    EXPECT_TRUE(query.isActive());
}

ZAVRO_ON_EVERY_BACKEND(OldSearchDialogTest);

}  // namespace
