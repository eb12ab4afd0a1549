#pragma once

#include "child_list.h"

#include <QObject>

class QGroupBox;

namespace zavro::ui {
class CxGrid;
}

namespace zavro::purchase_parameters {

// The "Observações Nota Entrada" tab: what the entry note (DANFE) prints
// besides its items, and per state whether the animal transit guide (GTA) is
// printed on it. The states' flags are shared by every company and written
// at once.
class EntryNoteTab : public QObject {
public:
    EntryNoteTab(db::Connection* database, QWidget* page);

    db::Query& Q_Imprime_GTA() { return states_.rows; }

    void openStates();
    // A flag still pending is written.
    void postPending();
    // In change mode the tab is locked but the states' flags stay usable,
    // unless the visit may not write.
    void unlockStates(bool mayWrite);

private:
    ChildList states_;
    QGroupBox* grbDadosGTA = nullptr;
    ui::CxGrid* cxGridImprimeGTA = nullptr;
};

}  // namespace zavro::purchase_parameters
