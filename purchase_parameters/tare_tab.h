#pragma once

#include "child_list.h"

#include <framework/lookup.h>

#include <QObject>

namespace zavro::framework {
class DetailForm;
}

namespace zavro::ui {
class CxGrid;
class SpeedButton;
}  // namespace zavro::ui

namespace zavro::purchase_parameters {

// The "Tara Pesagem" page of the slaughter weighing: the carcass and foetus
// tares of the record, and a carcass tare per species group, each row
// written at once. A row is stored only with its group.
class TareTab : public QObject {
public:
    TareTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
            framework::DetailForm& form, QWidget* page);

    db::Query& qryTaraGrupoEspecie() { return tares_.rows; }

    // Read again for the company; the buttons and the grid follow the visit's rights.
    void openFor(const db::Value& company);
    // A new row left untouched is dropped; another is written (refused without its group).
    void postPending();
    void btnInserirTaraPesagemClick();
    void btnExcluirTaraPesagemClick();
    void grdTaraPesagemDBTableView1Column1PropertiesButtonClick();

private:
    void layOut(QWidget* page);
    void followRows();
    void qryTaraGrupoEspecieBeforePost();

    db::Connection* database_;
    db::Query* record_;
    framework::SearchDialogs search_;
    framework::DetailForm& form_;
    ChildList tares_;
    ui::CxGrid* grdTaraPesagem = nullptr;
    ui::SpeedButton* btnInserirTaraPesagem = nullptr;
    ui::SpeedButton* btnExcluirTaraPesagem = nullptr;
};

}  // namespace zavro::purchase_parameters
