#pragma once

#include <QObject>

class QAction;
class QWidget;

namespace zavro::ui {

// The forms' keyboard habit: Enter moves the focus to the next control (in a
// grid, to the next column, back to the first after the last); a memo keeps
// Enter for a new line. Installed once on a form.
class EnterMovesFocus : public QObject {
public:
    explicit EnterMovesFocus(QWidget* form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* form_;
};

// Escape anywhere on the form runs the form's exit action (which asks about
// unsaved changes before closing).
void closeOnEscape(QWidget* form, QAction* exitAction);

}  // namespace zavro::ui
