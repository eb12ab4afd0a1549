/*
 * Hides and shows the pages of one tab widget step by step and checks which page is active
 * afterwards, above all when the active page's own tab goes.
 */
#include <modal_driver.h>

#include <ui/page_tabs.h>

#include <QTabWidget>

#include <gtest/gtest.h>

using namespace zavro;

namespace {

TEST(PageTabs, HidingTheActivePagesTabMakesTheFirstShownPageActive) {
    QTabWidget pages;
    QWidget* geral = new QWidget;
    QWidget* difal = new QWidget;
    QWidget* pauta = new QWidget;
    pages.addTab(geral, "Geral");
    pages.addTab(difal, "DIFAL");
    pages.addTab(pauta, "Pauta");
    pages.show();

    ui::setPageVisible(&pages, pauta, false);
    EXPECT_EQ(pages.currentWidget(), geral) << "another page's tab leaves the active page alone";
    // With pauta hidden already, hiding geral and then the active difal leaves no tab to move to,
    // so difal stays current.
    pages.setCurrentWidget(difal);
    ui::setPageVisible(&pages, geral, false);
    ui::setPageVisible(&pages, difal, false);
    EXPECT_EQ(pages.currentWidget(), difal) << "no tab shown: the page stays where it was";
    ui::setPageVisible(&pages, pauta, true);
    ui::setPageVisible(&pages, geral, true);
    ui::setPageVisible(&pages, difal, true);
    // Makes the middle page active: its next neighbour is pauta and the first shown page is geral,
    // so the two possible choices give different results.
    pages.setCurrentWidget(difal);
    ui::setPageVisible(&pages, difal, false);
    EXPECT_EQ(pages.currentWidget(), geral) << "the first page shown, not the next one";
    pages.setCurrentWidget(pauta);
    ui::setPageVisible(&pages, pauta, false);
    EXPECT_EQ(pages.currentWidget(), geral);
    EXPECT_FALSE(ui::isPageVisible(&pages, pauta));
    EXPECT_TRUE(ui::isPageVisible(&pages, geral));
    ui::setTabStyle(&pages, ui::TabStyle::Buttons);
    EXPECT_TRUE(test::grabToPng(&pages, test::picture("page_tabs_buttons")));
}

}  // namespace
