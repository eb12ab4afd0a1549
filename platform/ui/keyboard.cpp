#include "keyboard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QAction>
#include <QKeyEvent>
#include <QShortcut>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace zavro::ui {

EnterMovesFocus::EnterMovesFocus(QWidget* form, InMemos inMemos, InGrids inGrids)
    : QObject(form), form_(form), inMemos_(inMemos), inGrids_(inGrids) {
    QApplication::instance()->installEventFilter(this);
}

bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != form_->window() || !form_->isAncestorOf(widget))
        return false;
    if (inMemos_ == InMemos::NewLine && (qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QTextEdit*>(widget)))
        return false;
    auto* grid = qobject_cast<QAbstractItemView*>(widget);
    for (QWidget* outer = widget->parentWidget(); grid == nullptr && outer != nullptr; outer = outer->parentWidget())
        grid = qobject_cast<QAbstractItemView*>(outer);
    if (grid != nullptr && grid != widget) {
        // A cell's editor writes its text as it closes; Enter then goes on as in the grid.
        grid->setFocus(Qt::OtherFocusReason);
        widget = grid;
    }
    if (grid != nullptr && inGrids_ == InGrids::NextColumn) {
        const QModelIndex current = grid->currentIndex();
        if (current.isValid() && grid->model()) {
            const int columns = grid->model()->columnCount(current.parent());
            const bool last = current.column() + 1 >= columns;
            grid->setCurrentIndex(grid->model()->index(current.row(), last ? 0 : current.column() + 1, current.parent()));
            return true;
        }
    }
    // Leaving the control makes it write its value, as Tab would.
    QWidget* next = widget->nextInFocusChain();
    while (next != widget && !((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisible()))
        next = next->nextInFocusChain();
    next->setFocus(Qt::TabFocusReason);
    return true;
}

void closeOnEscape(QWidget* form, QAction* exitAction) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), form);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, exitAction, &QAction::trigger);
}

namespace {

class ShortcutClaim : public QObject {
public:
    explicit ShortcutClaim(QWidget* widget) : QObject(widget), widget_(widget) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (QAction* action : widget_->actions()) {
            if (!action->isEnabled() || action->shortcut() != pressed)
                continue;
            event->accept();
            if (event->type() == QEvent::KeyPress)
                action->trigger();
            return true;
        }
        return false;
    }

private:
    QWidget* widget_;
};

}  // namespace

void claimShortcuts(QWidget* widget) { widget->installEventFilter(new ShortcutClaim(widget)); }

bool canTakeFocus(const QWidget* control) {
    return control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus;
}

}  // namespace zavro::ui
