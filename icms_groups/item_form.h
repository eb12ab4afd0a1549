#pragma once

#include "item_rules.h"

#include <framework/detail_form.h>
#include <framework/lookup.h>

#include <db/query.h>
#include <db/update_sql.h>
#include <session/change_history.h>

#include <array>
#include <functional>
#include <memory>

class QAbstractButton;
class QLabel;
class QMenu;
class QAction;

namespace Ui {
class ItemFormFrame;
}

namespace zavro::ui {
class DBEdit;
}

namespace zavro::icms_groups {

class TF_Grupo_Icms_Detalhe;
class TF_Grupo_Icms_Item_BeneficioFiscal;

// One item of an ICMS group, one tax rule: its header (destination, order
// category, nature, tax situation, rate), remarks and the pages of every
// related tax. It edits the group detail's items query, created for one item.
class TF_Grupo_Icms_Item : public framework::TF_DetailGrid2 {
public:
    TF_Grupo_Icms_Item(TF_Grupo_Icms_Detalhe& detail, const framework::SearchDialogs& search,
                       QWidget* parent = nullptr);
    ~TF_Grupo_Icms_Item() override;

    Ui::ItemFormFrame& controls() const { return *ui_; }

    // 1 when the Fundersul contribution is in use (read at every show).
    int utiliza_fundersul = 0;

    db::Query Q_ConfigZavro;
    db::Query Q_DiefCom;
    db::Query Q_DiefSem;
    // The item's aggregated taxes and the products it leaves out of the price list.
    db::Query Q_Imposto;
    db::UpdateSql Upd_Imposto;
    db::Query Q_ItemProdutosPauta;
    db::UpdateSql UPD_ItemProdutosPauta;
    // The item's tax benefits.
    db::Query Qr_BeneficioFiscal;
    db::UpdateSql Upd_BeneficioFiscal;
    // The history of the three lists above.
    session::ChangeHistory History_SubListas;

    // The item's tax rules, applied to this form's controls.
    ItemTaxRules& rules() const { return *rules_; }

    // Whether the nature of operation needs the DIEF page; when it does, its two lists are read.
    bool usaDief(double natureza);
    // Fills the descriptions of the Fundersul page from their codes.
    void ForcaOnExit();

    // Exit handlers of the header's lookups.
    void PageControl1Change();
    void DBEdit4Exit();
    void DBEdit1Exit();
    void DBEdit2Exit();

    // The Fundersul page: its lookups' exits fill their descriptions and
    // refuse a code that does not exist; a negative rate is refused.
    void DBE_EmpresaLocalExit();
    void DBE_EspecieExit();
    void DBE_FornecedorExit();
    void DBE_ContaContabilExit();
    void DBE_ObjetoCustoExit();
    void DBE_AliquotaExit();
    void DBCHK_GeraTituloPagarClick();
    void TBS_FundersulShow();

    // The taxes' and price list's buttons.
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void b_AdicionaProdutoClick();
    void b_ExcluiProdutoClick();
    // The benefits' buttons: each opens the benefit form for its operation.
    void Spb_AdicionarBeneficioFiscalClick();
    void Spb_AtualizaBeneficioFiscalClick();
    void Spb_ExcluirBeneficioFiscalClick();

protected:
    void FormShow() override;
    bool B_NovoClick() override;
    // The rules the show applies are not the user's changes: closing asks
    // only when the item differs from what the show left.
    bool hasUnsavedChanges() const override;
    // A new item saved before its first tax or product is a stored item from then on.
    void storedWhileOpen() override;

private:
    db::Query& item() const { return *MainTable; }
    bool editable() const;
    void setField(const char* name, const db::Value& value);
    void connectLookups(const framework::SearchDialogs& search);
    void connectPresumedCreditLookups(const framework::SearchDialogs& search);
    // The exits and clicks that only apply a rule.
    void connectRules();
    // The taxes' and price list's queries, grids, buttons and menus.
    void setUpSubLists();
    // Reads both lists for the item.
    void openSubLists();
    // The benefits' query, grid and buttons; reading the benefits for the item.
    void setUpBenefits();
    void openBenefits();
    // Change and delete act on a benefit: their buttons follow the list.
    void followBenefits();
    // Opens the benefit form for one operation on the list, then reads the
    // list again and releases the form, also when the operation failed.
    void runBenefitForm(const std::function<void(TF_Grupo_Icms_Item_BeneficioFiscal&)>& operation);
    // A button whose click runs a handler of this form; an error is told.
    void onClick(QAbstractButton* button, void (TF_Grupo_Icms_Item::*handler)());
    // Modify and delete act on a row: their buttons follow the lists.
    void followSubLists();
    // A new item is saved before a row of its own is added; false when that stopped.
    bool saveNewItemFirst();
    db::Value itemKey() const;
    void connectFundersulLookups(const framework::SearchDialogs& search);
    // What a typed Fundersul code must meet beyond existing, as its search offers it.
    QString fundersulCondition(std::size_t index) const;
    // Looks the description of one of the five Fundersul codes up; a code
    // that does not exist is told and stops the leave, unless only filling.
    void describeFundersul(std::size_t lookup, bool telling);
    // The five Fundersul edits and their description labels, in the page's order.
    std::array<ui::DBEdit*, 5> fundersulEdits() const;
    std::array<QLabel*, 5> fundersulLabels() const;
    void applyCountryLayout();
    // Commission, receivables, stock and the RICMS regime are set only on a new item.
    void lockNewItemFlags(bool stored);
    // The show's steps after the framework's, in their order.
    void showSteps();
    void showPages();

    std::unique_ptr<Ui::ItemFormFrame> ui_;
    std::unique_ptr<ItemControls> formControls_;
    std::unique_ptr<ItemTaxRules> rules_;
    framework::SearchDialogs search_;
    // The benefit form's controls while it is open, for the checks before a benefit is stored.
    ItemControls* benefitForm_ = nullptr;
    QMenu* PopupMenu3;
    QAction* MenuItem1;
    QAction* MenuItem3;
    // The item's values as the show left them.
    QStringList shownValues_;
    TF_Grupo_Icms_Detalhe& detail_;
    db::Connection* database_;
};

// The item form while an item is being added or changed.
extern TF_Grupo_Icms_Item* F_Grupo_Icms_Item;

}  // namespace zavro::icms_groups
