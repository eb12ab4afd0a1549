/*
 * Shows and maintains one ICMS group: two header fields bound to the list's own query, and a grid
 * over a second query with the group's tax items. The items follow the list's current row, because
 * the group's key is bound whenever they are opened. An item can only hang on a saved group, so
 * adding or modifying first saves a new group, reads the list again to learn its key, and then
 * opens the item form. Item posts stay in the query's cache and pass the tax rules first, while a
 * deletion goes straight to the database. The items are read at each show and closed again on
 * hiding when nothing is pending.
 */
#include "group_detail.h"

#include "group_check_listing.h"
#include "group_list.h"
#include "item_copy.h"
#include "item_form.h"
#include "item_storage.h"

#include <framework/browse_parts.h>
#include <session/helpers.h>

#include <db/connection.h>
#include <db/database_error.h>
#include <ui/data_controls.h>
#include <ui/dialogs.h>
#include <ui/error_reporting.h>
#include <ui/keyboard.h>

#include <QAction>
#include <QGridLayout>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace zavro::icms_groups {

// Set by the constructor of TF_Grupo_Icms and nulled by its destructor. The list owns the form, so
// this pointer must not be used to delete it.
TF_Grupo_Icms_Detalhe* F_Grupo_Icms_Detalhe = nullptr;

namespace {

void inform(const QString& text) {
    ui::Dialogs::messageDialog(text, ui::DialogKind::Information, {ui::DialogButton::Ok});
}

}  // namespace

// The form has no group record of its own: it shares the list's connection and keeps a reference
// to the list, which therefore has to outlive it.
TF_Grupo_Icms_Detalhe::TF_Grupo_Icms_Detalhe(TF_Grupo_Icms& list, const framework::SearchDialogs& search,
                                             QWidget* parent)
    : TF_DetailGrid2(list.Q_Grupo_Icms.connection(), parent), Q_Item_Grupo_Icms(list.Q_Grupo_Icms.connection()),
      list_(list), search_(search), database_(list.Q_Grupo_Icms.connection()) {
    setObjectName(QStringLiteral("F_Grupo_Icms_Detalhe"));
    setWindowTitle(QStringLiteral("Grupo Icms Detalhe"));
    resize(892, 544 + 37);
    switchOffEnterMovesFocus();

    Q_Item_Grupo_Icms.sql = itemsStatement();
    Upd_Item_Grupo_Icms = itemUpdates();
    // With cached updates a posted item stays in memory until the cache is applied through the
    // insert, modify and delete statements of the update object. Until then updatesPending() keeps
    // hideEvent() from closing the query.
    Q_Item_Grupo_Icms.cachedUpdates = true;
    Q_Item_Grupo_Icms.updateObject = &Upd_Item_Grupo_Icms;
    History_Item_Grupo_Icms.watch(Q_Item_Grupo_Icms);
    // The key is bound here and not by the callers, so a plain reopen() anywhere in the form reads
    // the items of whichever group is current in the list at that moment.
    Q_Item_Grupo_Icms.beforeOpen = [this](db::Query& items) {
        items.params.set(QStringLiteral("sequencial_grupo_icms"),
                         group().fieldByName(QStringLiteral("Sequencial_Grupo_Icms")).asInteger());
    };
    Q_Item_Grupo_Icms.afterOpen = [](db::Query& items) { setItemDisplayFormats(items); };
    // A new item takes its owner's key from the group's row at the moment of insertion, which is
    // why saveNewGroupFirst() has to come before any insertion.
    Q_Item_Grupo_Icms.afterInsert = [this](db::Query& items) {
        applyNewItemDefaults(*database_, items, group().fieldByName(QStringLiteral("SEQUENCIAL_GRUPO_ICMS")).asInteger());
    };
    Q_Item_Grupo_Icms.beforePost = [this](db::Query&) { Q_Item_Grupo_IcmsBeforePost(); };

    SpeedButton1 = Panel_ToolBar->addButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Imprime"),
                                            QStringLiteral("Imprime relatório de conferência"),
                                            QStyle::SP_FileDialogDetailedView);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { ui::runAction([this] { SpeedButton1Click(); }); });
    Imprime1 = framework::addItemClicking(this, PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("&Imprime"),
                                          QKeySequence(Qt::CTRL | Qt::Key_P), SpeedButton1);
    // layOut() creates DBEdit1, so it has to run before FirstTabField takes the pointer.
    layOut();
    FirstTabField = DBEdit1;
}

