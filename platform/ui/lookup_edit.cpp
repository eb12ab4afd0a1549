#include "lookup_edit.h"

#include <db/database_error.h>

#include <QHBoxLayout>
#include <QKeyEvent>

namespace zavro::ui {

LookupEdit::LookupEdit(QWidget* parent)
    : QWidget(parent), edit_(new DBEdit(this)), button_(new SpeedButton(this)), description_(new QLineEdit(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit_);
    layout->addWidget(button_);
    layout->addWidget(description_, 1);
    button_->setText(QStringLiteral("..."));
    button_->setFocusPolicy(Qt::NoFocus);
    description_->setReadOnly(true);
    description_->setFocusPolicy(Qt::NoFocus);
    edit_->installEventFilter(this);
    connect(button_, &QToolButton::clicked, this, [this] {
        if (onSearch)
            onSearch();
        runExit();
    });
}

bool LookupEdit::runExit() {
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

bool LookupEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
            if (button_->isEnabled())
                button_->click();
            return true;
        }
    }
    if (watched == edit_ && event->type() == QEvent::FocusOut && edit_->isModified()) {
        // The exit handler sees the code the user typed.
        QMetaObject::invokeMethod(this, [this] { runExit(); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zavro::ui
