#include "entry_grid5.h"

#include "browse_parts.h"
#include "filter/criteria_filter_dialog.h"
#include "form_languages.h"
#include "search/search_statement.h"

#include <db/connection.h>
#include <i18n/language_dispatcher.h>
#include <ui/error_reporting.h>
#include <ui/keyboard.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace zavro::framework {

namespace {

const QString kRightsStatement = QStringLiteral(
    "SELECT NVL(zavro.pkg_zavro.get_NO_INSERT,0) NO_INSERT, NVL(zavro.pkg_zavro.get_NO_UPDATE,0) NO_UPDATE, "
    "NVL(zavro.pkg_zavro.get_NO_DELETE,0) NO_DELETE from DUAL");

// The statement ordered by one line: the last ORDER BY anchor after the first
// line and what follows it go, a WHERE anchor is added when there is none.
QStringList orderedStatement(QStringList lines, const QString& orderBy) {
    const bool hasWhere = lastAnchorLine(lines, kWhereAnchor) >= 0;
    const int orderByLine = lastAnchorLine(lines, kOrderByAnchor, 1);
    if (orderByLine >= 0)
        lines.remove(orderByLine, lines.size() - orderByLine);
    if (!hasWhere)
        lines << kWhereAnchor;
    lines << kOrderByAnchor << orderBy;
    return lines;
}

}  // namespace

const i18n::TranslationTable& TF_EntryGrid5::texts() {
    static const i18n::TranslationTable table = textTable(
        {
            {{"B_Novo", "Novo1"}, {"&Novo", "&Nuevo", "&New"}},
            {{"B_Altera", "Altera1"}, {"&Altera", "&Edita", "&Edit"}},
            {{"B_Exclui", "Exclui1"}, {"&Exclui", "&Borra", "&Delete"}},
            {{"B_Localiza"}, {"&Localiza", "En&contra", "&Find"}},
            {{"B_Filtro", "Filtro1"}, {"&Filtro", "&Filtro", "&Filter"}},
            {{"B_Print", "Imprime1"}, {"&Imprime", "&Imprime", "&Print"}},
            {{"B_Sair", "Sair1"}, {"&Sair", "&Salir", "E&xit"}},
        },
        {{QStringLiteral("Listagem "), QStringLiteral("Listado"), QStringLiteral("Report")}});
    return table;
}

QString TF_EntryGrid5::listingTitle() const { return formString(texts(), 0) + windowTitle(); }

UserRights readUserRights(db::Connection* database) {
    db::Query rights(database);
    rights.setSql(kRightsStatement);
    rights.open();
    return {rights.fieldByName(QStringLiteral("NO_INSERT")).asInteger() == 1,
            rights.fieldByName(QStringLiteral("NO_UPDATE")).asInteger() == 1,
            rights.fieldByName(QStringLiteral("NO_DELETE")).asInteger() == 1};
}

void copyCriteria(db::Query& from, db::Query& to) {
    to.reopen();
    if (!from.isActive())
        return;
    from.checkBrowseMode();
    for (from.first(); !from.eof(); from.next()) {
        to.append();
        for (int i = 0; i < from.fieldCount() && i < to.fieldCount(); ++i)
            to.field(i).setValue(from.field(i).value());
        to.post();
    }
}