void TF_Grupo_Icms_Detalhe::layOut() {
    auto* header = new QWidget(clientArea());
    header->setObjectName(QStringLiteral("Panel1"));
    auto* fields = new QGridLayout(header);
    DBEdit1 = new ui::DBEdit(header);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->bind(&list_.Q_Grupo_Icms, QStringLiteral("CODIGO_GRUPO_ICMS"));
    DBEdit1->setMaximumWidth(100);
    DBEdit2 = new ui::DBEdit(header);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->bind(&list_.Q_Grupo_Icms, QStringLiteral("DESCRICAO"));
    DBEdit2->setMaxLength(100);
    fields->addWidget(new QLabel(QStringLiteral("Grupo Icms"), header), 0, 0);
    fields->addWidget(new QLabel(QStringLiteral("Descrição"), header), 0, 1);
    fields->addWidget(DBEdit1, 1, 0);
    fields->addWidget(DBEdit2, 1, 1);
    fields->setColumnStretch(1, 1);

    DBGrid1 = new ui::Grid(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(&Q_Item_Grupo_Icms);
    DBGrid1->setColumns({ui::centredTitleColumn(QStringLiteral("DESTINO"), QStringLiteral("Destino"), 41),
                         ui::centredTitleColumn(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
                                                QStringLiteral("Categoria Pedido"), 88),
                         ui::centredTitleColumn(QStringLiteral("CODIGO_NATUREZA_OPERACAO"),
                                                QStringLiteral("Nat. Operação"), 76),
                         ui::centredTitleColumn(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"),
                                                QStringLiteral("Situação Trib."), 72),
                         ui::centredTitleColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 271),
                         ui::centredTitleColumn(QStringLiteral("ALIQUOTA"), QStringLiteral("Alíquota"), 87),
                         ui::centredTitleColumn(QStringLiteral("REDUCAO"), QStringLiteral("Redução"), 54)});
    // Items are changed through the item form, not in the cells.
    DBGrid1->setReadOnly(true);
    // Several rows can be marked, so SpeedButton2Click() has to check that exactly one is.
    DBGrid1->setMultiSelect(true);
    DBGrid1->setWidensToTitles(true);
    // Clicking the button instead of calling its handler sends the double click through the same
    // ui::runAction wrapper as a press of the button.
    DBGrid1->onDoubleClick = [this] { b_modifica->click(); };
    DBGrid1->onTitleClick = [this](int column) { DBGrid1TitleClick(column); };

    auto* body = new QHBoxLayout();
    body->addWidget(DBGrid1, 1);
    body->addWidget(itemButtons());
    auto* layout = new QVBoxLayout(clientArea());
    layout->addWidget(header);
    layout->addLayout(body, 1);

    // The grid's pop-up menu: the detail form's items plus the copy.
    Copiar1 = PopupMenu2->addAction(QStringLiteral("&Copiar"));
    Copiar1->setObjectName(QStringLiteral("Copiar1"));
    // The menu entries are paired with button pointers, so this has to stay after itemButtons(),
    // which fills them in.
    framework::attachGridMenu(DBGrid1, PopupMenu2,
                              {{Adiciona1, b_adiciona}, {Modifica1, b_modifica}, {Exclui1, b_exclui}, {Copiar1, SpeedButton2}});
}

QWidget* TF_Grupo_Icms_Detalhe::itemButtons() {
    auto* panel = new QWidget(clientArea());
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    // Builds one button of the column and ties it to a member function. The click lambda copies
    // `handler`, because the parameter is gone by the time the user clicks; capturing it by
    // reference would dangle.
    const auto button = [&](const char* name, const QString& caption, void (TF_Grupo_Icms_Detalhe::*handler)()) {
        auto* made = new ui::SpeedButton(panel);
        made->setObjectName(QString::fromLatin1(name));
        made->setText(caption);
        made->setToolButtonStyle(Qt::ToolButtonTextOnly);
        made->setMinimumWidth(90);
        column->addWidget(made);
        connect(made, &QToolButton::clicked, this, [this, handler] { ui::runAction([this, handler] { (this->*handler)(); }); });
        return made;
    };
    b_adiciona = button("b_adiciona", QStringLiteral("A&diciona"), &TF_Grupo_Icms_Detalhe::b_adicionaClick);
    b_modifica = button("b_modifica", QStringLiteral("M&odifica"), &TF_Grupo_Icms_Detalhe::b_modificaClick);
    b_exclui = button("b_exclui", QStringLiteral("E&xclui"), &TF_Grupo_Icms_Detalhe::b_excluiClick);
    SpeedButton2 = button("SpeedButton2", QStringLiteral("&Copiar"), &TF_Grupo_Icms_Detalhe::SpeedButton2Click);
    column->addStretch(1);
    return panel;
}

