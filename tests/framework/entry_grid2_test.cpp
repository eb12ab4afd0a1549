/*
 * Checks the older browse form through a small concrete list over the companies table: rights,
 * title sorting, filtering and rereading a row. The list owns its query and lends it to the base
 * class through the `MainTable` pointer, and the form's operations then rewrite and reopen that
 * query. Rights are read when the form is shown, so a test sets or breaks them before `show`. The
 * filter dialog is modal, so its steps are registered before `B_FiltroClick` opens it.
 */
#include "suite_fixture.h"

#include <modal_driver.h>

#include <framework/browse_parts.h>
#include <framework/entry_grid2.h>
#include <framework/filter/text_filter_dialog.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QVBoxLayout>

using namespace zavro;

namespace {

// A concrete older browse form over the suite's companies.
class OlderCompanyList : public framework::TF_EntryGrid2 {
public:
    // The base class works through a pointer, so the query is configured and assigned to
    // `MainTable` before it is opened. The rows are loaded here already, while the rights wait for
    // `show`.
    explicit OlderCompanyList(db::Connection* database) : TF_EntryGrid2(database), companies(database) {
        companies.setSql("SELECT codigo_empresa, razao_social FROM zavro_fis.empresa");
        // The key is matched by its old value, so an edited code would still find its row. The
        // refresh test compares this statement afterwards to see that it is left as set here.
        update.modifySql = QStringList{"UPDATE zavro_fis.empresa SET razao_social = :RAZAO_SOCIAL "
                                       "WHERE codigo_empresa = :OLD_CODIGO_EMPRESA"};
        companies.cachedUpdates = true;
        companies.updateObject = &update;
        MainTable = &companies;
        grid = new ui::Grid(clientArea());
        (new QVBoxLayout(clientArea()))->addWidget(grid);
        grid->setDataset(&companies);
        companies.open();
    }
    // Finds a button by its object name. The result is null for an unknown name, and the tests use
    // it without checking.
    QAbstractButton* button(const char* name) const { return findChild<QAbstractButton*>(name); }
    db::Query companies;
    db::UpdateSql update;
    ui::Grid* grid;
};

class EntryGrid2Test : public test::SuiteTest {};

TEST_P(EntryGrid2Test, RightsAreReadAtShowAndChangeBecomesView) {
    forbid(0, 1, 1);
    OlderCompanyList list(connection.get());
    list.show();
    // A user who may not change records can still open them, so the button is relabelled.
    EXPECT_EQ(list.button("B_Altera")->text(), "&Visualiza");
    EXPECT_TRUE(list.button("B_Novo")->isEnabled());
    EXPECT_FALSE(list.button("B_Exclui")->isEnabled());
    EXPECT_FALSE(list.findChild<QAction*>("Exclui1")->isEnabled());
    // The form hands back the plain statement, without any wrapping for a filter or an ordering.
    EXPECT_EQ(list.GetSQLPrincipal(), "SELECT codigo_empresa, razao_social FROM zavro_fis.empresa");
    QApplication::processEvents();
    EXPECT_TRUE(test::grabToPng(&list, test::picture("entry_grid2")));
}

TEST_P(EntryGrid2Test, AFailingRightsQueryKeepsTheListClosed) {
    // With the table gone the rights cannot be read. The form must then treat everything as
    // forbidden and not stay open.
    connection->execute("DROP TABLE zavro.usuario_permissao");
    OlderCompanyList list(connection.get());
    list.show();
    // Lets queued events run first, so that the visibility is read after the form has settled.
    QApplication::processEvents();
    EXPECT_FALSE(list.isVisible());
    EXPECT_FALSE(list.button("B_Novo")->isEnabled());
    EXPECT_FALSE(list.button("B_Exclui")->isEnabled());
    EXPECT_EQ(user.told.size(), 1) << "the error is told";
}

TEST_P(EntryGrid2Test, TheSameTitleThreeTimesAscendsDescendsAscends) {
    OlderCompanyList list(connection.get());
    list.show();
    QStringList firsts;
    for (int click = 0; click < 3; ++click) {
        // The codes start at 1 and end at 5, so the first row shows the direction: 1 for
        // ascending, 5 for descending. The third click turns back to ascending, and the remembered
        // ordering then carries no direction word.
        list.OnCliqueTitulo(list.grid, 0);
        list.companies.first();
        firsts << list.companies.fieldByName("CODIGO_EMPRESA").asString();
    }
    EXPECT_EQ(firsts, (QStringList{"1", "5", "1"}));
    EXPECT_EQ(list.ULTIMO_ORDER_BY_Filtro, QStringList{"\"CODIGO_EMPRESA\""});
}

TEST_P(EntryGrid2Test, ThePlainTitleSortAlwaysAscendsAndKeepsTheParameters) {
    db::Query items(connection.get());
    items.setSql("SELECT codigo_empresa, razao_social FROM zavro_fis.empresa WHERE codigo_empresa >= :desde\n"
                 "/* Clausula ORDER BY */\nORDER BY razao_social DESC");
    // The sort has to reopen the query, and the statement still needs `desde` then. The first row
    // being code 2 on both clicks shows that the value survived.
    items.params.set("desde", 2);
    items.open();
    ui::Grid grid;
    grid.setDataset(&items);
    QStringList firsts;
    for (int click = 0; click < 2; ++click) {
        framework::sortAscendingByTitle(&grid, 0);
        items.first();
        firsts << items.fieldByName("CODIGO_EMPRESA").asString();
    }
    EXPECT_EQ(firsts, (QStringList{"2", "2"}));
    // The old descending line is replaced, not followed by a second one, and the condition above
    // the anchor stays.
    EXPECT_EQ(items.sql.join(" | ").toStdString(),
              "SELECT codigo_empresa, razao_social FROM zavro_fis.empresa WHERE codigo_empresa >= :desde | "
              "/* Clausula ORDER BY */ | ORDER BY \"CODIGO_EMPRESA\"");
    EXPECT_TRUE(user.told.isEmpty());
}

TEST_P(EntryGrid2Test, TheFilterRemembersItsTextAndACancelChangesNothing) {
    OlderCompanyList list(connection.get());
    list.show();
    const auto typed = test::onNextModal([](QWidget* shown) {
        // The cast is unchecked, so the next modal has to be this dialog and no other.
        static_cast<framework::TF_FiltroGlobal*>(shown)->MemoWhere->setPlainText("codigo_empresa > 3");
        static_cast<QAbstractButton*>(test::findControl(shown, "B_OK"))->click();
    });
    list.B_FiltroClick();
    EXPECT_EQ(list.companies.recordCount(), 2);
    EXPECT_EQ(list.GetCriterioFiltro(), "codigo_empresa > 3");
    QString offered;
    const auto cancelled = test::onNextModal([&](QWidget* shown) {
        offered = static_cast<framework::TF_FiltroGlobal*>(shown)->MemoWhere->toPlainText();
        static_cast<QAbstractButton*>(test::findControl(shown, "B_Cancela"))->click();
    });
    // Taken after the first filter was applied, so a cancel that dropped or reapplied the
    // criterion would show as a difference.
    const QString before = list.companies.sqlText();
    list.B_FiltroClick();
    EXPECT_EQ(offered, "codigo_empresa > 3");
    EXPECT_EQ(list.companies.sqlText(), before);
    // The extra condition is joined to the remembered criterion. Two companies lie above 3, one of
    // them the highest code 5, so "< 5" leaves one; on its own it would leave the lower codes too.
    list.AplicaFiltro("codigo_empresa < 5");
    EXPECT_EQ(list.companies.recordCount(), 1) << "both conditions hold";
    EXPECT_EQ(list.ULTIMA_CONDICAO_EXTRA, "codigo_empresa < 5");
}

TEST_P(EntryGrid2Test, ARowIsReadAgainWithoutBeingWritten) {
    OlderCompanyList list(connection.get());
    list.show();
    // Written past the list, so its loaded row still holds the old name until it is read again.
    connection->execute("UPDATE zavro_fis.empresa SET razao_social = 'Nome Novo' WHERE codigo_empresa = 1");
    list.companies.first();
    list.AtualizaValueFields("CODIGO_EMPRESA");
    EXPECT_EQ(list.companies.fieldByName("RAZAO_SOCIAL").asString(), "Nome Novo");
    // The new value enters the row without being queued as a change, so a later save has nothing
    // to write for it.
    EXPECT_FALSE(list.companies.updatesPending());
    EXPECT_EQ(list.update.modifySql.join(' '),
              "UPDATE zavro_fis.empresa SET razao_social = :RAZAO_SOCIAL WHERE codigo_empresa = :OLD_CODIGO_EMPRESA");
}

ZAVRO_ON_EVERY_SUITE_BACKEND(EntryGrid2Test);

}  // namespace
