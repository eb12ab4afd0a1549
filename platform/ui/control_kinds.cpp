#include "control_kinds.h"

#include <db/format_settings.h>

namespace zavro::ui {

DateEdit::DateEdit(QWidget* parent) : QDateTimeEdit(parent) {
    setDisplayFormat(db::formatSettings().shortDateFormat);
    setCalendarPopup(true);
}

}  // namespace zavro::ui
