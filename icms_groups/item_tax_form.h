#pragma once

#include <framework/detail_form.h>
#include <framework/lookup.h>

namespace zavro::ui {
class DBEdit;
class DBMemo;
class DBText;
class SpeedButton;
}  // namespace zavro::ui

namespace zavro::icms_groups {

// One aggregated tax of an ICMS group item: its order, type, rate and the
// formulas of a sale and of a return, which only an administrator changes.
// It edits the item form's taxes query.
class TF_Grupo_Icms_Item_Imposto : public framework::TF_DetailGrid2 {
public:
    TF_Grupo_Icms_Item_Imposto(db::Query& taxes, const framework::SearchDialogs& search, QWidget* parent = nullptr);

    // Fills the tax type's name from its code; an unknown code empties it.
    void describeType();

    ui::DBEdit* DBEdit3;
    ui::DBEdit* DBEdit1;
    ui::SpeedButton* b_tipo_imposto;
    ui::DBText* DBText4;
    ui::DBEdit* DBEdit2;
    ui::DBMemo* DBFormula;
    ui::DBMemo* DBFormulaDevolucao;

protected:
    void FormShow() override;

private:
    void layOut(db::Query& taxes);
    void connectTypeSearch(const framework::SearchDialogs& search);

    db::Query& taxes_;
};

}  // namespace zavro::icms_groups
