/*
 * Opens a print preview on a report of 200 lines and drives it from inside its modal loop, with
 * keys sent to the page box, menu actions and the zoom list. Execute returns when the window
 * closes, so the checks on the live preview sit in the callback registered beforehand, and the
 * callback must end by closing the window. The fixture supplies the table, the open query and a
 * report layout of one number per line.
 */
#include "suite_fixture.h"

#include <modal_driver.h>

#include <framework/num_edit.h>
#include <db/query.h>
#include <framework/report/preview.h>
#include <report/layout.h>
#include <report/report.h>
#include <report/report_viewer.h>

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

using namespace zavro;

namespace {

// A report of the suite's cities, one per line, several pages long.
class PreviewTest : public test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connection->executeNative("CREATE TABLE \"LINHA\" (\"N\" NUMERIC)");
        // One transaction around the 200 inserts spares a commit for each row.
        connection->startTransaction();
        for (int n = 1; n <= 200; ++n)
            connection->execute("INSERT INTO linha (n) VALUES (:n)", {{"n", n}});
        connection->commit();
        lines.setConnection(connection.get());
        lines.setSql("SELECT n FROM linha ORDER BY n");
        lines.open();
        report.dataset = &lines;
        report.detail.height = 20;
        auto& number = report.detail.add<report::DataText>();
        number.field = "N";
        number.setGeometry(0, 0, 100, 16);
    }
    // The report holds the address of this query, so it is declared first and thus destroyed after
    // the report.
    db::Query lines;
    report::Report report;
};

TEST_P(PreviewTest, PagesComeWithTheFocusAndTheKeysNavigate) {
    framework::TF_Preview preview;
    const auto driven = test::onNextModal([&](QWidget*) {
        framework::TNumEdit* box = preview.NumEdit1;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
        // Executed turns true while the window is still open; the page count is final later, when
        // the viewer is complete, hence the second wait below before the count is read.
        ASSERT_TRUE(QTest::qWaitFor([&] { return preview.Executed; }, 3000));
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(preview.AdrockComboBox1->currentText(), "Largura da Página");
        EXPECT_EQ(preview.ppViewer1->zoom(), report::ReportViewer::Zoom::PageWidth);
        EXPECT_EQ(box->value(), 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return preview.ppViewer1->complete(); }, 5000));
        const int pages = preview.ppViewer1->knownPageCount();
        EXPECT_GE(pages, 4);
        EXPECT_EQ(preview.L_Status->text(), QString("Página 1 de %1").arg(pages));

        // With Ctrl, End and Home go to the last and first page; without it, further down, they
        // scroll within the page.
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(preview.ppViewer1->currentPage(), pages);
        EXPECT_EQ(box->value(), pages);
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(preview.ppViewer1->currentPage(), 1);
        // The 3 must replace the 1 that the box shows: page 3 is expected, not 13.
        QTest::keyClicks(box, "3");
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(preview.ppViewer1->currentPage(), 3);
        QTest::keyClicks(box, ",");
        EXPECT_EQ(box->text(), "3") << "the page box takes no decimals";

        QScrollBar* vertical = preview.ppViewer1->verticalScrollBar();
        ASSERT_GT(vertical->maximum(), 0);
        // Starts from the top of the page, so that the distance moved by Page Down can be measured
        // from 0: ten single steps, or the whole way if the page ends sooner.
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_PageDown);
        EXPECT_EQ(vertical->value(), std::min(vertical->maximum(), 10 * vertical->singleStep()));
        QTest::keyClick(box, Qt::Key_End);
        EXPECT_EQ(vertical->value(), vertical->maximum());
        // At the bottom Page Down turns to the next page and starts at its top, and Page Up from
        // there returns to the bottom of the page before. This needs a page 4, which the count of
        // at least 4 above provides.
        QTest::keyClick(box, Qt::Key_PageDown);
        EXPECT_EQ(preview.ppViewer1->currentPage(), 4);
        EXPECT_EQ(vertical->value(), 0);
        QTest::keyClick(box, Qt::Key_PageUp);
        EXPECT_EQ(preview.ppViewer1->currentPage(), 3);
        EXPECT_EQ(vertical->value(), vertical->maximum());

        // Choosing a zoom from the list must leave the focus in the page box, where the navigation
        // keys are handled.
        preview.AdrockComboBox1->setCurrentText("Página Inteira");
        EXPECT_EQ(preview.ppViewer1->zoom(), report::ReportViewer::Zoom::WholePage);
        preview.AdrockComboBox1->setCurrentText("50%");
        EXPECT_EQ(preview.ppViewer1->zoom(), report::ReportViewer::Zoom::Percentage);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_TRUE(test::grabToPng(&preview, test::picture("preview")));
        // Closes the preview and so lets Execute return.
        QTest::keyClick(&preview, Qt::Key_Escape);
    });
    preview.Execute(report);
    EXPECT_TRUE(preview.Executed);
    EXPECT_FALSE(preview.isVisible());
}

TEST_P(PreviewTest, TheMenuShortcutsMoveTheFocus) {
    framework::TF_Preview preview;
    const auto driven = test::onNextModal([&](QWidget*) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
        ASSERT_TRUE(QTest::qWaitFor([&] { return preview.Executed; }, 3000));
        // Triggering the action moves the focus to the zoom list, which makes the next check
        // meaningful: the page box has to win the focus back.
        preview.Zoom1->trigger();
        EXPECT_TRUE(preview.AdrockComboBox1->hasFocus());
        preview.Irparapgina1->trigger();
        EXPECT_TRUE(preview.NumEdit1->hasFocus());
        // A Qt line edit normally claims Ctrl+Z for itself before a menu shortcut can run, so the
        // box has to let this key pass.
        QTest::keyClick(preview.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(preview.AdrockComboBox1->hasFocus()) << "Ctrl+Z from the page box is the zoom, not an undo";
        EXPECT_EQ(preview.Imprime1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        // The second way out of the preview, next to Escape in the test above.
        preview.B_Sair->click();
    });
    preview.Execute(report);
    EXPECT_FALSE(preview.isVisible());
}

ZAVRO_ON_EVERY_SUITE_BACKEND(PreviewTest);

}  // namespace
