#pragma once

#include <QHash>
#include <QString>

namespace zavro::ui {
enum class DialogKind;
}

namespace zavro::icms_groups {

// The background a rule gives a control with its state.
enum class Shade { Keep, Window, ButtonFace, Menu };

// The item form's controls as its tax rules see them, by object name. The
// form applies each decision to its widgets; ControlStates keeps them, so
// that the rules run on a record without a form.
class ItemControls {
public:
    virtual ~ItemControls() = default;

    virtual bool isEnabled(const char* control) const = 0;
    virtual void setEnabled(const char* control, bool enabled, Shade shade = Shade::Keep) = 0;
    virtual void setShade(const char* control, Shade shade) = 0;
    // Editable or read-only as the session's field switch makes an edit.
    virtual void setEditable(const char* control, bool editable) = 0;
    // A page shows or hides its tab; any other control itself.
    virtual bool isShown(const char* control) const = 0;
    virtual void setShown(const char* control, bool shown) = 0;
    virtual void setCaption(const char* control, const QString& caption) = 0;
    virtual QString activePage() const = 0;
    virtual void activatePage(const char* page) = 0;
    virtual bool canFocus(const char* control) const = 0;
    virtual void focus(const char* control) = 0;
};

// Tells a refusal in a box of that kind, then puts the focus in the control
// when there are controls and it can take it, and ends the action (db::SilentAbort).
[[noreturn]] void refuseThenFocus(const QString& message, ui::DialogKind kind, ItemControls* controls,
                                  const char* focus);

// The controls' states as the rules left them, starting enabled and shown.
class ControlStates : public ItemControls {
public:
    bool isEnabled(const char* control) const override { return !disabled_.contains(QLatin1String(control)); }
    void setEnabled(const char* control, bool enabled, Shade shade = Shade::Keep) override;
    void setShade(const char* control, Shade shade) override;
    void setEditable(const char* control, bool editable) override;
    bool isShown(const char* control) const override { return !hidden_.contains(QLatin1String(control)); }
    void setShown(const char* control, bool shown) override;
    void setCaption(const char* control, const QString& caption) override { captions_[QLatin1String(control)] = caption; }
    QString activePage() const override { return activePage_; }
    void activatePage(const char* page) override { activePage_ = QLatin1String(page); }
    bool canFocus(const char* control) const override { return isEnabled(control) && isShown(control); }
    void focus(const char* control) override { focused_ = QLatin1String(control); }

    Shade shade(const char* control) const { return shades_.value(QLatin1String(control), Shade::Keep); }
    bool isEditable(const char* control) const { return !readOnly_.contains(QLatin1String(control)); }
    QString caption(const char* control) const { return captions_.value(QLatin1String(control)); }
    QString focused() const { return focused_; }

private:
    QHash<QString, bool> disabled_;
    QHash<QString, bool> hidden_;
    QHash<QString, bool> readOnly_;
    QHash<QString, Shade> shades_;
    QHash<QString, QString> captions_;
    QString activePage_;
    QString focused_;
};

}  // namespace zavro::icms_groups
