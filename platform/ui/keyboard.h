#pragma once

#include <QObject>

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

}  // namespace zavro::ui
