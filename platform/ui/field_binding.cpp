#include "field_binding.h"

#include "dialogs.h"

#include <db/database_error.h>

#include <QEvent>
#include <QWidget>

namespace zavro::ui {

FieldBinding::FieldBinding(QWidget* control, Show show, Take take)
    : control_(control), show_(std::move(show)), take_(std::move(take)), link_([this] { refresh(); }) {
    control_->installEventFilter(this);
}

void FieldBinding::refresh() {
    const QSignalBlocker quiet(control_);
    show_(link_.field());
    edited_ = false;
}

bool FieldBinding::commit() {
    if (!edited_)
        return true;
    edited_ = false;
    try {
        link_.write(take_);
        return true;
    } catch (const db::DatabaseError& error) {
        Dialogs::messageDialog(error.message(), DialogKind::Error, {DialogButton::Ok});
        refresh();
        return false;
    }
}

bool FieldBinding::eventFilter(QObject* watched, QEvent* event) {
    if (watched == control_ && event->type() == QEvent::FocusOut)
        commit();
    return false;
}

}  // namespace zavro::ui
