#pragma once

#include <framework/base_forms.h>

#include <db/query.h>

namespace zavro::ui {
class CxGrid;
class GridTableView;
class SpeedButton;
}  // namespace zavro::ui

namespace zavro::icms_groups {

// The remarks other benefits of the same code already use, for the benefit
// being edited to take one. The caller sets Qr_Formulas' parameters
// (`beneficio_fiscal`, `id_grupo_icms_beneficio_fiscal`) and opens it; the
// picker is accepted when a remark was chosen.
class TF_Grupo_Icms_Item_BeneficioFiscal_DadosAdicionais : public framework::TF_Single_Form {
public:
    explicit TF_Grupo_Icms_Item_BeneficioFiscal_DadosAdicionais(db::Connection& database, QWidget* parent = nullptr);

    // Takes the current row's remark and closes; nothing without a row.
    void B_GravaClick();
    QString chosenRemark() const { return chosen_; }

    db::Query Qr_Formulas;
    ui::CxGrid* Grid_Formula;
    ui::GridTableView* View_Formula;
    ui::SpeedButton* B_Grava;

private:
    QString chosen_;
};

}  // namespace zavro::icms_groups
