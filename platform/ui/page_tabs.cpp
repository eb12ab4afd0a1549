#include "page_tabs.h"

#include <utility>
#include <vector>

#include <QTabBar>
#include <QTabWidget>

namespace zavro::ui {

void setPageVisible(QTabWidget* pages, QWidget* page, bool visible) {
    const int index = pages->indexOf(page);
    if (index < 0)
        return;
    const bool wasActive = pages->currentIndex() == index;
    pages->setTabVisible(index, visible);
    if (visible || !wasActive)
        return;
    for (int other = 0; other < pages->count(); ++other) {
        if (pages->isTabVisible(other)) {
            pages->setCurrentIndex(other);
            return;
        }
    }
}

bool isPageVisible(const QTabWidget* pages, const QWidget* page) {
    const int index = pages->indexOf(page);
    return index >= 0 && pages->isTabVisible(index);
}

void setTabStyle(QTabWidget* pages, TabStyle style) {
    // Buttons: raised while not chosen, pressed in when chosen, no page frame joined to them.
    pages->setDocumentMode(style == TabStyle::Buttons);
    pages->tabBar()->setStyleSheet(style == TabStyle::Buttons
                                       ? QStringLiteral("QTabBar::tab { border: 2px outset palette(mid); margin: 1px; "
                                                        "padding: 3px 10px; } QTabBar::tab:selected { border-style: inset; }")
                                       : QString());
}

void showPagesOf(QWidget* control) {
    std::vector<std::pair<QTabWidget*, QWidget*>> path;
    for (QWidget* shown = control; shown->parentWidget() != nullptr; shown = shown->parentWidget()) {
        if (auto* pages = qobject_cast<QTabWidget*>(shown->parentWidget()->parentWidget());
            pages != nullptr && pages->indexOf(shown) >= 0)
            path.emplace_back(pages, shown);
    }
    for (auto step = path.rbegin(); step != path.rend(); ++step)
        step->first->setCurrentWidget(step->second);
}

}  // namespace zavro::ui
