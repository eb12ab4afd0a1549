#include <ui/control_colours.h>
#include <ui/control_locking.h>
#include <ui/data_controls.h>
#include <ui/grid_view.h>

#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

using namespace zavro;

namespace {

// A kind a form might derive for its own needs.
class FormOwnEdit : public ui::DBEdit {
public:
    using DBEdit::DBEdit;
};

enum class Effect { ReadOnly, Disabled, Untouched };

struct Kind {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    Effect effect;
};

bool isReadOnly(QWidget* control) {
    if (auto* line = qobject_cast<QLineEdit*>(control))
        return line->isReadOnly();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        return spin->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        return plain->isReadOnly();
    if (auto* combo = dynamic_cast<ui::ComboBox*>(control))
        return combo->isReadOnly();
    return false;
}

TEST(ControlLocking, LockingAContainerActsByKindAndWalksIntoNestedContainers) {
    const std::vector<Kind> kinds = {
        {"Edit", [](QWidget* p) { return new ui::Edit(p); }, Effect::ReadOnly},
        {"DBEdit", [](QWidget* p) { return new ui::DBEdit(p); }, Effect::ReadOnly},
        {"derived DBEdit", [](QWidget* p) { return new FormOwnEdit(p); }, Effect::ReadOnly},
        {"Memo", [](QWidget* p) { return new ui::Memo(p); }, Effect::Disabled},
        {"DBMemo", [](QWidget* p) { return new ui::DBMemo(p); }, Effect::Disabled},
        {"DBRichMemo", [](QWidget* p) { return new ui::DBRichMemo(p); }, Effect::Disabled},
        {"DBDateEdit", [](QWidget* p) { return new ui::DBDateEdit(p); }, Effect::Disabled},
        {"Button", [](QWidget* p) { return new ui::Button(p); }, Effect::Disabled},
        {"SpeedButton", [](QWidget* p) { return new ui::SpeedButton(p); }, Effect::Disabled},
        {"RadioGroup", [](QWidget* p) { return new ui::RadioGroup(p); }, Effect::Disabled},
        {"DBRadioGroup", [](QWidget* p) { return new ui::DBRadioGroup(p); }, Effect::Disabled},
        {"CheckBox", [](QWidget* p) { return new ui::CheckBox(p); }, Effect::Disabled},
        {"DBCheckBox", [](QWidget* p) { return new ui::DBCheckBox(p); }, Effect::Disabled},
        {"CxRadioGroup", [](QWidget* p) { return new ui::CxRadioGroup(p); }, Effect::Disabled},
        {"CxDBRadioGroup", [](QWidget* p) { return new ui::CxDBRadioGroup(p); }, Effect::Disabled},
        {"CxDateEdit", [](QWidget* p) { return new ui::CxDateEdit(p); }, Effect::Disabled},
        {"CxDBDateEdit", [](QWidget* p) { return new ui::CxDBDateEdit(p); }, Effect::Disabled},
        {"DBLookupComboBox", [](QWidget* p) { return new ui::DBLookupComboBox(p); }, Effect::Disabled},
        {"CxGrid", [](QWidget* p) { return new ui::CxGrid(p); }, Effect::Disabled},
        {"ComboBox", [](QWidget* p) { return new ui::ComboBox(p); }, Effect::Untouched},
        {"DBComboBox", [](QWidget* p) { return new ui::DBComboBox(p); }, Effect::Untouched},
        {"CxDBSpinEdit", [](QWidget* p) { return new ui::CxDBSpinEdit(p); }, Effect::Untouched},
        {"CxDBTimeEdit", [](QWidget* p) { return new ui::CxDBTimeEdit(p); }, Effect::Untouched},
        {"CxDBCalcEdit", [](QWidget* p) { return new ui::CxDBCalcEdit(p); }, Effect::Untouched},
        {"CxDBMemo", [](QWidget* p) { return new ui::CxDBMemo(p); }, Effect::Untouched},
        {"Label", [](QWidget* p) { return new QLabel(p); }, Effect::Untouched},
    };
    QWidget panel;
    auto* tabs = new ui::PageControl(&panel);
    auto* sheet = new QWidget;
    tabs->addTab(sheet, "Geral");
    std::vector<QWidget*> controls;
    for (const Kind& kind : kinds)
        controls.push_back(kind.make(sheet));

    ui::setControlsEnabled(&panel, false);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i].name);
        EXPECT_EQ(isReadOnly(controls[i]), kinds[i].effect == Effect::ReadOnly);
        EXPECT_EQ(controls[i]->isEnabled(), kinds[i].effect != Effect::Disabled);
    }
    EXPECT_TRUE(tabs->isEnabled()) << "a page control is walked into, not disabled";
    ui::setControlsEnabled(&panel, true);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i].name);
        EXPECT_FALSE(isReadOnly(controls[i]));
        EXPECT_TRUE(controls[i]->isEnabled());
    }
}

