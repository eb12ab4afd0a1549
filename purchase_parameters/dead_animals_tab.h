#pragma once

#include <framework/lookup.h>

#include <QList>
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

class QAbstractButton;
class QGroupBox;

namespace zavro::purchase_parameters {

// The "Animais Mortos" invoicing sub-tab, laid out on its page: whether
// animals dead in transit or in quarantine are reported in the settlement,
// and the carcass destination (not rendering) and quality given to each.
class DeadAnimalsTab : public QObject {
public:
    DeadAnimalsTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                   Ui::ParametersDetailFrame& frame, QObject* parent);

    // The four lookups follow the box; `clearing` (a user's uncheck) also empties their eight columns.
    void DBChk_AnimaisMortosClick(bool clearing);
    // In change mode a company that reports dead animals keeps its settings
    // and one that does not may switch them on; in insert mode the box is free.
    void applyModeLock(bool changeMode);

private:
    struct Lookup;
    void addLookup(QGroupBox* group, int row, const Lookup& lookup);
    void enableLookups(bool on);
    // The description of a destination (not rendering) or quality; one not found is told and emptied.
    void checkedExit(ui::DBEdit* edit, const Lookup& lookup);
    bool editing() const;

    db::Connection* database_;
    db::Query* record_;
    framework::SearchDialogs search_;
    QAbstractButton* DBChk_AnimaisMortos = nullptr;
    QGroupBox* GroupBoxAnimaisMortos = nullptr;
    QList<ui::DBEdit*> edits_;
    QList<ui::SpeedButton*> buttons_;
};

}  // namespace zavro::purchase_parameters
