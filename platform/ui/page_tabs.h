#pragma once

class QTabWidget;
class QWidget;

namespace zavro::ui {

// Shows or hides the tab of one page of a page control (laid out in Designer
// or not). When the active page's tab goes, the first page whose tab shows
// becomes the active one, so that no hidden page stays on screen.
void setPageVisible(QTabWidget* pages, QWidget* page, bool visible);
bool isPageVisible(const QTabWidget* pages, const QWidget* page);

// Brings every page a control lies on to the front, the outermost first (a
// page shown may show a default page inside it, which the next step replaces).
void showPagesOf(QWidget* control);

// How the tabs are drawn: as tabs, or as a row of flat buttons.
enum class TabStyle { Tabs, Buttons };
void setTabStyle(QTabWidget* pages, TabStyle style);

}  // namespace zavro::ui
