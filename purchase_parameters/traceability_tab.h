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
class DBCheckBox;
class DBMemo;
}  // namespace zavro::ui

namespace zavro::purchase_parameters {

class ControlPointTab;
class FinalClassificationTab;

// The slaughter "Rastreabilidade" sub-tab: general options and the pH check
// procedure, where the badge or label is generated with the two control
// point pages, and the European Union export qualification.
class TraceabilityTab : public QObject {
public:
    TraceabilityTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                    Ui::ParametersDetailFrame& frame, QObject* parent);

    ControlPointTab& controlPoint() const { return *controlPoint_; }
    FinalClassificationTab& finalClassification() const { return *finalClassification_; }

    // At every opening, after the mode's locks (which lock the whole sub-tab
    // in change mode): what each page gives back or follows, and a granted
    // qualification that cannot be withdrawn here.
    void followOpening(bool changeMode);

private:
    void layOutGeneral(QWidget* page);

    ControlPointTab* controlPoint_;
    FinalClassificationTab* finalClassification_;
    ui::DBMemo* DBMemo3 = nullptr;
    ui::DBCheckBox* DB_Habilitado_ue = nullptr;
};

}  // namespace zavro::purchase_parameters
