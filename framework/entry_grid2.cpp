#include "entry_grid2.h"

#include "browse_parts.h"
#include "filter/text_filter_dialog.h"
#include "search/search_statement.h"

#include <db/connection.h>
#include <ui/error_reporting.h>
#include <ui/keyboard.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace zavro::framework {

TF_EntryGrid2::TF_EntryGrid2(db::Connection* database, QWidget* parent) : BrowseForm(database, parent) {
    setObjectName(QStringLiteral("F_EntryGrid2"));
    setWindowTitle(QStringLiteral("F_EntryGrid2"));
    resize(630, 341);
    buildToolBarAndMenu(QStringLiteral("Fechar a tela"), [] {}, false);
    B_Print->setEnabled(false);
    for (ui::SpeedButton* button : {B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print, B_Sair})
        button->setMinimumWidth(67);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N3"));
    Permisses1 = PopupMenu1->addAction(QStringLiteral("Permissões"));
    Permisses1->setObjectName(QStringLiteral("Permisses1"));
    new ui::EnterMovesFocus(this, ui::EnterMovesFocus::InMemos::MovesOn, ui::EnterMovesFocus::InGrids::MovesOn);
}

void TF_EntryGrid2::FormShow() {
    if (!MainTableFiltro)
        MainTableFiltro = MainTable;
    if (MainTableFiltro)
        SQL_INICIAL_Filtro = MainTableFiltro->sqlText();
    readRightsOrClose();
    B_Novo->setEnabled(!NO_Insert);
    B_Exclui->setEnabled(!NO_Delete);
    B_Altera->setText(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
}

void TF_EntryGrid2::B_FiltroClick() { filter(false, ULTIMA_CONDICAO_EXTRA); }

void TF_EntryGrid2::AplicaFiltro(const QString& Condicao) { filter(true, Condicao); }

void TF_EntryGrid2::filter(bool hidden, const QString& extraCondition) {
    if (!MainTableFiltro)
        return;
    const QString kept = MainTableFiltro->sqlText();
    TF_FiltroGlobal dialog(database_, this);
    dialog.SQL_MAINTABLE = SQL_INICIAL_Filtro;
    dialog.MemoWhere->setPlainText(ULTIMO_CRITERIO_Filtro);
    dialog.CONDICAO_EXTRA = extraCondition;
    dialog.ListFieldOrderSelect->addItems(ULTIMO_ORDER_BY_Filtro);
    const QString statement = dialog.Filtro(*MainTableFiltro, hidden);
    const std::vector<FilterParameter> parameters = dialog.ParametersValues;
    const QString criterion = dialog.MemoWhere->toPlainText();
    QStringList ordering;
    for (int i = 0; i < dialog.ListFieldOrderSelect->count(); ++i)
        ordering << dialog.ListFieldOrderSelect->item(i)->text();
    if (statement.toLower() == kept.toLower())
        return;
    ULTIMO_CRITERIO_Filtro = criterion;
    ULTIMO_ORDER_BY_Filtro = ordering;
    if (hidden)
        ULTIMA_CONDICAO_EXTRA = dialog.CONDICAO_EXTRA;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ui::runAction([&] {
        MainTableFiltro->close();
        MainTableFiltro->sql = QStringList{statement};
        for (const FilterParameter& parameter : parameters)
            MainTableFiltro->params.set(parameter.name, parameter.value);
        MainTableFiltro->open();
    });
    QApplication::restoreOverrideCursor();
}

void TF_EntryGrid2::OnCliqueTitulo(ui::DatasetTableView* grid, int column) {
    db::Query* query = grid->dataset();
    if (!query || !query->isActive() || column < 0 || grid->datasetModel()->fieldIndex(column) < 0)
        return;
    const QString field = quotedName(query->field(grid->datasetModel()->fieldIndex(column)).fieldName());
    const QString text = query->sqlText();
    const QString direction = text.contains(QStringLiteral("ORDER BY ") + field + QStringLiteral(" ASC /* ORDER ASC */"))
                                  ? QStringLiteral(" DESC /* ORDER DESC */")
                                  : QStringLiteral(" ASC /* ORDER ASC */");
    reopenUnderHourglass(*query, unorderedStatement(query->sql) << kOrderByAnchor << QStringLiteral("ORDER BY ") + field + direction);
    if (query == MainTableFiltro)
        ULTIMO_ORDER_BY_Filtro = QStringList{field};
}

void TF_EntryGrid2::AtualizaValueFields(const QString& pChaveUnica) {
    if (!MainTable || !MainTable->updateObject || !MainTable->isActive() || MainTable->isEmpty())
        return;
    db::UpdateSql& update = *MainTable->updateObject;
    const QStringList keptModify = update.modifySql;
    struct RestoreModify {
        db::UpdateSql& update;
        const QStringList& kept;
        ~RestoreModify() { update.modifySql = kept; }
    } restore{update, keptModify};
    db::Query fresh(database_);
    fresh.sql = QStringList{QStringLiteral("SELECT * FROM ( ") + SQL_INICIAL_Filtro + QStringLiteral(" )"),
                            QStringLiteral(" WHERE ") + pChaveUnica + QStringLiteral(" = :pChaveUnica")};
    fresh.params = MainTable->params;
    fresh.params.set(QStringLiteral("pChaveUnica"), MainTable->fieldByName(pChaveUnica).value());
    fresh.open();
    if (fresh.isEmpty())
        return;
    // The row is rewritten in the dataset only: the statement applied changes nothing.
    update.modifySql = QStringList{QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY")};
    MainTable->edit();
    for (int i = 0; i < fresh.fieldCount() && i < MainTable->fieldCount(); ++i)
        MainTable->field(i).setValue(fresh.field(i).value());
    MainTable->post();
    MainTable->applyUpdates();
    MainTable->commitUpdates();
}

}  // namespace zavro::framework
