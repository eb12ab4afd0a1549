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

// "Outras Operações": further entry categories of the record's company, each
// with its natures of operation inside and outside the state and whether it
// generates payables. Rows are added and changed after the record is saved
// and written as soon as they are posted, once their checks pass.
class OperationNatures : public QObject {
public:
    OperationNatures(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                     framework::DetailForm& form, QWidget* page);

    db::Query& Q_Paramentros_Natureza_Operacao() { return natures_.rows; }

    void openFor(const db::Value& company);
    // Posts a row being typed; a new row left empty is dropped, an incomplete one told.
    void GravaNaturezaOperacao();

    // Change and remove act while the list has rows (and the visit may write).
    void followRows();

    void SpeedButton17Click();
    void SpeedButton18Click();
    void SpeedButton19Click();
    // The checks of a row before it is written, in their order.
    void Q_Paramentros_Natureza_OperacaoBeforePost();

private:
    void layOut(QWidget* page);
    void chooseInCell(const char* sql, const QString& column);
    void describeCategory();
    bool complete();

    db::Connection* database_;
    db::Query* record_;
    framework::SearchDialogs search_;
    framework::DetailForm& form_;
    ChildList natures_;
    ui::CxGrid* cxGrid2 = nullptr;
    ui::SpeedButton* SpeedButton17 = nullptr;
    ui::SpeedButton* SpeedButton18 = nullptr;
    ui::SpeedButton* SpeedButton19 = nullptr;
};

// A nature of operation that exists; one that does not is told with the field's name.
bool ValidaNaturezaOperacao(db::Connection& database, const db::Value& nature, const QString& fieldName);

}  // namespace zavro::purchase_parameters
