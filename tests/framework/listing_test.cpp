#include "suite_fixture.h"

#include <modal_driver.h>
#include <pdf_reader.h>

#include <framework/entry_grid2.h>
#include <framework/entry_grid5.h>
#include <framework/report/company_logo.h>
#include <framework/report/listing.h>
#include <report/layout.h>
#include <report/output.h>
#include <report/preview_window.h>
#include <report/units.h>
#include <report/report_viewer.h>
#include <ui/grid_view.h>

#include <QAbstractButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace zavro;
using framework::TF_Listagem;
using framework::TF_Listagem5;

namespace {

// Cattle lots with a code, a name, a weight and a date.
class ListingTest : public test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connection->executeNative("CREATE TABLE \"LOTE\" (\"CODIGO\" NUMERIC, \"NOME\" VARCHAR(60), "
                                  "\"PESO\" NUMERIC, \"ENTRADA\" DATE)");
        connection->startTransaction();
        for (int code = 1; code <= 60; ++code)
            connection->execute("INSERT INTO lote (codigo, nome, peso, entrada) VALUES (:c, :n, :p, :d)",
                                {{"c", code}, {"n", QStringLiteral("Lote %1 Fazenda Boa Vista").arg(code)},
                                 {"p", 1000.25 * code}, {"d", QDate(2026, 3, 1).addDays(code)}});
        connection->commit();
        lots.setConnection(connection.get());
        lots.setSql("SELECT codigo, nome, peso, entrada FROM lote ORDER BY codigo");
        lots.open();
        lots.fieldByName("PESO").displayFormat = "#,##0.00";
        grid.setDataset(&lots);
    }
    void showColumns(std::vector<int> widths, std::vector<bool> visible = {}) {
        static const char* fields[] = {"CODIGO", "NOME", "PESO", "ENTRADA"};
        static const char* captions[] = {"Código", "Nome", "Peso", "Entrada"};
        std::vector<ui::GridColumn> columns;
        for (std::size_t i = 0; i < widths.size(); ++i)
            columns.push_back({.name = QString("col%1").arg(i), .fieldName = fields[i % 4],
                               .caption = QString("%1 %2").arg(captions[i % 4]).arg(i), .width = widths[i],
                               .visible = visible.empty() || visible[i]});
        grid.setColumns(columns);
    }
    std::vector<double> titleLefts(const framework::Listing& listing) const {
        std::vector<double> lefts;
        for (const auto& element : listing.ColumnHeaderBand1->elements())
            lefts.push_back(element->left);
        return lefts;
    }
    test::PdfContents printed(framework::Listing& listing) {
        report::Document document(listing.report());
        const QString path = folder.filePath("listing.pdf");
        EXPECT_TRUE(report::writePdf(document, path));
        return test::readPdf(path);
    }
    db::Query lots;
    ui::Grid grid;
    QTemporaryDir folder;
};

