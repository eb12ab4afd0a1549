#pragma once

#include "child_list.h"

#include <framework/lookup.h>

#include <QObject>

class QHBoxLayout;

namespace zavro::framework {
class DetailForm;
}

namespace zavro::ui {
class CxGrid;
class SpeedButton;
}  // namespace zavro::ui

namespace zavro::purchase_parameters {

// The TFSA rate of each cattle species for the record's company: one rate per
// species, by animal ("A") or by the animal's value ("V"). Rows are added
// after the record is saved and written as soon as they are posted.
class TfsaRates : public QObject {
public:
    TfsaRates(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
              framework::DetailForm& form, QWidget* parent);

    db::Query& Q_TFSA() { return rates_.rows; }
    // The grid with its buttons, for the TFSA group.
    QHBoxLayout* layout() const { return layout_; }

    void openFor(const db::Value& company);
    // The types offered in the grid, as the database lists them.
    void readTypes();
    // A row being typed is posted; a new one still without species or rate is dropped.
    void postPending();
    // The buttons act as the TFSA switch says (and only on a visit that may write).
    void enableButtons(bool on);

    void b_AdicionaClick();
    void b_ExcluiClick();
    void cxGridTFSADBTableView1Column1PropertiesButtonClick();
    void Q_TFSABeforePost();

private:
    void layOut(QWidget* parent);
    // The species' description, empty when there is none of that code.
    void describeSpecies();

    db::Connection* database_;
    db::Query* record_;
    framework::SearchDialogs search_;
    framework::DetailForm& form_;
    ChildList rates_;
    db::Query Q_PesquisaTipo;
    ui::CxGrid* cxGridTFSA = nullptr;
    ui::SpeedButton* b_Adiciona = nullptr;
    ui::SpeedButton* b_Exclui = nullptr;
    QHBoxLayout* layout_ = nullptr;
};

}  // namespace zavro::purchase_parameters