TEST(ControlLocking, ALockedEditStaysEnabledAndFocusableWhileTheButtonBesideItIsDisabled) {
    QWidget panel;
    auto* edit = new ui::DBEdit(&panel);
    auto* button = new ui::Button(&panel);
    ui::setControlsEnabled(&panel, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(edit->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(button->isEnabled());
}

struct FieldKind {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    bool keepsTabStopWhenLocked;
    bool touchesEnabledAndTabStop;
};

TEST(ControlLocking, MakingOneFieldEditableOrLockedActsOnTheExactKindsOnly) {
    const std::vector<FieldKind> kinds = {
        {"Edit", [](QWidget* p) { return new ui::Edit(p); }, false, true},
        {"DBEdit", [](QWidget* p) { return new ui::DBEdit(p); }, false, true},
        {"Memo", [](QWidget* p) { return new ui::Memo(p); }, true, true},
        {"DBMemo", [](QWidget* p) { return new ui::DBMemo(p); }, true, true},
        {"CxDateEdit", [](QWidget* p) { return new ui::CxDateEdit(p); }, false, true},
        {"CxDBDateEdit", [](QWidget* p) { return new ui::CxDBDateEdit(p); }, false, true},
        {"CxDBCalcEdit", [](QWidget* p) { return new ui::CxDBCalcEdit(p); }, false, true},
        {"DBLookupComboBox", [](QWidget* p) { return new ui::DBLookupComboBox(p); }, false, true},
        {"DBDateEdit", [](QWidget* p) { return new ui::DBDateEdit(p); }, false, true},
        {"DBComboBox", [](QWidget* p) { return new ui::DBComboBox(p); }, false, true},
        {"CxDBMemo", [](QWidget* p) { return new ui::CxDBMemo(p); }, true, false},
    };
    QWidget form;
    for (const FieldKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        QWidget* control = kind.make(&form);
        control->setEnabled(false);
        ui::setFieldEditable(control, false);
        EXPECT_TRUE(isReadOnly(control));
        EXPECT_EQ(ui::backgroundColour(control), ui::menuColour());
        EXPECT_FALSE(control->isEnabled()) << "locking leaves enabled as it was";
        EXPECT_EQ(bool(control->focusPolicy() & Qt::TabFocus), kind.keepsTabStopWhenLocked);
        ui::setFieldEditable(control, true);
        EXPECT_FALSE(isReadOnly(control));
        EXPECT_EQ(ui::backgroundColour(control), ui::windowColour());
        EXPECT_EQ(control->isEnabled(), kind.touchesEnabledAndTabStop);
    }
}

TEST(ControlLocking, AKindDerivedFromAKnownEditIsLeftUntouched) {
    QWidget form;
    auto* edit = new FormOwnEdit(&form);
    const QColor before = ui::backgroundColour(edit);
    ui::setFieldEditable(edit, false);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_EQ(ui::backgroundColour(edit), before);
    EXPECT_EQ(edit->focusPolicy(), Qt::StrongFocus);
}

}  // namespace
