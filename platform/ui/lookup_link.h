#pragma once

#include "control_kinds.h"
#include "data_controls.h"

#include <QObject>

#include <functional>

namespace zavro::ui {

// The lookup of a code over an edit and its search button laid out on a form
// (the description beside them is the form's own). F3 in the edit runs the
// search; the button runs it; when the search chose a code, the exit handler
// runs, which looks the description up (and may refuse the code by throwing
// SilentAbort after telling the user, keeping the focus). Leaving the edit
// after typing runs the exit handler too. The link lives as a child of the edit.
class LookupLink : public QObject {
    Q_OBJECT

public:
    // When F3 runs the search: only while the button is enabled, or always.
    enum class F3 { WhenButtonEnabled, Always };

    LookupLink(DBEdit* edit, SpeedButton* button, F3 f3 = F3::WhenButtonEnabled);
    // The link of an edit, or null when it has none.
    static LookupLink* of(const QWidget* edit);

    DBEdit* edit() const { return edit_; }
    SpeedButton* button() const { return button_; }

    // Opens the search dialog; true when it wrote a chosen code into the record.
    std::function<bool()> onSearch;
    // The exit handler of the edit.
    std::function<void()> onExit;

    // The search as the button runs it, whatever the button's state.
    void search();
    // Runs the exit handler as leaving the edit does; false when it refused the value.
    bool runExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DBEdit* edit_;
    SpeedButton* button_;
    F3 f3_;
};

}  // namespace zavro::ui
