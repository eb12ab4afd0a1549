/*
 * Exercises the newer browse form through a concrete list of companies: rights, title sorting, the
 * criteria dialog and the interface language. Here the base class owns `MainTable`, and the list
 * only supplies its statement and a grid. The query opens and the rights are read at `show`, so a
 * test changes the statement or the rights before that call. Sorting and filtering find their
 * place in the statement by its two anchor lines. Dialog steps are registered before the click
 * that opens the dialog.
 */
#include "suite_fixture.h"

#include <modal_driver.h>

#include <framework/entry_grid5.h>
#include <framework/filter/criteria_filter_dialog.h>
#include <framework/form_languages.h>
#include <i18n/language_dispatcher.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

using namespace zavro;

namespace {

// A concrete browse form over the suite's companies.
class CompanyList : public framework::TF_EntryGrid5 {
public:
    explicit CompanyList(db::Connection* database) : TF_EntryGrid5(database) {
        // Each anchor comment has a line to itself: conditions go below the first, and the
        // ordering below the second is replaced by a title sort. The query is not opened here.
        MainTable.sql = QStringList{"SELECT codigo_empresa, razao_social FROM zavro_fis.empresa",
                                    "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY codigo_empresa"};
        // The client area becomes the grid's parent and deletes it with the form; the member is
        // only a pointer to it.
        grid = new ui::Grid(clientArea());
        auto* layout = new QVBoxLayout(clientArea());
        layout->addWidget(grid);
        grid->setDataset(&MainTable);
        // The grid only reports the column; the form does the sorting, on whichever grid it is
        // given.
        grid->onTitleClick = [this](int column) { CliqueTitulo(grid, column); };
        Grid = grid;
    }
    // Looks up by object name and gives null when there is no such button; callers use the result
    // directly.
    QAbstractButton* button(const char* name) const { return findChild<QAbstractButton*>(name); }
    QAction* item(const char* name) const { return findChild<QAction*>(name); }
    ui::Grid* grid;
};

class EntryGrid5Test : public test::SuiteTest {};

TEST_P(EntryGrid5Test, ButtonsAndMenuItemsFollowTheRightsAndTheList) {
    // New and delete are forbidden and change is allowed, so each disabled button has an enabled
    // neighbour to compare with.
    forbid(1, 0, 1);
    CompanyList list(connection.get());
    list.show();
    EXPECT_TRUE(list.MainTable.isActive());
    EXPECT_FALSE(list.button("B_Novo")->isEnabled());
    EXPECT_FALSE(list.item("Novo1")->isEnabled());
    EXPECT_TRUE(list.button("B_Altera")->isEnabled());
    EXPECT_FALSE(list.button("B_Exclui")->isEnabled());
    EXPECT_FALSE(list.item("Exclui1")->isEnabled());
    // Printing stays available although two rights are missing, because the list has rows.
    EXPECT_TRUE(list.button("B_Print")->isEnabled());
    EXPECT_TRUE(user.told.isEmpty());
    EXPECT_TRUE(test::grabToPng(&list, test::picture("entry_grid5")));
}

TEST_P(EntryGrid5Test, AFailingRightsQueryKeepsTheListClosed) {
    // The rights query now fails, and the form has to fall back to forbidding everything, in the
    // menu as well as on the buttons.
    connection->execute("DROP TABLE zavro.usuario_permissao");
    CompanyList list(connection.get());
    list.show();
    QApplication::processEvents();
    EXPECT_FALSE(list.isVisible());
    EXPECT_FALSE(list.button("B_Novo")->isEnabled());
    EXPECT_FALSE(list.item("Altera1")->isEnabled());
    EXPECT_FALSE(list.button("B_Exclui")->isEnabled());
    EXPECT_EQ(user.told.size(), 1) << "the error is told";
}

TEST_P(EntryGrid5Test, AnEmptyListDisablesChangeDeleteAndPrint) {
    forbid(0, 0, 0);
    CompanyList list(connection.get());
    // Added to the first line so that it stands before the ordering, and before `show`, which
    // opens the query. All rights are granted here, so only the lack of rows can disable a button.
    list.MainTable.sql[0] += " WHERE 1 = 0";
    list.show();
    // A new record needs no current row, so this one stays enabled.
    EXPECT_TRUE(list.button("B_Novo")->isEnabled());
    for (const char* name : {"B_Altera", "B_Exclui", "B_Print"})
        EXPECT_FALSE(list.button(name)->isEnabled()) << name;
}

TEST_P(EntryGrid5Test, TheSameTitleTwiceKeepsOneAnchorPairAndAscends) {
    CompanyList list(connection.get());
    list.show();
    // Column 1 is the company name. The second click repeats the ascending order, where the older
    // form would turn it round, and the original ordering by code is gone after the first.
    list.CliqueTitulo(list.grid, 1);
    list.CliqueTitulo(list.grid, 1);
    EXPECT_EQ(list.MainTable.sql, (QStringList{"SELECT codigo_empresa, razao_social FROM zavro_fis.empresa",
                                               "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                               "ORDER BY \"RAZAO_SOCIAL\""}));
    list.MainTable.first();
    EXPECT_EQ(list.MainTable.fieldByName("RAZAO_SOCIAL").asString(), "Boi Gordo Comércio de Carnes Eireli");
}

TEST_P(EntryGrid5Test, TheFilterRemembersItsCriteriaOnlyWhenApplied) {
    CompanyList list(connection.get());
    list.show();
    const auto applied = test::onNextModal([&](QWidget* shown) {
        db::Query& rows = static_cast<framework::TF_FiltroGlobal2*>(shown)->Q_Criterio;
        rows.append();
        rows.fieldByName("CAMPO").setValue(QString("CODIGO_EMPRESA"));
        rows.fieldByName("OPERADOR").setValue(QString("MAIOR"));
        rows.fieldByName("VALOR1").setValue(QString("3"));
        // Until it is posted the criterion is only an open insert, not a row of the table.
        rows.post();
        static_cast<QAbstractButton*>(test::findControl(shown, "B_OK"))->click();
    });
    list.button("B_Filtro")->click();
    // "MAIOR" with 3 means codes above 3, which two companies have.
    EXPECT_EQ(list.MainTable.recordCount(), 2);
    // The applied criterion is now kept by the list, from where the next dialog is filled.
    EXPECT_EQ(list.Q_Criterio_Filtro2.recordCount(), 1);
    // No row count can be -1, so a dialog that never opened does not pass for an empty one.
    int offered = -1;
    const auto cancelled = test::onNextModal([&](QWidget* shown) {
        offered = static_cast<framework::TF_FiltroGlobal2*>(shown)->Q_Criterio.recordCount();
        static_cast<QAbstractButton*>(test::findControl(shown, "B_Cancela"))->click();
    });
    list.button("B_Filtro")->click();
    EXPECT_EQ(offered, 1) << "the remembered row is offered again";
    // Cancelling neither clears the remembered row nor adds it a second time.
    EXPECT_EQ(list.Q_Criterio_Filtro2.recordCount(), 1);
    list.close();
    EXPECT_FALSE(list.Q_Criterio_Filtro2.isActive()) << "closing forgets the criteria";
}

TEST_P(EntryGrid5Test, ButtonsAndMenuItemsSpeakTheActiveLanguage) {
    // Declared before the list, so it is destroyed after it; the form goes on using the dispatcher
    // for as long as it lives.
    i18n::LanguageDispatcher languages;
    languages.setActiveLanguage(i18n::English);
    framework::setFormLanguages(&languages);
    CompanyList list(connection.get());
    // The form took the dispatcher when it was constructed, so the global setting can be cleared
    // at once, which keeps it from reaching forms of later tests.
    framework::setFormLanguages(nullptr);
    EXPECT_EQ(list.button("B_Novo")->text(), "&New");
    EXPECT_EQ(list.item("Sair1")->text(), "E&xit");
    // Switching after construction must relabel the existing form, although the global setting is
    // already null.
    languages.setActiveLanguage(i18n::Spanish);
    EXPECT_EQ(list.button("B_Localiza")->text(), "En&contra");
    EXPECT_EQ(list.item("Exclui1")->text(), "&Borra");
    EXPECT_EQ(languages.string(framework::TF_EntryGrid5::texts(), 0), "Listado");
}

ZAVRO_ON_EVERY_SUITE_BACKEND(EntryGrid5Test);

}  // namespace
