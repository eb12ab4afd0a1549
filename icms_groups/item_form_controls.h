#pragma once

#include "item_controls.h"

class QTabWidget;
class QWidget;

namespace zavro::icms_groups {

// The rules' decisions applied to a form's widgets, found by object name
// under the form; the pages are those of its page control, when it has one.
class FormControls : public ItemControls {
public:
    explicit FormControls(QWidget& form, QTabWidget* pages = nullptr) : form_(form), pages_(pages) {}

    bool isEnabled(const char* control) const override;
    void setEnabled(const char* control, bool enabled, Shade shade = Shade::Keep) override;
    void setShade(const char* control, Shade shade) override;
    void setEditable(const char* control, bool editable) override;
    bool isShown(const char* control) const override;
    void setShown(const char* control, bool shown) override;
    void setCaption(const char* control, const QString& caption) override;
    QString activePage() const override;
    void activatePage(const char* page) override;
    bool canFocus(const char* control) const override;
    void focus(const char* control) override;

private:
    // The widget of that name; a name the form does not have is a fault of the rules.
    QWidget* widget(const char* control) const;
    bool isPage(const QWidget* widget) const;

    QWidget& form_;
    QTabWidget* pages_;
    mutable QHash<QString, QWidget*> found_;
};

}  // namespace zavro::icms_groups
