#pragma once

#include <framework/lookup.h>

#include <QObject>

namespace Ui {
class ParametersDetailFrame;
}

namespace zavro::db {
class Connection;
class Query;
}  // namespace zavro::db

namespace zavro::ui {
class DBEdit;
class SpeedButton;
}  // namespace zavro::ui

namespace zavro::purchase_parameters {

class OpenDetailForm;

// The "Título a Pagar" invoicing sub-tab, laid out on its page: the company
// that collects the payables, how titles are grouped and their due date
// computed, and the occurrence under which a return to an individual seller
// is added to the settlement. Its controls carry their columns.
class PayablesTab : public QObject {
public:
    PayablesTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                OpenDetailForm& form, Ui::ParametersDetailFrame& frame, QObject* parent);

    // The occurrence and its observation are usable only while the return is added to the settlement.
    void HabilitaOcorrenciaDevolucao(bool enable);
    void DBEdit16Exit();
    // A debit occurrence only; another is told and the focus stays in the edit.
    void DBEdit37Exit();

private:
    db::Connection* database_;
    db::Query* record_;
    OpenDetailForm& form_;
    ui::DBEdit* DBEdit37 = nullptr;
    ui::DBEdit* DBEdit38 = nullptr;
    ui::SpeedButton* SpeedButton21 = nullptr;
};

}  // namespace zavro::purchase_parameters
