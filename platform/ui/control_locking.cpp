#include "control_locking.h"

#include "control_colours.h"
#include "data_controls.h"
#include "grid_view.h"

#include <optional>
#include <typeinfo>

namespace zavro::ui {

namespace {

template <typename Kind>
bool is(const QWidget* control) {
    return dynamic_cast<const Kind*>(control) != nullptr;
}

template <typename Kind>
bool isExactly(const QWidget* control) {
    return typeid(*control) == typeid(Kind);
}

void applyToKind(QWidget* control, bool enable) {
    if (auto* edit = dynamic_cast<Edit*>(control)) {
        edit->setReadOnly(!enable);
        return;
    }
    if (is<OtherTextEdit>(control) || is<Button>(control) || is<SpeedButton>(control) || is<RadioGroup>(control) ||
        is<CheckBox>(control) || is<CxRadioGroup>(control) || is<CxDateEdit>(control) ||
        is<DBLookupComboBox>(control) || is<CxGrid>(control))
        control->setEnabled(enable);
}

void setReadOnly(QWidget* control, bool readOnly) {
    if (auto* line = dynamic_cast<QLineEdit*>(control))
        line->setReadOnly(readOnly);
    else if (auto* plain = dynamic_cast<QPlainTextEdit*>(control))
        plain->setReadOnly(readOnly);
    else if (auto* spin = dynamic_cast<QAbstractSpinBox*>(control))
        spin->setReadOnly(readOnly);
    else if (auto* combo = dynamic_cast<ComboBox*>(control))
        combo->setReadOnly(readOnly);
}

enum class Locking { Standard, KeepsTabStop, GridPackMemo };

// The kinds the routine knows, by exact class, and how each is locked.
std::optional<Locking> lockingOf(const QWidget* control) {
    if (isExactly<Edit>(control) || isExactly<DBEdit>(control) || isExactly<CxDateEdit>(control) ||
        isExactly<CxDBDateEdit>(control) || isExactly<CxDBCalcEdit>(control) || isExactly<DBLookupComboBox>(control) ||
        isExactly<DBDateEdit>(control) || isExactly<DBComboBox>(control))
        return Locking::Standard;
    if (isExactly<Memo>(control) || isExactly<DBMemo>(control))
        return Locking::KeepsTabStop;
    if (isExactly<CxDBMemo>(control))
        return Locking::GridPackMemo;
    return std::nullopt;
}

}  // namespace

void setControlsEnabled(QWidget* container, bool enable) {
    for (QWidget* control : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
            setControlsEnabled(control, enable);
        applyToKind(control, enable);
    }
}

void setFieldEditable(QWidget* control, bool editable) {
    const std::optional<Locking> locking = lockingOf(control);
    if (!locking)
        return;
    setReadOnly(control, !editable);
    setBackgroundColour(control, editable ? windowColour() : menuColour());
    if (*locking == Locking::GridPackMemo)
        return;
    if (editable) {
        control->setEnabled(true);
        control->setFocusPolicy(Qt::StrongFocus);
    } else if (*locking == Locking::Standard) {
        control->setFocusPolicy(Qt::ClickFocus);
    }
}

}  // namespace zavro::ui
