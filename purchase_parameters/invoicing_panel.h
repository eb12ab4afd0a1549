#pragma once

#include <framework/lookup.h>

#include <QWidget>

#include <functional>

namespace zavro::db {
class Connection;
class Query;
}  // namespace zavro::db

namespace zavro::ui {
class DBCheckBox;
class DBEdit;
class SpeedButton;
}  // namespace zavro::ui

namespace zavro::purchase_parameters {

// The general settings of the entry invoice above the invoicing sub-tabs: cost
// object, series, printing options, ICMS group, the note's unit of measure,
// the weight discount and the validity of purchase orders. Its controls carry
// their columns (`dataField`); the detail form binds them with its own.
class InvoicingPanel : public QWidget {
public:
    // `openIcmsGroups` shows the ICMS group list over the form, modally.
    InvoicingPanel(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                   std::function<void(QWidget* owner)> openIcmsGroups, QWidget* parent = nullptr);

    void DBEdit3Exit();
    void DBEdit28Exit();
    void b_cad_icmsClick();
    // The unit's description, and grouping by unit value only for "KG".
    void DBEditUnidadeMedidaNotaEntradaExit();
    void chkUtilizaDescontoLoteAbateClick();
    void chkUtilizaValidadeOCClick();

    ui::DBEdit* DBEdit3;
    ui::SpeedButton* b_obj_custo;
    ui::DBEdit* DBEdit28;
    ui::SpeedButton* B_ICMS;
    ui::SpeedButton* b_cad_icms;
    ui::DBEdit* DBEditUnidadeMedidaNotaEntrada;
    ui::SpeedButton* b_unidadeMedida;
    ui::DBCheckBox* chkUtilizaDescontoLoteAbate;
    ui::DBEdit* edtPercentualDescontoAbate;
    ui::DBCheckBox* chkUtilizaValidadeOC;
    ui::DBEdit* edtDiasValidadeOC;
    ui::DBCheckBox* ckbBloqueiaNegociacaoOCAprovada;
    ui::DBCheckBox* DBCheckBoxAgruparItens;

private:
    void layOut();
    void connectLookups(const framework::SearchDialogs& search);
    bool editable() const;
    // The edit of a box's number: enabled with the window colour, or disabled
    // with the button face and a number it holds set to 0.
    void followBox(bool checked, ui::DBEdit* edit, const char* column);

    db::Connection* database_;
    db::Query* record_;
    std::function<void(QWidget*)> openIcmsGroups_;
};

}  // namespace zavro::purchase_parameters