TF_EntryGrid5::TF_EntryGrid5(db::Connection* database, QWidget* parent)
    : BrowseForm(database, parent), MainTable(database), Q_Criterio_Filtro2(database) {
    setObjectName(QStringLiteral("F_EntryGrid5"));
    setWindowTitle(QStringLiteral("EntryGrid5"));
    resize(619, 323);
    MainTable.cachedUpdates = true;
    MainTable.updateObject = &UPD_MainTable;
    MainTable.afterOpen = [this](db::Query&) { MainTableAfterOpen(); };
    MainTable.afterPost = [this](db::Query&) { MainTableAfterPost(); };
    MainTable.afterDelete = [this](db::Query&) { MainTableAfterDelete(); };
    Q_Criterio_Filtro2.setSql(TF_FiltroGlobal2::criterionStatement());
    Q_Criterio_Filtro2.cachedUpdates = true;

    buildToolBarAndMenu(
        QStringLiteral("Fechar a janela"),
        [this] {
            B_Localiza = Panel_ToolBar->addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"),
                                                  QStringLiteral("Localiza um registro"),
                                                  QStyle::SP_FileDialogContentsView);
            B_Pesquisa_Principal =
                Panel_ToolBar->addButton(QStringLiteral("B_Pesquisa_Principal"), QStringLiteral("&Pesquisa"),
                                         QStringLiteral("Localiza um registro"), QStyle::SP_CustomBase);
        },
        true);
    QToolBar* bar = Panel_ToolBar->ToolBar1;
    for (QAction* place : bar->actions()) {
        if (bar->widgetForAction(place) == B_Pesquisa_Principal)
            place->setVisible(false);
    }
    connect(B_Altera, &QToolButton::clicked, this, [this] { ui::runAction([this] { B_AlteraClick(); }); });
    connect(B_Exclui, &QToolButton::clicked, this, [this] { ui::runAction([this] { B_ExcluiClick(); }); });
    connect(B_Localiza, &QToolButton::clicked, this, [this] { ui::runAction([this] { B_LocalizaClick(); }); });
    new ui::EnterMovesFocus(this);
    if (i18n::LanguageDispatcher* languages = formLanguages())
        languages->registerForm(this, texts());
}

TF_EntryGrid5::~TF_EntryGrid5() {
    MainTable.afterOpen = nullptr;
    MainTable.afterPost = nullptr;
    MainTable.afterDelete = nullptr;
    MainTable.close();
}

void TF_EntryGrid5::FormShow() {
    Q_Criterio_Filtro2.reopen();
    QCoreApplication::processEvents();
    readRightsOrClose();
    MainTable.open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::closeEvent(QCloseEvent* event) {
    Q_Criterio_Filtro2.close();
    QDialog::closeEvent(event);
}

void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    B_Novo->setEnabled(!NO_Insert);
    const bool hasRecord = MainTable.isActive() && !MainTable.isEmpty();
    // Hidden buttons keep their state; their menu items still follow it.
    if (!B_Altera->isHidden())
        B_Altera->setEnabled(hasRecord);
    if (!B_Exclui->isHidden())
        B_Exclui->setEnabled(hasRecord && !NO_Delete);
    if (!B_Print->isHidden())
        B_Print->setEnabled(hasRecord);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::B_LocalizaClick() {
    // The focused edit finishes its editing.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
}

void TF_EntryGrid5::B_FiltroClick() {
    TF_FiltroGlobal2 F_FiltroGlobal2(database_, this);
    copyCriteria(Q_Criterio_Filtro2, F_FiltroGlobal2.Q_Criterio);
    F_FiltroGlobal2.Filtro(MainTable);
    if (F_FiltroGlobal2.OK)
        copyCriteria(F_FiltroGlobal2.Q_Criterio, Q_Criterio_Filtro2);
}

void TF_EntryGrid5::CliqueTitulo(ui::DatasetTableView* grid, int column) {
    db::Query* query = grid->dataset();
    if (!query || !query->isActive() || column < 0 || grid->datasetModel()->fieldIndex(column) < 0)
        return;
    const QString field = query->field(grid->datasetModel()->fieldIndex(column)).fieldName();
    reopenUnderHourglass(*query, orderedStatement(query->sql, QStringLiteral("ORDER BY ") + quotedName(field)));
}

void TF_EntryGrid5::CliqueTituloCxGrid(ui::DatasetTableView* pGrid) {
    db::Query* query = pGrid->dataset();
    const int column = pGrid->currentIndex().column();
    if (!query || !query->isActive() || column < 0 || pGrid->datasetModel()->fieldIndex(column) < 0)
        return;
    const QString field = query->field(pGrid->datasetModel()->fieldIndex(column)).fieldName();
    const bool ascending = pGrid->sortMark(column) == Qt::AscendingOrder;
    reopenUnderHourglass(*query, orderedStatement(query->sql, QStringLiteral("ORDER BY ") + quotedName(field) +
                                                         (ascending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"))));
    pGrid->setSortMark(column, ascending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

}  // namespace zavro::framework
