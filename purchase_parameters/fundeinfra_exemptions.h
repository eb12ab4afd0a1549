#pragma once

#include "child_list.h"

#include <framework/lookup.h>

#include <QObject>

#include <array>

namespace zavro::framework {
class DetailForm;
}

namespace zavro::ui {
class CxGrid;
class SpeedButton;
}  // namespace zavro::ui

namespace zavro::purchase_parameters {

struct ExemptionKind;

// The entry categories and the suppliers exempt from Fundeinfra for the
// record's company, in the group " Isenções Fundeinfra " of its page. A row is
// added through a search of the ones not yet exempt, after the record is
// saved, and written at once; its code is not typed over.
class FundeinfraExemptions : public QObject {
public:
    FundeinfraExemptions(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                         framework::DetailForm& form, QWidget* page);

    db::Query& Q_Fundeinfra_Categoria() { return lists_[0].list.rows; }
    db::Query& Q_Fundeinfra_Fornecedor() { return lists_[1].list.rows; }

    void openFor(const db::Value& company);

    void btnInsertCategoriaEntradaClick() { add(lists_[0]); }
    void btnDeleteCategoriaEntradaClick() { remove(lists_[0]); }
    void btnInsertFornecedorClick() { add(lists_[1]); }
    void btnDeleteFornecedorClick() { remove(lists_[1]); }

private:
    struct Exemptions {
        const ExemptionKind& kind;
        ChildList list;
        ui::CxGrid* grid = nullptr;
        ui::SpeedButton* insert = nullptr;
        ui::SpeedButton* remove = nullptr;
    };

    void layOut(QWidget* page);
    void prepare(Exemptions& exemptions);
    void add(Exemptions& exemptions);
    void remove(Exemptions& exemptions);
    void followRows(Exemptions& exemptions);

    db::Connection* database_;
    db::Query* record_;
    framework::SearchDialogs search_;
    framework::DetailForm& form_;
    std::array<Exemptions, 2> lists_;
};

}  // namespace zavro::purchase_parameters
