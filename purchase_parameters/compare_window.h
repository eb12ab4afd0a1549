#pragma once

#include "settings_catalog.h"

#include <framework/base_forms.h>
#include <framework/lookup.h>

#include <db/query.h>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;

namespace zavro::ui {
class Grid;
}

namespace zavro::purchase_parameters {

class TF_ParametrosCompraGado;

// Two companies' parameters side by side: every setting with its place and
// caption on the detail form, coded values as their captions, the child
// lists row by row; what differs is marked, and may be shown alone. Printable.
class TF_ComparaParametros : public framework::TF_Single_Form5 {
public:
    TF_ComparaParametros(db::Connection* database, TF_ParametrosCompraGado& list, const framework::SearchDialogs& search,
                         QWidget* parent = nullptr);
    ~TF_ComparaParametros() override;

    // Compares the companies chosen above the list.
    void B_ComparaClick();
    void Compara(int first, int second);
    void chkSomenteDiferencasClick();

    QComboBox* cmbEmpresaA;
    QComboBox* cmbEmpresaB;
    QCheckBox* chkSomenteDiferencas;
    ui::SpeedButton* B_Compara;
    ui::SpeedButton* B_Imprime;
    ui::SpeedButton* B_ExportaCSV;
    ui::SpeedButton* B_ExportaXLSX;
    ui::Grid* DBGrid1;
    QLabel* lblResumo;
    db::Query Q_Comparacao;

private:
    void showRows();

    db::Connection* database_;
    TF_ParametrosCompraGado& list_;
    // A detail form never shown: where the settings' places and captions come from.
    std::unique_ptr<QWidget> catalogForm_;
    std::vector<Setting> settings_;
    std::vector<db::Row> rows_;  // every line; the list may show the differing ones only
    QString firstName_;
    QString secondName_;
};

}  // namespace zavro::purchase_parameters