// This is the list's query itself and not a copy: moving or reopening it changes which group the
// form shows.
db::Query& TF_Grupo_Icms_Detalhe::group() const { return list_.Q_Grupo_Icms; }

void TF_Grupo_Icms_Detalhe::FormShow() {
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow();
    ui::runAction([this] {
        // The switches are read before the items: a statement sent while the
        // items' result is still arriving would make the session read all of it first.
        const auto readSwitches = [this] {
            // The three values are assigned one after another. If the second read throws, the
            // first switch is already new while the other two keep the values of the previous
            // show, or 0 at the first one.
            plano_contas_unificado = session::ValorConfiguracaoInteiro(*database_, QStringLiteral("plano_contas_unificado"));
            utiliza_credito_presumido =
                session::ValorConfiguracaoInteiro(*database_, QStringLiteral("utiliza_credito_presumido"));
            utiliza_ICMS_ST_antecipado =
                session::ValorConfiguracaoInteiro(*database_, QStringLiteral("UTILIZA_ICMS_ST_ANTECIPADO"));
        };
        try {
            readSwitches();
        } catch (...) {
            // A failed read still leaves the items listed, as when they were read first.
            Q_Item_Grupo_Icms.reopen();
            throw;
        }
        Q_Item_Grupo_Icms.reopen();
    });
}

// A spontaneous hide comes from the window system, for example when the window is minimised. The
// visit is not over then, so the items stay open.
void TF_Grupo_Icms_Detalhe::hideEvent(QHideEvent* event) {
    TF_DetailGrid2::hideEvent(event);
    // The items are read again at every show. Closed when the visit ends, a
    // result still arriving stops there instead of being read whole by the
    // session's next statement; items not yet saved stay as they are.
    if (!event->spontaneous() && Q_Item_Grupo_Icms.isActive() && !Q_Item_Grupo_Icms.updatesPending())
        Q_Item_Grupo_Icms.close();
}

void TF_Grupo_Icms_Detalhe::Grava() {
    // The state is taken before the save, since a saved record is no longer in insert state and
    // the test below would miss the new group.
    const bool inserting = group().state() == db::Query::State::Insert;
    // Reset before saving, so that a false left by an earlier group cannot make readBackSaved()
    // close the form for this one.
    listHoldsSaved_ = true;
    TF_DetailGrid2::Grava();
    // A changed group already has its key in the list's row, so the list is read again after an
    // insertion only.
    if (inserting)
        listHoldsSaved_ = readListAgainOnSaved();
}

bool TF_Grupo_Icms_Detalhe::readListAgainOnSaved() {
    // The database gave the new group its key, which the list's row does not
    // hold: without it a later change would write nothing. The list is read
    // again and finds the group by its code; a filtered list may not hold it.
    savedCode_ = group().fieldByName(QStringLiteral("CODIGO_GRUPO_ICMS")).asInteger();
    // Reopening loses the current row, so the code had to be copied to savedCode_ beforehand. When
    // locate() succeeds, the saved group is the current row again and group() gives its new key.
    group().reopen();
    return group().locate(QStringLiteral("codigo_grupo_icms"), savedCode_);
}

// A key that reads as 0 means the group is not in the database yet. With a key of 57, say, this
// returns true at once and saves nothing, even if the header fields have been edited.
bool TF_Grupo_Icms_Detalhe::saveNewGroupFirst() {
    if (group().fieldByName(QStringLiteral("SEQUENCIAL_GRUPO_ICMS")).asInteger() != 0)
        return true;
    return saveRecordBeforeChild();
}

void TF_Grupo_Icms_Detalhe::readBackSaved() {
    // No row of the list is the saved group: the form closes rather than put
    // another group into edit and give it the items.
    if (listHoldsSaved_)
        return;
    inform(QStringLiteral("O grupo %1 foi gravado, mas não está entre os grupos da lista filtrada. "
                          "Abra-o pela lista para incluir os itens.")
               .arg(savedCode_));
    accept();
    // Closing the form does not stop the running action. The exception does: the code after this
    // call is not reached, and the user has already had the message.
    throw db::SilentAbort();
}

