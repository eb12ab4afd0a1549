#pragma once

#include <framework/lookup.h>

#include <QObject>

namespace Ui {
class ParametersDetailFrame;
}

namespace zavro::framework {
class DetailForm;
}

namespace zavro::db {
class Connection;
class Query;
}  // namespace zavro::db

namespace zavro::ui {
class DBEdit;
}

class QGroupBox;

namespace zavro::purchase_parameters {

class TfsaRates;

// The "TFSA" invoicing sub-tab, laid out on its page: the switch over the
// group, and in it the occurrence the levy is settled under (one that deducts
// from the settlement), its currency and the rates per species. Its controls
// carry their columns.
class TfsaTab : public QObject {
public:
    TfsaTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
            framework::DetailForm& form, Ui::ParametersDetailFrame& frame, QObject* parent);

    TfsaRates& rates() const { return *rates_; }

    // The group and the rates' buttons follow the switch: enabled with the
    // window colour, or disabled with the button face.
    void DBCheckBoxUtilizaTFSAClick();
    // The occurrence's description; one that does not deduct from the settlement is told and emptied.
    void DBEditOcorrenciaExit();
    void DBEditMoedaExit();

private:
    void editRecord();

    db::Connection* database_;
    db::Query* record_;
    QGroupBox* GroupBoxTFSA;
    ui::DBEdit* DBEditOcorrencia;
    ui::DBEdit* DBEditMoeda;
    TfsaRates* rates_;
};

}  // namespace zavro::purchase_parameters
