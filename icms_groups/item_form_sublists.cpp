// The item form's pages of aggregated taxes and of products left out of the
// price list: their lists and the buttons that open each row's form.
#include "item_form.h"

#include "item_price_list_form.h"
#include "item_sublists.h"
#include "item_tax_form.h"
#include "ui_item_form.h"

#include <framework/base_forms.h>

#include <db/connection.h>
#include <ui/error_reporting.h>

#include <QAction>
#include <QMenu>

namespace zavro::icms_groups {

// Wires the statements, update objects, grids, menus and buttons of both lists but opens no query.
// openSubLists runs the statements later with the item's key, so it needs this set-up done first.
void TF_Grupo_Icms_Item::setUpSubLists() {
    Q_Imposto.setSql(taxesStatement());
    Upd_Imposto = taxUpdates();
    Q_Imposto.cachedUpdates = true;
    Q_Imposto.updateObject = &Upd_Imposto;
    History_SubListas.watch(Q_Imposto);
    Q_Imposto.afterOpen = [](db::Query& taxes) { taxes.fieldByName(QStringLiteral("aliquota")).displayFormat = QStringLiteral(",0.00"); };
    // The key is read at the moment of the insert, not at set-up. b_adicionaClick saves a new item
    // first, so the tax takes the key the item has after that save.
    Q_Imposto.afterInsert = [this](db::Query& taxes) { applyNewTaxDefaults(*database_, taxes, itemKey()); };
    Q_Imposto.beforePost = [this](db::Query& taxes) { checkTaxType(*database_, taxes); };
    Q_ItemProdutosPauta.setSql(priceListExclusionsStatement());
    UPD_ItemProdutosPauta = priceListExclusionUpdates();
    Q_ItemProdutosPauta.cachedUpdates = true;
    Q_ItemProdutosPauta.updateObject = &UPD_ItemProdutosPauta;
    History_SubListas.watch(Q_ItemProdutosPauta);
    Q_ItemProdutosPauta.afterInsert = [this](db::Query& exclusions) {
        applyNewPriceListExclusionDefaults(*database_, exclusions, itemKey());
    };
    // The group's key is read again at each post, so the product is checked against the group of
    // the item then on show.
    Q_ItemProdutosPauta.beforePost = [this](db::Query& exclusions) {
        checkPriceListProduct(*database_, exclusions, item().fieldByName(QStringLiteral("SEQUENCIAL_GRUPO_ICMS")).value());
    };

    ui::Grid* taxes = ui_->DBGrid1;
    taxes->setDataset(&Q_Imposto);
    taxes->setColumns({ui::centredTitleColumn(QStringLiteral("ORDEM"), QStringLiteral("Ordem"), 45),
                       ui::centredTitleColumn(QStringLiteral("CODIGO_TIPO_IMPOSTO"), QStringLiteral("Tipo Imposto"), 69),
                       ui::centredTitleColumn(QStringLiteral("DESCRICAO_TIPO_IMPOSTO"), QStringLiteral("Nome"), 316),
                       ui::centredTitleColumn(QStringLiteral("ALIQUOTA"), QStringLiteral("Alíquota (%)"), 80)});
    // A tax is changed in its own form, which stores it.
    taxes->setReadOnly(true);
    taxes->setWidensToTitles(true);
    // A double click goes through b_modifica, so it obeys the enabled state followSubLists gives
    // that button and runs the same wrapped handler. On an empty list, or without the right to
    // write, it does nothing.
    taxes->onDoubleClick = [this] {
        if (ui_->b_modifica->isEnabled())
            ui_->b_modifica->click();
    };
    framework::attachGridMenu(taxes, PopupMenu2,
                              {{Adiciona1, ui_->b_adiciona}, {Modifica1, ui_->b_modifica}, {Exclui1, ui_->b_exclui}});

    ui::Grid* products = ui_->DBGrid2;
    products->setDataset(&Q_ItemProdutosPauta);
    products->setColumns({{.fieldName = QStringLiteral("CODIGO_PRODUTO"), .caption = QStringLiteral("Produto"), .width = 82},
                          {.fieldName = QStringLiteral("DESCRICAO_PRODUTO"), .caption = QStringLiteral("Descrição"), .width = 414}});
    products->setReadOnly(true);
    products->setWidensToTitles(true);
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    MenuItem1 = PopupMenu3->addAction(QStringLiteral("&Adiciona"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    MenuItem1->setShortcut(QKeySequence(Qt::Key_Insert));
    MenuItem3 = PopupMenu3->addAction(QStringLiteral("&Exclui"));
    MenuItem3->setObjectName(QStringLiteral("MenuItem3"));
    MenuItem3->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // With this context Insert and Ctrl+Delete answer while the focus is in the widget holding the
    // action or in its children. Qt's default context would let them fire from anywhere in the
    // window.
    for (QAction* item : {MenuItem1, MenuItem3})
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    framework::attachGridMenu(products, PopupMenu3,
                              {{MenuItem1, ui_->b_AdicionaProduto}, {MenuItem3, ui_->b_ExcluiProduto}});

    onClick(ui_->b_adiciona, &TF_Grupo_Icms_Item::b_adicionaClick);
    onClick(ui_->b_modifica, &TF_Grupo_Icms_Item::b_modificaClick);
    onClick(ui_->b_exclui, &TF_Grupo_Icms_Item::b_excluiClick);
    onClick(ui_->b_AdicionaProduto, &TF_Grupo_Icms_Item::b_AdicionaProdutoClick);
    onClick(ui_->b_ExcluiProduto, &TF_Grupo_Icms_Item::b_ExcluiProdutoClick);
    // While the queries are closed this disables the commands that need a row; openSubLists calls
    // it again once there are rows to act on.
    followSubLists();
}

// Handlers run inside ui::runAction, so an exception thrown by one reaches it before Qt's event
// loop, which is not made to carry exceptions. The form is the connection's context, so the
// connection ends with it.
void TF_Grupo_Icms_Item::onClick(QAbstractButton* button, void (TF_Grupo_Icms_Item::*handler)()) {
    connect(button, &QAbstractButton::clicked, this,
            [this, handler] { ui::runAction([this, handler] { (this->*handler)(); }); });
}

db::Value TF_Grupo_Icms_Item::itemKey() const { return item().fieldByName(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS")).value(); }

// Both statements take the same parameter name, so one loop serves them. Closing first makes open
// run the statement again with the new key instead of keeping the previous item's rows.
void TF_Grupo_Icms_Item::openSubLists() {
    for (db::Query* list : {&Q_Imposto, &Q_ItemProdutosPauta}) {
        list->close();
        list->params.set(QStringLiteral("sequencial_item_grupo_icms"), itemKey().toDouble());
        list->open();
    }
    followSubLists();
}

// Commands that act on a row need an open list, at least one row and the right to write. For a
// user who may write, one tax and no exclusions enable b_modifica and b_exclui but not
// b_ExcluiProduto. The add buttons are not decided here.
void TF_Grupo_Icms_Item::followSubLists() {
    const bool taxes = Q_Imposto.isActive() && !Q_Imposto.isEmpty() && mayWrite();
    const bool products = Q_ItemProdutosPauta.isActive() && !Q_ItemProdutosPauta.isEmpty() && mayWrite();
    for (QWidget* control : {static_cast<QWidget*>(ui_->b_modifica), static_cast<QWidget*>(ui_->b_exclui)})
        control->setEnabled(taxes);
    Modifica1->setEnabled(taxes);
    Exclui1->setEnabled(taxes);
    ui_->b_ExcluiProduto->setEnabled(products);
    MenuItem3->setEnabled(products);
}

// A child row needs the key of a stored item, so an item in Insert state is saved first, and false
// tells the caller to give up. In another state true is returned at once, without saving pending
// edits.
bool TF_Grupo_Icms_Item::saveNewItemFirst() {
    if (item().state() != db::Query::State::Insert)
        return true;
    return saveRecordBeforeChild();
}

void TF_Grupo_Icms_Item::b_adicionaClick() {
    if (!saveNewItemFirst())
        return;
    // Declared before the form, so it runs after the form is destroyed, on a normal return and on
    // an exception alike. The first tax added thus enables b_modifica without the list being
    // reopened.
    const auto refresh = qScopeGuard([this] { followSubLists(); });
    TF_Grupo_Icms_Item_Imposto form(Q_Imposto, search_, this);
    form.NovoRegistro(Q_Imposto);
}

void TF_Grupo_Icms_Item::b_modificaClick() {
    const auto refresh = qScopeGuard([this] { followSubLists(); });
    TF_Grupo_Icms_Item_Imposto form(Q_Imposto, search_, this);
    form.AlteraRegistro(Q_Imposto);
}

void TF_Grupo_Icms_Item::b_excluiClick() {
    // Deleting the last tax leaves the list empty, and this refresh then disables b_modifica and
    // b_exclui.
    const auto refresh = qScopeGuard([this] { followSubLists(); });
    TF_Grupo_Icms_Item_Imposto form(Q_Imposto, search_, this);
    form.ExcluiRegistro(Q_Imposto);
}

void TF_Grupo_Icms_Item::b_AdicionaProdutoClick() {
    if (!saveNewItemFirst())
        return;
    const auto refresh = qScopeGuard([this] { followSubLists(); });
    TF_GrupoIcmsItemProdutoPauta form(Q_ItemProdutosPauta, item().fieldByName(QStringLiteral("SEQUENCIAL_GRUPO_ICMS")).value(),
                                      search_, this);
    form.NovoRegistro(Q_ItemProdutosPauta);
}

void TF_Grupo_Icms_Item::b_ExcluiProdutoClick() {
    const auto refresh = qScopeGuard([this] { followSubLists(); });
    TF_GrupoIcmsItemProdutoPauta form(Q_ItemProdutosPauta, item().fieldByName(QStringLiteral("SEQUENCIAL_GRUPO_ICMS")).value(),
                                      search_, this);
    form.ExcluiRegistro(Q_ItemProdutosPauta, true, 0);
}

}  // namespace zavro::icms_groups
