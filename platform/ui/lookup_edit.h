#pragma once

#include "data_controls.h"

#include <QLineEdit>
#include <QWidget>

#include <functional>

namespace zavro::ui {

// The lookup of a code: the code edit, a search button and a read-only
// description. F3 in the edit clicks the button; the button's search runs,
// then the exit handler, which looks the description up (and may refuse the
// code by throwing SilentAbort after telling the user, keeping the focus).
class LookupEdit : public QWidget {
public:
    explicit LookupEdit(QWidget* parent = nullptr);

    DBEdit* edit() const { return edit_; }
    SpeedButton* button() const { return button_; }
    QLineEdit* description() const { return description_; }

    std::function<void()> onSearch;  // opens the search dialog and writes the chosen code
    std::function<void()> onExit;    // the exit handler of the edit

    // Runs the exit handler as leaving the edit does; false when it refused the value.
    bool runExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DBEdit* edit_;
    SpeedButton* button_;
    QLineEdit* description_;
};

}  // namespace zavro::ui
