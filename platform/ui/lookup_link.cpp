#include "lookup_link.h"

#include <db/database_error.h>

#include <QKeyEvent>

namespace zavro::ui {

LookupLink::LookupLink(DBEdit* edit, SpeedButton* button, F3 f3)
    : QObject(edit), edit_(edit), button_(button), f3_(f3) {
    // A search button is reached with F3, never with Tab.
    button_->setFocusPolicy(Qt::NoFocus);
    edit_->installEventFilter(this);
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
    if (!onExit)
        return true;
    try {
        onExit();
        return true;
    } catch (const db::SilentAbort&) {
        edit_->setFocus();
        return false;
    }
}

bool LookupLink::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        if (button_->isEnabled())
            button_->click();
        else if (f3_ == F3::Always)
            search();
        return true;
    }
    if (watched == edit_ && event->type() == QEvent::FocusOut && edit_->isModified()) {
        // The exit handler sees the code the user typed.
        QMetaObject::invokeMethod(this, [this] { runExit(); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zavro::ui
