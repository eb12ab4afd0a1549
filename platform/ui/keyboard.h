#pragma once

#include <QObject>

class QAction;
class QWidget;

namespace zavro::ui {

// The forms' keyboard habit: Enter moves the focus to the next control (in a
// grid, to the next column, back to the first after the last, staying in the
// grid). Multi-line text boxes keep Enter for a new line, or, on the older
// forms, pass it on like any other control. Installed once on a form.
class EnterMovesFocus : public QObject {
public:
    enum class InMemos { NewLine, MovesOn };
    enum class InGrids { NextColumn, MovesOn };
    explicit EnterMovesFocus(QWidget* form, InMemos inMemos = InMemos::NewLine, InGrids inGrids = InGrids::NextColumn);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* form_;
    InMemos inMemos_;
    InGrids inGrids_;
};

// Whether a control can take the focus as the form stands: shown, enabled and focusable.
bool canTakeFocus(const QWidget* control);

// While the widget has the focus its own actions' shortcuts win over the
// form's: a key both use would otherwise be ambiguous and do nothing.
void claimShortcuts(QWidget* widget);

// Escape anywhere on the form runs the form's exit action (which asks about
// unsaved changes before closing).
void closeOnEscape(QWidget* form, QAction* exitAction);

}  // namespace zavro::ui
