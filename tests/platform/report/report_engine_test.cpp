#include <database_fixture.h>
#include <modal_driver.h>
#include <pdf_reader.h>

#include <db/query.h>
#include <report/layout.h>
#include <report/output.h>
#include <report/report.h>
#include <report/units.h>

#include <QDir>
#include <QTemporaryDir>

using namespace zavro;
using report::Band;

namespace {

// Animals of three lots; the even ones carry a long remark.
class ReportEngineTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db().executeNative("CREATE TABLE \"ANIMAL\" (\"ID\" NUMERIC NOT NULL PRIMARY KEY, \"LOTE\" VARCHAR(10), "
                           "\"NOME\" VARCHAR(40), \"PESO\" NUMERIC, \"OBS\" VARCHAR(2000))");
        db().executeNative("CREATE TABLE \"VACINA\" (\"ANIMAL\" NUMERIC, \"VACINA\" VARCHAR(30))");
        db().execute("INSERT INTO vacina (animal, vacina) VALUES (2, 'Aftosa')");
        db().execute("INSERT INTO vacina (animal, vacina) VALUES (2, 'Brucelose')");
        animals.setConnection(&db());
        vaccines.setConnection(&db());
        vaccines.setSql("SELECT vacina FROM vacina WHERE animal = :animal ORDER BY vacina");
    }
    void addAnimals(int count, const QString& remark = {}) {
        for (int id = 1; id <= count; ++id)
            db().execute("INSERT INTO animal (id, lote, nome, peso, obs) VALUES (:id, :lote, :nome, :peso, :obs)",
                         {{"id", id},
                          {"lote", QStringLiteral("L%1").arg((id - 1) / 10 + 1)},
                          {"nome", QStringLiteral("Boi %1").arg(id)},
                          {"peso", 450.5 + id},
                          {"obs", remark.isEmpty() ? db::Value() : db::Value(remark)}});
        animals.setSql("SELECT id, lote, nome, peso, obs FROM animal ORDER BY id");
        animals.open();
        animals.fieldByName("PESO").displayFormat = "#,##0.00";
    }
    // Page header with a title, a detail line per animal, a footer with the page number.
    void layOut() {
        report.dataset = &animals;
        report.setMargins(10, 10, 10, 10);
        report.pageHeader.height = 30;
        auto& title = report.pageHeader.add<report::Label>();
        title.caption = "Animais do Lote";
        title.setGeometry(0, 0, 300, 20);
        report.detail.height = 18;
        addText(report.detail, "NOME", 0, 200);
        auto& weight = addText(report.detail, "PESO", 210, 100);
        weight.alignment = Qt::AlignRight;
        report.pageFooter.height = 20;
        auto& page = report.pageFooter.add<report::SystemData>();
        page.kind = report::SystemData::Kind::PageOfCount;
        page.prefix = "Página ";
        page.setGeometry(0, 0, 200, 16);
    }
    report::DataText& addText(Band& band, const QString& field, double left, double width) {
        auto& text = band.add<report::DataText>();
        text.field = field;
        text.setGeometry(left, 0, width, 16);
        return text;
    }
    test::PdfContents printed(report::Document& document) {
        const QString path = folder.filePath("report.pdf");
        QString error;
        EXPECT_TRUE(report::writePdf(document, path, &error)) << error.toStdString();
        return test::readPdf(path);
    }
    db::Query animals;
    db::Query vaccines;
    report::Report report;
    QTemporaryDir folder;
};

TEST_P(ReportEngineTest, RowsFlowOverPagesUnderHeaderAndAboveFooter) {
    addAnimals(130);
    layOut();
    report::Document document(report);
    const auto pdf = printed(document);
    ASSERT_EQ(pdf.pageCount(), document.pageCount());
    ASSERT_GE(pdf.pageCount(), 3);
    for (int page = 0; page < pdf.pageCount(); ++page) {
        const QString text = pdf.pageTexts[page];
        EXPECT_TRUE(text.contains("Animais do Lote")) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Página %1 de %2").arg(page + 1).arg(pdf.pageCount()))) << page;
        EXPECT_FALSE(pdf.landscape(page));
        // The footer comes after the page's last line.
        EXPECT_GT(text.indexOf("Página"), text.lastIndexOf("Boi ")) << page;
    }
    EXPECT_TRUE(pdf.pageTexts[0].contains("Boi 1 "));
    EXPECT_TRUE(pdf.pageTexts.last().contains("Boi 130"));
    EXPECT_TRUE(pdf.text().contains("451,50"));
    EXPECT_TRUE(pdf.text().contains("580,50"));
    int lines = 0;
    for (const QString& page : pdf.pageTexts)
        lines += static_cast<int>(page.count("Boi "));
    EXPECT_EQ(lines, 130);
}

