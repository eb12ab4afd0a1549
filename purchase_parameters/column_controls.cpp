#include "column_controls.h"

#include <ui/control_kinds.h>

namespace zavro::purchase_parameters {

ui::SpeedButton* searchButton(QWidget* parent, const char* name, const QString& text) {
    auto* made = new ui::SpeedButton(parent);
    made->setObjectName(QLatin1String(name));
    made->setText(text);
    return made;
}

}  // namespace zavro::purchase_parameters