void TF_Grupo_Icms_Detalhe::b_adicionaClick() {
    if (!saveNewGroupFirst())
        return;
    // An item still in insert or edit is taken up again with AlteraRegistro() instead of starting
    // another one over it. This is noted before the form exists, because the form works on the
    // same query.
    const bool pending = Q_Item_Grupo_Icms.isEditing();
    openItemForm([pending](TF_Grupo_Icms_Item& form, db::Query& items) {
        if (pending)
            form.AlteraRegistro(items);
        else
            form.NovoRegistro(items);
    });
}

void TF_Grupo_Icms_Detalhe::b_modificaClick() {
    if (!saveNewGroupFirst())
        return;
    Q_Item_Grupo_Icms.params.set(QStringLiteral("sequencial_grupo_icms"),
                                 group().fieldByName(QStringLiteral("sequencial_grupo_icms")).asInteger());
    openItemForm([](TF_Grupo_Icms_Item& form, db::Query& items) { form.AlteraRegistro(items); });
}

// The form lives only as long as `visit` runs, so `visit` must not return while the form is still
// in use or keep a reference to it.
void TF_Grupo_Icms_Detalhe::openItemForm(const std::function<void(TF_Grupo_Icms_Item&, db::Query&)>& visit) {
    const auto form = std::make_unique<TF_Grupo_Icms_Item>(*this, search_, this);
    F_Grupo_Icms_Item = form.get();
    // Declared after `form` and so destroyed before it: the global pointer is cleared first, also
    // when `visit` throws. Otherwise Q_Item_Grupo_IcmsBeforePost() would reach for the rules of a
    // freed form.
    const auto release = qScopeGuard([] { F_Grupo_Icms_Item = nullptr; });
    visit(*form, Q_Item_Grupo_Icms);
}

void TF_Grupo_Icms_Detalhe::b_excluiClick() {
    // Any answer other than Yes leaves the item alone.
    if (ui::Dialogs::messageDialog(QStringLiteral("Deseja excluir registro?"), ui::DialogKind::Confirmation,
                                   {ui::DialogButton::Yes, ui::DialogButton::No}) != ui::DialogButton::Yes)
        return;
    // The deletion is a statement of its own and does not wait in the items' cache.
    db::Query deletion(database_);
    deletion.setSql(QStringLiteral(
        "delete from zavro_ven.item_grupo_icms where sequencial_item_grupo_icms = :sequencial_item_grupo_icms"));
    deletion.params.set(QStringLiteral("sequencial_item_grupo_icms"),
                        Q_Item_Grupo_Icms.fieldByName(QStringLiteral("sequencial_item_grupo_icms")).asInteger());
    // The deletion and its history entry belong to one transaction. The history is written from
    // the items query, which still stands on the deleted row, so the reopening has to come after
    // it.
    database_->inTransactionOfItsOwn([&] {
        deletion.execSql();
        History_Item_Grupo_Icms.recordDeleted(Q_Item_Grupo_Icms);
    });
    Q_Item_Grupo_Icms.reopen();
}

void TF_Grupo_Icms_Detalhe::SpeedButton2Click() {
    // Zero marked rows and two or more are refused alike, since the copy starts from a single
    // item.
    if (DBGrid1->selectedRowCount() != 1) {
        inform(QStringLiteral("Selecione um registro!!!"));
        return;
    }
    const auto copy = std::make_unique<TF_Grupo_Icms_Detalhe_Copiar>(*this, search_, this);
    copy->exec();
}

void TF_Grupo_Icms_Detalhe::DBGrid1TitleClick(int column) { framework::sortAscendingByTitle(DBGrid1, column); }

void TF_Grupo_Icms_Detalhe::Q_Item_Grupo_IcmsBeforePost() {
    // While the item form is open its own rules object does the checks, which lets them work with
    // the form's controls.
    if (F_Grupo_Icms_Item) {
        F_Grupo_Icms_Item->rules().beforePost();
        return;
    }
    // With no form there are no controls to hand over, hence the null pointer. The rules object is
    // made for this one post from the switches last read by FormShow().
    ItemTaxRules(Q_Item_Grupo_Icms, *database_, nullptr, switches()).beforePost();
}

void TF_Grupo_Icms_Detalhe::SpeedButton1Click() {
    GroupCheckListing listing(*database_);
    // The listing receives the group's key alone and reads the rest with its own queries. print()
    // has to be finished with the listing when it returns, as it is a local object.
    listing.print(list_.Q_Grupo_Icms.fieldByName(QStringLiteral("SEQUENCIAL_GRUPO_ICMS")).value(), this);
}

}  // namespace zavro::icms_groups
