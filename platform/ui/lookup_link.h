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
// SilentAbort after telling the user, keeping the focus). The user leaving the
// edit runs the exit handler too, once per leave, whether or not they typed.
// The edit may be bound to a field or not. The link lives as a child of the
// edit. An edit without a button has only its exit handler.
//
// A locked edit (read-only or disabled) stays locked: F3 in it does nothing,
// and leaving it runs no exit handler, so nothing can write, refuse or empty
// its column nor keep the focus in it. Its button, where the form leaves it
// enabled, still searches.
class LookupLink : public QObject {
    Q_OBJECT

public:
    // What F3 in a writable edit does (in a locked one, nothing).
    enum class F3 {
        WhenButtonEnabled,  // clicks the button while it is shown and enabled; otherwise nothing
        Always,             // runs the search whatever the button's state
        RunsExit,           // runs the exit handler, not the search
    };

    LookupLink(Edit* edit, SpeedButton* button, F3 f3 = F3::WhenButtonEnabled);
    // The link of an edit, or null when it has none.
    static LookupLink* of(const QWidget* edit);

    Edit* edit() const { return edit_; }
    SpeedButton* button() const { return button_; }

    // Opens the search dialog; true when it wrote a chosen code into the edit's record or text.
    std::function<bool()> onSearch;
    // The exit handler of the edit; while it is empty, leaving the edit runs nothing.
    std::function<void()> onExit;

    // The search as the button runs it, whatever the button's state.
    void search();
    // Runs the exit handler; false when it refused the value.
    bool runExit();
    // Runs the exit handler as leaving the edit does: not for a locked edit.
    bool runLeaveExit();
    // Whether the user can write in the edit: enabled and not read-only.
    bool editWritable() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void leave();

    Edit* edit_;
    SpeedButton* button_;
    F3 f3_;
    // A leave whose exit handler has yet to run (it runs once the edit has written its text).
    bool leavePending_ = false;
};

}  // namespace zavro::ui