TEST_P(ReportEngineTest, PagesAreLaidOutOnDemandAndTheCurrentRecordStays) {
    addAnimals(400);
    layOut();
    animals.moveTo(5);
    report::Document document(report);
    ASSERT_TRUE(document.produceNextPage());
    EXPECT_FALSE(document.finished());
    EXPECT_EQ(document.pageCount(), 0);  // not known yet
    EXPECT_LT(document.rowsPrinted(), 100);
    document.produceAll();
    EXPECT_EQ(document.rowsPrinted(), 400);
    EXPECT_EQ(animals.recNo(), 5);
    EXPECT_EQ(animals.fieldByName("ID").asInteger(), 6);
}

TEST_P(ReportEngineTest, AnEmptyDatasetPrintsOnePageOrNothing) {
    addAnimals(0);
    layOut();
    report::Document printing(report);
    printing.produceAll();
    EXPECT_EQ(printing.pageCount(), 1);
    report.printIfEmpty = false;
    report::Document nothing(report);
    EXPECT_FALSE(nothing.produceNextPage());
    EXPECT_EQ(nothing.pageCount(), 0);
}

TEST_P(ReportEngineTest, GroupHeadersPrintWhenTheirFieldChanges) {
    addAnimals(25);
    layOut();
    auto& lot = report.addGroupHeader("LOTE", 20);
    auto& caption = lot.add<report::Label>();
    caption.caption = "Lote:";
    caption.setGeometry(0, 0, 40, 16);
    addText(lot, "LOTE", 45, 60);
    report::Document document(report);
    const QString text = printed(document).text();
    EXPECT_EQ(text.count("Lote:"), 3);
    EXPECT_LT(text.indexOf("L2"), text.indexOf("Boi 11 "));
    EXPECT_GT(text.indexOf("L2"), text.indexOf("Boi 10 "));
}

TEST_P(ReportEngineTest, AMemoGrowsWithItsTextAndPushesTheNextLineDown) {
    const QString remark = QStringList(40, "pastagem irrigada com suplemento mineral").join(' ') + " FIM";
    addAnimals(30, remark);
    layOut();
    auto& memo = report.detail.add<report::Memo>();
    memo.field = "OBS";
    memo.setGeometry(320, 0, 390, 16);
    report::Document document(report);
    const auto pdf = printed(document);
    // Every word of every remark is printed, so each animal needs several lines.
    EXPECT_EQ(pdf.text().count("FIM"), 30);
    EXPECT_GE(pdf.pageCount(), 10);
    const auto& ops = document.pages().page(0).ops;
    double firstTop = -1, secondTop = -1;
    for (const auto& op : ops) {
        if (op.text == "Boi 1")
            firstTop = op.rect.top();
        if (op.text == "Boi 2")
            secondTop = op.rect.top();
    }
    ASSERT_GE(firstTop, 0);
    ASSERT_GE(secondTop, 0);
    EXPECT_GT(secondTop - firstTop, 100);
}

TEST_P(ReportEngineTest, ASubReportListsEachRowsChildrenAndNothingWithoutThem) {
    addAnimals(3);
    layOut();
    auto& child = report.detail.add<report::SubReport>();
    child.setGeometry(20, 18, 300, 0);
    report::Report& vaccineList = child.report();
    vaccineList.dataset = &vaccines;
    vaccineList.titleBand.height = 16;
    auto& heading = vaccineList.titleBand.add<report::Label>();
    heading.caption = "Vacinas";
    heading.setGeometry(0, 0, 100, 16);
    vaccineList.detail.height = 16;
    addText(vaccineList.detail, "VACINA", 10, 200);
    report.detail.beforePrint = [&](Band&, const report::RecordView& record) {
        vaccines.close();
        vaccines.params.set("animal", record.value("ID"));
        vaccines.open();
        child.enabled = !vaccines.isEmpty();
    };
    report::Document document(report);
    const QString text = printed(document).text();
    EXPECT_EQ(text.count("Vacinas"), 1);
    EXPECT_LT(text.indexOf("Boi 2"), text.indexOf("Aftosa"));
    EXPECT_LT(text.indexOf("Aftosa"), text.indexOf("Brucelose"));
    EXPECT_LT(text.indexOf("Brucelose"), text.indexOf("Boi 3"));
}

