#pragma once

#include <QString>

namespace zavro::purchase_parameters {

// Where on the detail form a column of the parameters is mended: the control
// bound to it and the pages it lies on ("Faturamento › Funrural").
struct ControlPlace {
    QString control;
    QString page;
};

// The place of a column the save's rules name; empty when none is known.
ControlPlace placeOfColumn(const QString& column);

}  // namespace zavro::purchase_parameters
