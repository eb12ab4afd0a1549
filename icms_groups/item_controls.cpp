/*
 * Keeps control states as sets of exceptions, so a control found in none of them counts as
 * enabled, editable and shown, and ends a refused action once the user has been told why.
 */
#include "item_controls.h"

#include <db/database_error.h>
#include <ui/dialogs.h>

namespace zavro::icms_groups {

namespace {

void mark(QHash<QString, bool>& set, const char* control, bool on) {
    if (on)
        set.insert(QLatin1String(control), true);
    else
        set.remove(QLatin1String(control));
}

}  // namespace

void refuseThenFocus(const QString& message, ui::DialogKind kind, ItemControls* controls, const char* focus) {
    ui::Dialogs::messageDialog(message, kind, {ui::DialogButton::Ok});
    if (controls && controls->canFocus(focus))
        controls->focus(focus);
    throw db::SilentAbort();
}

void ControlStates::setEnabled(const char* control, bool enabled, Shade shade) {
    mark(disabled_, control, !enabled);
    setShade(control, shade);
}

// Keep leaves the last stored shade in place.
void ControlStates::setShade(const char* control, Shade shade) {
    if (shade != Shade::Keep)
        shades_[QLatin1String(control)] = shade;
}

// Making a control editable also enables it, while making it read-only leaves its enabled state as
// it was.
void ControlStates::setEditable(const char* control, bool editable) {
    mark(readOnly_, control, !editable);
    if (editable)
        mark(disabled_, control, false);
    setShade(control, editable ? Shade::Window : Shade::Menu);
}

void ControlStates::setShown(const char* control, bool shown) { mark(hidden_, control, !shown); }

}  // namespace zavro::icms_groups
