#include "lookup_link.h"

#include "error_reporting.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace zavro::ui {

namespace {
// True while an exit handler runs: the focus it moves (a message box, the
// focus given back to a refused edit) is no leave of another lookup edit, so
// two edits refusing their values never pass the focus back and forth.
bool exitRunning = false;
}  // namespace

LookupLink::LookupLink(Edit* edit, SpeedButton* button, F3 f3)
    : QObject(edit), edit_(edit), button_(button), f3_(f3) {
    edit_->installEventFilter(this);
    if (!button_)
        return;
    // A search button is reached with F3, never with Tab.
    button_->setFocusPolicy(Qt::NoFocus);
    connect(button_, &QToolButton::clicked, this, [this] { search(); });
}

LookupLink* LookupLink::of(const QWidget* edit) {
    return edit ? edit->findChild<LookupLink*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void LookupLink::search() {
    if (onSearch && onSearch())
        runExit();
}

bool LookupLink::runExit() {
    leavePending_ = false;
    if (!onExit || exitRunning)
        return true;
    exitRunning = true;
    struct Done {
        ~Done() { exitRunning = false; }
    } done;
    // A refusal (told already) or an error (reported here) keeps the user in the edit.
    if (runAction(onExit))
        return true;
    edit_->setFocus();
    return false;
}

bool LookupLink::editWritable() const { return edit_->isEnabled() && !edit_->isReadOnly(); }

bool LookupLink::runLeaveExit() {
    leavePending_ = false;
    return !editWritable() || runExit();
}

void LookupLink::leave() {
    // The form may have closed or locked the edit meanwhile.
    if (leavePending_ && edit_->isVisible())
        runLeaveExit();
    leavePending_ = false;
}

bool LookupLink::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edit_)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        // A locked edit takes no code, whatever its button's state.
        if (!editWritable())
            return true;
        switch (f3_) {
        case F3::WhenButtonEnabled:
            if (button_ && button_->isVisibleTo(edit_->window()) && button_->isEnabled())
                button_->click();
            break;
        case F3::Always:
            search();
            break;
        case F3::RunsExit:
            // The check sees what was typed, as on leaving.
            if (auto* aware = dynamic_cast<DataAware*>(edit_))
                aware->binding().commit();
            runExit();
            break;
        }
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only the user leaves: Tab, Enter (moving on as Tab does), a click or a
        // shortcut. The form moving the focus (its show handler, giving the focus
        // back), another window taking it (a dialog, a menu), a handler detached
        // (the form running it itself) or a running exit handler are no leave. The
        // handler runs after the edit has written its text, once.
        const bool byUser = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                            reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
        if (byUser && onExit && !exitRunning && !leavePending_) {
            leavePending_ = true;
            QMetaObject::invokeMethod(this, [this] { leave(); }, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zavro::ui