TEST_P(ListingTest, ColumnsThatFitStayOnAPortraitPage) {
    showColumns({60, 250, 90, 80});
    TF_Listagem5 listing;
    listing.CriaRelatorio(grid);
    listing.QRLabel1->caption = "Listagem Lotes";
    EXPECT_EQ(titleLefts(listing), (std::vector<double>{1, 71, 331, 431}));
    const auto pdf = printed(listing);
    ASSERT_GE(pdf.pageCount(), 2);
    EXPECT_FALSE(pdf.landscape(0));
    const QString first = pdf.pageTexts[0];
    for (const char* expected : {"Listagem Lotes", "Código 0", "Nome 1", "Peso 2", "Entrada 3",
                                 "Lote 1 Fazenda Boa Vista", "1.000,25", "02/03/2026", "ZAVRO - Sistemas Corporativos",
                                 "Emissão:", "Página:"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(pdf.text().contains("60.015,00"));
    EXPECT_EQ(listing.QRLabel5->left, 388);
}

TEST_P(ListingTest, AlignmentFollowsTheFieldTypeAndTheBuilder) {
    showColumns({60, 250, 90, 80});
    auto alignments = [](const framework::Listing& listing) {
        std::vector<Qt::Alignment> found;
        for (const auto& element : listing.DetailBand1->elements())
            found.push_back(static_cast<const report::DataText&>(*element).alignment);
        return found;
    };
    const Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight;
    TF_Listagem5 fromGrid;
    fromGrid.CriaRelatorio(grid);
    EXPECT_EQ(alignments(fromGrid), (std::vector<Qt::Alignment>{right, left, right, left}));

    ui::CxGrid view;
    view.view()->setDataset(&lots);
    view.view()->setColumns(grid.columns());
    TF_Listagem5 fromView;
    fromView.CriaRelatorio(*view.view());
    EXPECT_EQ(alignments(fromView), (std::vector<Qt::Alignment>{right, right, right, right}));

    auto columns = grid.columns();
    columns[1].headerAlignment = Qt::AlignCenter;
    grid.setColumns(columns);
    TF_Listagem older;
    older.CriaRelatorio(grid);
    EXPECT_EQ(alignments(older), (std::vector<Qt::Alignment>{right, left, right, left}));
    EXPECT_EQ(static_cast<const report::Label&>(*older.ColumnHeaderBand1->elements()[1]).alignment,
              Qt::Alignment(Qt::AlignHCenter));
}

TEST_P(ListingTest, TooWideForPortraitTurnsThePageOnceAndMovesTheFooter) {
    showColumns({300, 300, 300, 300});
    TF_Listagem5 listing;
    listing.CriaRelatorio(grid);
    EXPECT_EQ(listing.report().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(listing.QRLabel5->left, 388 + 328);
    EXPECT_EQ(listing.QRLabel6->left, 598 + 328);
    EXPECT_NEAR(listing.QRSysData2->right(), report::mmToUnits(190) + 328, 0.01);
    EXPECT_LE(listing.QRSysData2->right(), listing.report().bandWidth());
    EXPECT_EQ(titleLefts(listing), (std::vector<double>{1, 311, 621}));  // the fourth does not fit either way
    const auto pdf = printed(listing);
    ASSERT_GE(pdf.pageCount(), 1);
    for (int page = 0; page < pdf.pageCount(); ++page)
        EXPECT_TRUE(pdf.landscape(page)) << page;
    EXPECT_TRUE(pdf.pageTexts[0].contains("Página:"));
}

TEST_P(ListingTest, AColumnTooWideEvenForLandscapeIsLeftOutAndANarrowerOneStillPrints) {
    showColumns({300, 1100, 200});
    TF_Listagem5 listing;
    listing.CriaRelatorio(grid);
    EXPECT_EQ(listing.report().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(titleLefts(listing), (std::vector<double>{1, 311}));
    const QString text = printed(listing).text();
    EXPECT_TRUE(text.contains("Código 0"));
    EXPECT_FALSE(text.contains("Nome 1"));
    EXPECT_FALSE(text.contains("Fazenda Boa Vista"));
    EXPECT_TRUE(text.contains("Peso 2"));
    EXPECT_TRUE(text.contains("1.000,25"));
}

TEST_P(ListingTest, HiddenColumnsPrintFromADataGridOnlyInTheNewerListing) {
    showColumns({60, 250, 90}, {true, false, true});
    TF_Listagem5 newer;
    newer.CriaRelatorio(grid);
    EXPECT_EQ(newer.ColumnHeaderBand1->elements().size(), 3u);
    TF_Listagem older;
    older.CriaRelatorio(grid);
    EXPECT_EQ(older.ColumnHeaderBand1->elements().size(), 2u);

    ui::CxGrid banded;
    banded.setBands({{"Lote"}});
    banded.view()->setDataset(&lots);
    banded.view()->setColumns(grid.columns());
    TF_Listagem5 fromBands;
    fromBands.CriaRelatorio(banded);
    EXPECT_EQ(titleLefts(fromBands), (std::vector<double>{1, 71}));
}

TEST_P(ListingTest, AnEmptyListPrintsThePageFrameInTheNewerListingAndNothingInTheOlder) {
    lots.close();
    lots.setSql("SELECT codigo, nome, peso, entrada FROM lote WHERE 1 = 0");
    lots.open();
    showColumns({60, 250});
    TF_Listagem5 newer;
    newer.CriaRelatorio(grid);
    newer.QRLabel1->caption = "Listagem Lotes";
    const auto pdf = printed(newer);
    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_TRUE(pdf.pageTexts[0].contains("Listagem Lotes"));
    EXPECT_TRUE(pdf.pageTexts[0].contains("Código 0"));

    TF_Listagem older;
    older.CriaRelatorio(grid);
    report::Document document(older.report());
    EXPECT_FALSE(document.produceNextPage());
    older.preview(nullptr);  // nothing to show: returns at once
}

TEST_P(ListingTest, TheLogoIsReadOnceAndAFailureLeavesItsAreaEmpty) {
    int reads = 0;
    QImage logo(100, 30, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    framework::setCompanyLogoSource([&] {
        ++reads;
        return logo;
    });
    showColumns({60, 250});
    {
        TF_Listagem5 listing;
        listing.CriaRelatorio(grid);
        report::Document document(listing.report());
        document.produceAll();
        EXPECT_GE(document.pageCount(), 2);
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(listing.QRImage1->picture, logo);
    }
    framework::setCompanyLogoSource([]() -> QImage { throw std::runtime_error("no picture"); });
    TF_Listagem broken;
    broken.CriaRelatorio(grid);
    const auto pdf = printed(broken);
    EXPECT_GE(pdf.pageCount(), 1);
    EXPECT_TRUE(broken.QRImage1->picture.isNull());
    framework::setCompanyLogoSource({});
}

// A newer and an older browse form over the lots, printing their grid.
class LotList : public framework::TF_EntryGrid5 {
public:
    explicit LotList(db::Connection* database) : TF_EntryGrid5(database) {
        setWindowTitle("Lotes");
        MainTable.setSql("SELECT codigo, nome, peso FROM lote ORDER BY codigo");
        auto* lots = new ui::Grid(clientArea());
        (new QVBoxLayout(clientArea()))->addWidget(lots);
        lots->setDataset(&MainTable);
        Grid = lots;
    }
};

class OlderLotList : public framework::TF_EntryGrid2 {
public:
    explicit OlderLotList(db::Connection* database) : TF_EntryGrid2(database), lots(database) {
        setWindowTitle("Lotes");
        lots.setSql("SELECT codigo, nome, peso FROM lote ORDER BY codigo");
        MainTable = &lots;
        auto* grid = new ui::Grid(clientArea());
        (new QVBoxLayout(clientArea()))->addWidget(grid);
        grid->setDataset(&lots);
        lots.open();
        Grid = grid;
    }
    db::Query lots;
};

// Clicks the print button and reads the preview that opens.
struct PrintedPreview {
    QString windowTitle;
    QString reportTitle;
    QString footer;
    int pages = 0;
    QString firstPageText;
};

PrintedPreview printThrough(QAbstractButton* print, const QString& pdfPath) {
    PrintedPreview seen;
    const auto pending = test::onNextModal([&](QWidget* shown) {
        auto* window = dynamic_cast<report::PreviewWindow*>(shown);
        if (window == nullptr)
            return;
        seen.windowTitle = window->windowTitle();
        report::Document& document = *window->viewer()->document();
        seen.reportTitle = static_cast<const report::Label*>(document.report().findElement("QRLabel1"))->caption;
        seen.footer = static_cast<const report::Label*>(document.report().findElement("QRLabel4"))->caption;
        EXPECT_TRUE(report::writePdf(document, pdfPath));
        seen.pages = document.pageCount();
        seen.firstPageText = test::readPdf(pdfPath).pageTexts.value(0);
        EXPECT_TRUE(test::grabToPng(window, test::picture("listing_preview")));
        window->reject();
    });
    print->click();
    return seen;
}

TEST_P(ListingTest, TheNewerBrowseFormPrintsItsGridUnderItsTranslatedTitle) {
    LotList list(connection.get());
    list.show();
    const auto seen = printThrough(list.findChild<QAbstractButton*>("B_Print"), folder.filePath("newer.pdf"));
    EXPECT_EQ(seen.windowTitle, "Visualização");
    EXPECT_EQ(seen.reportTitle, "Listagem Lotes");
    EXPECT_EQ(seen.footer, " ZAVRO - Sistemas Corporativos");
    EXPECT_GE(seen.pages, 2);
    EXPECT_TRUE(seen.firstPageText.contains("Listagem Lotes"));
    EXPECT_TRUE(seen.firstPageText.contains("Lote 1 Fazenda Boa Vista"));
    // The footer's system data are printed whole, whatever the font's widths.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Emissão:\\s*\\d{2}/\\d{2}/\\d{4} \\d{2}:\\d{2}:\\d{2}"))
                    .match(seen.firstPageText)
                    .hasMatch())
        << seen.firstPageText.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Página:\\s*1\\b")).match(seen.firstPageText).hasMatch());
    EXPECT_TRUE(test::pdfPageToPng(folder.filePath("newer.pdf"), 1, test::picture("listing_page").chopped(4)));
    EXPECT_TRUE(user.told.isEmpty());
}

TEST_P(ListingTest, TheOlderBrowseFormPrintsThroughTheOlderListing) {
    OlderLotList list(connection.get());
    list.show();
    auto* print = list.findChild<QAbstractButton*>("B_Print");
    print->setEnabled(true);
    const auto seen = printThrough(print, folder.filePath("older.pdf"));
    EXPECT_EQ(seen.reportTitle, "Listagem Lotes");
    EXPECT_EQ(seen.footer, "ZAVRO - Sistemas Corporativos");
    EXPECT_GE(seen.pages, 2);
    EXPECT_TRUE(seen.firstPageText.contains("Lote 1 Fazenda Boa Vista"));
    EXPECT_FALSE(seen.firstPageText.contains("Lote 60 Fazenda Boa Vista")) << "a later page holds it";
}

ZAVRO_ON_EVERY_SUITE_BACKEND(ListingTest);

}  // namespace
