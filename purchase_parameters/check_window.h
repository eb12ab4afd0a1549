#pragma once

#include <framework/base_forms.h>

#include <db/query.h>

class QLabel;

namespace zavro::ui {
class Grid;
}

namespace zavro::purchase_parameters {

class TF_ParametrosCompraGado;

// The companies' stored parameters as the save's rules find them: one line
// per rule a company fails, with the page of the detail form where it is
// mended. A double click opens that company there, on that control; the list
// prints and exports (framework::addListTools).
class TF_VerificaParametros : public framework::TF_Single_Form5 {
public:
    TF_VerificaParametros(db::Connection* database, TF_ParametrosCompraGado& list, QWidget* parent = nullptr);

    // Checks every company under a progress the user may cancel, and lists what fails.
    void Verifica();
    // Opens the company of the current line in the detail form, on its control.
    void DBGrid1DblClick();

    db::Query Q_Falhas;
    ui::Grid* DBGrid1;
    QLabel* lblResumo;
    ui::SpeedButton* B_Imprime;
    ui::SpeedButton* B_ExportaCSV;
    ui::SpeedButton* B_ExportaXLSX;

private:
    db::Connection* database_;
    TF_ParametrosCompraGado& list_;
};

}  // namespace zavro::purchase_parameters
