#include <database_fixture.h>

#include <db/query.h>
#include <report/layout.h>
#include <report/report.h>
#include <report/report_viewer.h>

#include <QSignalSpy>
#include <QTest>

using namespace zavro;

namespace {

// Five pages or more of animals.
class ReportViewerTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db().executeNative("CREATE TABLE \"ANIMAL\" (\"NOME\" VARCHAR(40))");
        db().startTransaction();
        for (int i = 1; i <= 250; ++i)
            db().execute("INSERT INTO animal (nome) VALUES (:nome)", {{"nome", QStringLiteral("Boi %1").arg(i)}});
        db().commit();
        animals.setConnection(&db());
        animals.setSql("SELECT nome FROM animal");
        animals.open();
        report.dataset = &animals;
        report.detail.height = 18;
        auto& name = report.detail.add<report::DataText>();
        name.field = "NOME";
        name.setGeometry(0, 0, 200, 16);
    }
    db::Query animals;
    report::Report report;
};

TEST_P(ReportViewerTest, TheViewerShowsTheFirstPageAtOnceAndTheRestInTheBackground) {
    report::Document document(report);
    report::ReportViewer viewer;
    viewer.resize(600, 500);
    QSignalSpy status(&viewer, &report::ReportViewer::statusChanged);
    viewer.setDocument(&document);
    viewer.show();
    EXPECT_EQ(viewer.currentPage(), 1);
    EXPECT_GE(document.producedCount(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return document.finished(); }, 5000));
    EXPECT_EQ(viewer.status(), QString("Página 1 de %1").arg(document.pageCount()));
    EXPECT_GE(status.count(), 1);
}

TEST_P(ReportViewerTest, NavigationStaysWithinTheDocument) {
    report::Document document(report);
    report::ReportViewer viewer;
    QSignalSpy pages(&viewer, &report::ReportViewer::pageChanged);
    viewer.setDocument(&document);
    viewer.lastPage();
    const int last = document.pageCount();
    EXPECT_GT(last, 2);
    EXPECT_EQ(viewer.currentPage(), last);
    viewer.nextPage();
    EXPECT_EQ(viewer.currentPage(), last);
    viewer.showPage(2);
    EXPECT_EQ(viewer.currentPage(), 2);
    viewer.firstPage();
    viewer.priorPage();
    EXPECT_EQ(viewer.currentPage(), 1);
    viewer.showPage(last + 10);
    EXPECT_EQ(viewer.currentPage(), last);
    EXPECT_EQ(pages.last().at(0).toInt(), last);
}

TEST_P(ReportViewerTest, ZoomsScaleThePage) {
    report::Document document(report);
    report::ReportViewer viewer;
    viewer.resize(640, 480);
    viewer.setDocument(&document);
    viewer.show();
    viewer.setZoom(report::ReportViewer::Zoom::PageWidth);
    const double width = viewer.scale();
    EXPECT_NEAR(width * report.pageSize().width(), viewer.viewport()->width() - 2 * viewer.deadSpace, 1.0);
    viewer.setZoom(report::ReportViewer::Zoom::WholePage);
    EXPECT_LT(viewer.scale(), width);
    EXPECT_LE(viewer.scale() * report.pageSize().height(), viewer.viewport()->height() - 2 * viewer.deadSpace + 1);
    viewer.setZoom(report::ReportViewer::Zoom::Percentage, 50);
    const double half = viewer.scale();
    viewer.setZoom(report::ReportViewer::Zoom::Percentage, 100);
    EXPECT_DOUBLE_EQ(viewer.scale(), 2 * half);
}

ZAVRO_ON_EVERY_BACKEND(ReportViewerTest);

}  // namespace
