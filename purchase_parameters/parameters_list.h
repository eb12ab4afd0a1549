#pragma once

#include "validation.h"

#include <framework/entry_grid5.h>

namespace zavro::purchase_parameters {

// The list of the companies' cattle-purchase parameters, one row per company.
// Its query is the record set the detail form edits.
class TF_ParametrosCompraGado : public framework::TF_EntryGrid5 {
public:
    explicit TF_ParametrosCompraGado(db::Connection* database, QWidget* parent = nullptr);

    void B_LocalizaClick() override;
    void MainTableAfterOpen() override;
    void MainTableAfterInsert();

    ui::Grid* DBGrid1;
    // The open detail form's part in the checks before saving; none while no detail form is open.
    DetailFormRules* detailRules = nullptr;

protected:
    void FormShow() override;
};

}  // namespace zavro::purchase_parameters
