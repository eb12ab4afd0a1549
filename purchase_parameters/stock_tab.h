#pragma once

#include <framework/lookup.h>

#include <QList>
#include <QObject>

#include <utility>

class QGridLayout;

namespace zavro::db {
class Connection;
class Query;
}  // namespace zavro::db

namespace zavro::ui {
class DBEdit;
class SpeedButton;
}  // namespace zavro::ui

namespace zavro::purchase_parameters {

// The slaughter "Estoque" sub-tab: the standard carcass yield and the stock
// movement types of slaughtered cattle and raw material (entry, exit,
// return, reclassification), each typed of its operation ("E" or "S").
class StockTab : public QObject {
public:
    StockTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search, QWidget* page);

    // A yield or reclassification movement not yet set (empty or 0) stays
    // editable in change mode, so that it can be set later.
    void unlockUnset();

private:
    struct Movement;
    std::pair<ui::DBEdit*, ui::SpeedButton*> addMovement(QWidget* group, QGridLayout* grid, const Movement& movement);
    bool unset(const char* column) const;

    db::Connection* database_;
    db::Query* record_;
    framework::SearchDialogs search_;
    ui::DBEdit* edtRendimentoPadraoCarcaca = nullptr;
    // The two reclassification movements, with their buttons.
    QList<std::pair<ui::DBEdit*, ui::SpeedButton*>> reclassification_;
};

}  // namespace zavro::purchase_parameters
