#include "control_colours.h"

#include <QPalette>
#include <QWidget>

namespace zavro::ui {

QColor windowColour() { return Qt::white; }

QColor menuColour() { return QColor(240, 240, 240); }

QColor buttonFaceColour() { return QColor(240, 240, 240); }

QColor infoColour() {
    return QColor(255, 255, 225);
}

void setBackgroundColour(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, colour);
    control->setPalette(palette);
}

QColor backgroundColour(const QWidget* control) { return control->palette().color(QPalette::Base); }

void setEnabledColoured(QWidget* control, bool enabled) {
    control->setEnabled(enabled);
    setBackgroundColour(control, enabled ? windowColour() : buttonFaceColour());
}

}  // namespace zavro::ui
