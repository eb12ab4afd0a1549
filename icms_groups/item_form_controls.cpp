/*
 * Lets the tax rules work on a form's controls by object name, without knowing their classes. Each
 * call finds its widget through one cached search and then changes its state, colour, caption,
 * visibility or focus. Pages of the tab widget are told apart from ordinary controls, because
 * showing or hiding them goes through their tabs.
 */
#include "item_form_controls.h"

#include <ui/control_colours.h>
#include <ui/control_locking.h>
#include <ui/keyboard.h>
#include <ui/page_tabs.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include <stdexcept>

namespace zavro::icms_groups {

// Searches the form once per name and keeps the pointer, so a control must not be deleted while
// this object is in use. An unknown name throws and is not cached, so callers never get null and a
// misspelt name shows at its first use.
QWidget* FormControls::widget(const char* control) const {
    const QString name = QLatin1String(control);
    auto found = found_.constFind(name);
    if (found != found_.constEnd())
        return *found;
    auto* widget = form_.findChild<QWidget*>(name);
    if (!widget)
        throw std::logic_error(std::string("no control named ") + control);
    found_.insert(name, widget);
    return widget;
}

// Without a tab widget nothing counts as a page, and every control is treated as an ordinary one.
bool FormControls::isPage(const QWidget* widget) const {
    return pages_ && pages_->indexOf(const_cast<QWidget*>(widget)) >= 0;
}

bool FormControls::isEnabled(const char* control) const { return widget(control)->isEnabled(); }

// Shade::Keep changes the enabled state and leaves the colour as it was.
void FormControls::setEnabled(const char* control, bool enabled, Shade shade) {
    widget(control)->setEnabled(enabled);
    setShade(control, shade);
}

void FormControls::setShade(const char* control, Shade shade) {
    switch (shade) {
    case Shade::Keep:
        return;
    case Shade::Window:
        ui::setBackgroundColour(widget(control), ui::windowColour());
        return;
    case Shade::ButtonFace:
        ui::setBackgroundColour(widget(control), ui::buttonFaceColour());
        return;
    case Shade::Menu:
        ui::setBackgroundColour(widget(control), ui::menuColour());
        return;
    }
}

void FormControls::setEditable(const char* control, bool editable) { ui::setFieldEditable(widget(control), editable); }

bool FormControls::isShown(const char* control) const {
    QWidget* shown = widget(control);
    // isHidden tells only whether the control itself was hidden. A control on a page that is not
    // in front still counts as shown, which isVisible would deny.
    return isPage(shown) ? ui::isPageVisible(pages_, shown) : !shown->isHidden();
}

void FormControls::setShown(const char* control, bool shown) {
    QWidget* target = widget(control);
    if (isPage(target))
        ui::setPageVisible(pages_, target, shown);
    else
        target->setVisible(shown);
}

// The caption goes to the text of a label or button or to the title of a group box; any other kind
// of control is left unchanged without an error.
void FormControls::setCaption(const char* control, const QString& caption) {
    QWidget* target = widget(control);
    if (auto* label = qobject_cast<QLabel*>(target))
        label->setText(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(target))
        button->setText(caption);
    else if (auto* group = qobject_cast<QGroupBox*>(target))
        group->setTitle(caption);
}

// Empty when there is no tab widget or it has no current page.
QString FormControls::activePage() const {
    return pages_ && pages_->currentWidget() ? pages_->currentWidget()->objectName() : QString();
}

// A hidden page, or a control that is no page, is ignored and the current page stays in front.
void FormControls::activatePage(const char* page) {
    QWidget* target = widget(page);
    if (isPage(target) && ui::isPageVisible(pages_, target))
        pages_->setCurrentWidget(target);
}

bool FormControls::canFocus(const char* control) const { return ui::canTakeFocus(widget(control)); }

void FormControls::focus(const char* control) { widget(control)->setFocus(); }

}  // namespace zavro::icms_groups