TEST_P(ReportEngineTest, CheckBoxesAreTickedByOne) {
    addAnimals(3);
    db().execute("UPDATE animal SET lote = '1' WHERE id = 2");
    animals.close();
    animals.open();
    layOut();
    auto& tick = report.detail.add<report::CheckBox>();
    tick.field = "LOTE";
    tick.setGeometry(320, 2, 12, 12);
    report::Document document(report);
    document.produceAll();
    std::vector<bool> ticks;
    for (const auto& op : document.pages().page(0).ops)
        if (op.kind == report::DrawOp::Kind::CheckBox)
            ticks.push_back(op.checked);
    EXPECT_EQ(ticks, (std::vector<bool>{false, true, false}));
}

TEST_P(ReportEngineTest, LandscapePagesPrintLandscapeAndPicturesShow) {
    addAnimals(5);
    layOut();
    report.setOrientation(QPageLayout::Landscape);
    EXPECT_NEAR(report.bandWidth(), report::mmToUnits(277), 0.01);
    QImage logo(120, 40, QImage::Format_RGB32);
    logo.fill(QColor(0, 0, 128));
    auto& picture = report.pageHeader.add<report::Image>();
    picture.picture = logo;
    picture.setGeometry(report.bandWidth() - 120, 0, 120, 28);
    report::Document document(report);
    const QString path = folder.filePath("landscape.pdf");
    ASSERT_TRUE(report::writePdf(document, path));
    const auto pdf = test::readPdf(path);
    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_TRUE(pdf.landscape(0));
    const QString png = test::picture("report_engine_landscape");
    ASSERT_TRUE(test::pdfPageToPng(path, 1, png.chopped(4)));
    const QImage page(png);
    ASSERT_FALSE(page.isNull());
    // The navy logo sits at the top right corner of the printable area.
    const QPoint logoSpot(page.width() - static_cast<int>(page.width() * 40.0 / 297.0), page.height() * 15 / 210);
    const QColor spot = page.pixelColor(logoSpot);
    EXPECT_LT(spot.red() + spot.green(), 10);
    EXPECT_NEAR(spot.blue(), 128, 5);
}

TEST_P(ReportEngineTest, AFileThatCannotBeWrittenIsToldNotThrown) {
    addAnimals(1);
    layOut();
    report::Document document(report);
    QString error;
    EXPECT_FALSE(report::writePdf(document, folder.filePath("missing/folder/report.pdf"), &error));
    EXPECT_TRUE(error.contains("missing/folder/report.pdf"));
}

TEST_P(ReportEngineTest, APdfGivenUpLeavesTheFileThatWasThere) {
    addAnimals(130);
    layOut();
    const QString path = folder.filePath("report.pdf");
    {
        QFile before(path);
        ASSERT_TRUE(before.open(QIODevice::WriteOnly));
        before.write("earlier");
    }
    report::Document counted(report);
    counted.produceAll();
    ASSERT_GT(counted.pageCount(), 1);
    // Given up after laying out the first page, then after painting the first.
    for (const int lastStep : {1, counted.pageCount() + 1}) {
        report::Document document(report);
        QString error;
        std::vector<int> steps;
        EXPECT_FALSE(report::writePdf(document, path, &error, [&](int step) {
            steps.push_back(step);
            return step < lastStep;
        }));
        EXPECT_TRUE(error.isEmpty());
        EXPECT_EQ(steps.back(), lastStep);
        QFile after(path);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), "earlier");
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"report.pdf"});
}

ZAVRO_ON_EVERY_BACKEND(ReportEngineTest);

}  // namespace
