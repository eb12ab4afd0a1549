#pragma once

#include <QColor>

class QWidget;

namespace zavro::ui {

// The background colours the forms paint editable and locked fields with.
QColor windowColour();      // white: a field the user may type in
QColor menuColour();        // the system's menu grey: a locked field
QColor buttonFaceColour();  // the system's button face: a disabled field
QColor infoColour();        // the tooltip background: the cell to type in among read-only ones

void setBackgroundColour(QWidget* control, const QColor& colour);
// Enables a field with the window colour, or disables it with the button face.
void setEnabledColoured(QWidget* control, bool enabled);
QColor backgroundColour(const QWidget* control);

}  // namespace zavro::ui
