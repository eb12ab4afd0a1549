#pragma once

#include "item_rules.h"

#include <framework/detail_form.h>
#include <framework/lookup.h>

#include <db/query.h>
#include <db/update_sql.h>
#include <session/change_history.h>
#include <ui/grid_view.h>

class QAction;

namespace zavro::ui {
class DBEdit;
}

namespace zavro::icms_groups {

class TF_Grupo_Icms;
class TF_Grupo_Icms_Item;

// The detail of one ICMS group: its code and description over the list's
// record, and its items, each one tax rule, added, changed, deleted, copied
// and printed from here.
class TF_Grupo_Icms_Detalhe : public framework::TF_DetailGrid2 {
public:
    TF_Grupo_Icms_Detalhe(TF_Grupo_Icms& list, const framework::SearchDialogs& search, QWidget* parent = nullptr);

    // Read from the configuration at each show; 1 means switched on.
    int plano_contas_unificado = 0;
    int utiliza_credito_presumido = 0;
    int utiliza_ICMS_ST_antecipado = 0;
    ItemSwitches switches() const { return {plano_contas_unificado, utiliza_credito_presumido, utiliza_ICMS_ST_antecipado}; }

    db::Query Q_Item_Grupo_Icms;
    db::UpdateSql Upd_Item_Grupo_Icms;
    session::ChangeHistory History_Item_Grupo_Icms;

    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void SpeedButton2Click();
    void SpeedButton1Click();
    void DBGrid1TitleClick(int column);
    // The item's checks before it is saved, with the item form's controls when it is open.
    void Q_Item_Grupo_IcmsBeforePost();
    void Grava() override;

    ui::DBEdit* DBEdit1;
    ui::DBEdit* DBEdit2;
    ui::Grid* DBGrid1;
    ui::SpeedButton* SpeedButton1;
    ui::SpeedButton* b_adiciona;
    ui::SpeedButton* b_modifica;
    ui::SpeedButton* b_exclui;
    ui::SpeedButton* SpeedButton2;
    QAction* Imprime1;
    QAction* Copiar1;
    // The group being shown: the list's current row.
    db::Query& group() const;

protected:
    void FormShow() override;
    void hideEvent(QHideEvent* event) override;
    void readBackSaved() override;

private:
    // A group never saved has no key for its items: it is saved first. False when that stopped.
    bool saveNewGroupFirst();
    // A new group, once saved, is found again in the list by its code; false when the list does not hold it.
    bool readListAgainOnSaved();
    // Creates the item form for one visit of the items query and frees it afterwards.
    void openItemForm(const std::function<void(TF_Grupo_Icms_Item& form, db::Query& items)>& visit);
    void layOut();
    QWidget* itemButtons();

    TF_Grupo_Icms& list_;
    framework::SearchDialogs search_;
    db::Connection* database_;
    bool listHoldsSaved_ = true;
    int savedCode_ = 0;
};

// The group list's detail form while the list exists.
extern TF_Grupo_Icms_Detalhe* F_Grupo_Icms_Detalhe;

}  // namespace zavro::icms_groups
