#pragma once

#include "child_list.h"

#include <framework/lookup.h>

#include <QObject>

namespace Ui {
class ParametersDetailFrame;
}

namespace zavro::framework {
class DetailForm;
}

namespace zavro::ui {
class CxGrid;
class DBEdit;
class SpeedButton;
}  // namespace zavro::ui

class QGroupBox;

namespace zavro::purchase_parameters {

// The "Fundesa" invoicing sub-tab, laid out on its page: the switch over the
// group, the index the levy is counted in and its tax type, and the value in
// index units of each species group with its value per head in money at
// today's index value. Rows are added and changed after the record is saved
// and written as soon as they are posted.
class FundesaTab : public QObject {
public:
    FundesaTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
               framework::DetailForm& form, Ui::ParametersDetailFrame& frame, QObject* parent);

    db::Query& Q_Fundesa() { return values_.rows; }

    void openFor(const db::Value& company);
    // The value column's title: the record's index sign ("Valor UPF"), "Valor Índice" without one.
    void showIndexTitle();
    void postPending() { values_.postPending(); }

    // The group is unlocked (white edits) or locked (menu grey) with the switch.
    void DBCheckBoxFundesaCalcularClick();
    // The index's name and value of today, its sign as the value column's title.
    void DBEditFundesaIndiceExit();
    void bfundesaGrupoEspecieClick();
    void SpeedButton24Click();
    void SpeedButton25Click();
    // The value per head: the value in index units times today's index value, to 4 places.
    void Q_FundesaBeforePost();

private:
    void layOut(QWidget* page);
    void layOutValues();
    void editRecord();

    db::Connection* database_;
    db::Query* record_;
    framework::SearchDialogs search_;
    framework::DetailForm& form_;
    ChildList values_;
    QGroupBox* GroupBoxCalculaFundesa = nullptr;
    ui::DBEdit* DBEditFundesaIndice = nullptr;
    ui::DBEdit* DBEditFundesaTipoImposto = nullptr;
    ui::CxGrid* cxGrid3 = nullptr;
    ui::SpeedButton* bfundesaGrupoEspecie = nullptr;
    ui::SpeedButton* SpeedButton24 = nullptr;
    ui::SpeedButton* SpeedButton25 = nullptr;
};

}  // namespace zavro::purchase_parameters
