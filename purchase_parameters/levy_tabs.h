#pragma once

#include <framework/lookup.h>

#include <QObject>

class QAbstractButton;

namespace Ui {
class ParametersDetailFrame;
}

namespace zavro::db {
class Connection;
class Query;
}  // namespace zavro::db

namespace zavro::ui {
class DBCheckBox;
}

namespace zavro::purchase_parameters {

// The "Fundepec" and "Fundeinfra" invoicing sub-tabs, laid out on the detail
// form's pages: whether each levy is discounted from the settlement, the name
// printed for it, its rate and its tax type. Fundeinfra is not turned on while
// Fundepec is. Their controls carry their columns (`dataField`).
class LevyTabs : public QObject {
public:
    LevyTabs(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
             Ui::ParametersDetailFrame& frame, QObject* parent);

    // Turned on: an empty name becomes "Desc. Fundepec" and an empty rate 0,25.
    void chkDescontarFundepecClick();
    // Refused while Fundepec is on; turned on, an empty name becomes "Desc. Fundeinfra".
    void ckbDescontarFundeinfraClick();

private:
    struct Levy;
    // Lays the levy's settings out on its page; returns its discount box.
    QAbstractButton* settings(QWidget* page, const Levy& levy);
    bool ticked(const char* column) const;
    // An empty column takes the value.
    void fillEmpty(const char* column, const db::Value& value);

    db::Connection* database_;
    db::Query* record_;
    framework::SearchDialogs search_;
};

}  // namespace zavro::purchase_parameters
