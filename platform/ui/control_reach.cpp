#include "control_reach.h"

#include "keyboard.h"
#include "page_tabs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>

namespace zavro::ui {

namespace {

constexpr int kMarkMilliseconds = 1500;
constexpr int kMarkMargin = 3;

// The page control whose page `widget` is, or null.
const QTabWidget* pagesHolding(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    auto* pages = parent != nullptr ? qobject_cast<const QTabWidget*>(parent->parentWidget()) : nullptr;
    return pages != nullptr && pages->indexOf(const_cast<QWidget*>(widget)) >= 0 ? pages : nullptr;
}

}  // namespace

bool isReachable(const QWidget* control) {
    for (const QWidget* up = control; up != nullptr && !up->isWindow(); up = up->parentWidget()) {
        if (const QTabWidget* pages = pagesHolding(up)) {
            if (!isPageVisible(pages, up))
                return false;
        } else if (up->isHidden()) {
            return false;
        }
    }
    return true;
}

Reached bringToUser(QWidget* control, Qt::FocusReason reason) {
    showPagesOf(control);
    // A page shown for the first time lays itself out before it can be scrolled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QWidget* up = control->parentWidget(); up != nullptr && !up->isWindow(); up = up->parentWidget())
        if (auto* scrolled = qobject_cast<QScrollArea*>(up))
            scrolled->ensureWidgetVisible(control);
    if (canTakeFocus(control)) {
        control->setFocus(reason);
        return Reached::Focused;
    }
    markBriefly(control);
    return Reached::Marked;
}

void markBriefly(QWidget* control) {
    QWidget* around = control->parentWidget() != nullptr ? control->parentWidget() : control;
    auto* mark = new QFrame(around);
    mark->setObjectName(QLatin1String(kControlMarkName));
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    mark->setFocusPolicy(Qt::NoFocus);
    mark->setStyleSheet(QStringLiteral("#%1 { border: 3px solid #e8590c; border-radius: 3px; background: transparent; }")
                            .arg(QLatin1String(kControlMarkName)));
    const QRect shown = around == control ? control->rect() : control->geometry();
    mark->setGeometry(shown.adjusted(-kMarkMargin, -kMarkMargin, kMarkMargin, kMarkMargin).intersected(around->rect()));
    mark->show();
    mark->raise();
    QTimer::singleShot(kMarkMilliseconds, mark, &QObject::deleteLater);
}

}  // namespace zavro::ui
