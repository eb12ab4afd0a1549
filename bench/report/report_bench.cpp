// Report goals on a listing of 10,000 rows by 8 columns built from a grid:
// the whole listing written to PDF, and its first page shown in the preview.
#include <animal_table.h>
#include <bench_database.h>
#include <gui_bench.h>
#include <paired_ratio.h>
#include <raw_statements.h>

#include <db/query.h>
#include <framework/report/listing.h>
#include <report/layout.h>
#include <report/output.h>
#include <report/preview_window.h>
#include <report/report_viewer.h>
#include <ui/grid_view.h>

#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QScrollArea>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

using namespace zavro;

namespace {

constexpr int kRows = 10'000;

void createAnimals(db::Connection& connection, bench::BackendKind kind) {
    bench::createAnimals(connection, kind, kRows);
}

// The browse list a user prints: the query open, the grid showing eight columns.
struct AnimalList {
    explicit AnimalList(db::Connection& connection) : animals(&connection) {
        animals.setSql(QStringLiteral("SELECT id, brinco, raca, fazenda, lote, peso, valor, entrada FROM animal ORDER BY id"));
        animals.open();
        animals.fieldByName(QStringLiteral("VALOR")).displayFormat = QStringLiteral("#,##0.00");
        grid.setDataset(&animals);
        std::vector<ui::GridColumn> columns;
        const int widths[] = {60, 90, 90, 220, 60, 70, 90, 80};
        for (int i = 0; i < animals.fieldCount(); ++i)
            columns.push_back({.name = animals.field(i).fieldName(), .fieldName = animals.field(i).fieldName(),
                               .caption = animals.field(i).fieldName(), .width = widths[i]});
        grid.setColumns(columns);
    }
    db::Query animals;
    ui::Grid grid;
};

bench::BenchDatabase& database(bench::BackendKind kind) { return bench::BenchDatabase::shared(kind, createAnimals); }

// The listing a user prints from the list, laid out on demand.
struct PrintedList {
    explicit PrintedList(const ui::Grid& grid) : document(listing.report()) { listing.CriaRelatorio(grid); }
    framework::TF_Listagem5 listing;
    report::Document document;
};

double listingToPdfOnce(const ui::Grid& grid, const QString& path, benchmark::State& state) {
    QElapsedTimer clock;
    clock.start();
    PrintedList printed(grid);
    if (!report::writePdf(printed.document, path))
        state.SkipWithError("the PDF was not written");
    state.counters["pages"] = printed.document.pageCount();
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

// Hands rows of cells to a painter, one call a row.
using RowFeed = std::function<void(const bench::RawSession::RowTexts& row)>;

// Rows painted bare, `rowsPerPage` a page of `device` (A4): the eight cells of
// each row in the grid's column widths, the titles atop each page; `newPage`
// starts the next one.
void paintBareRows(QPaintDevice& device, const std::function<void()>& newPage, const RowFeed& feed, int rowsPerPage) {
    QPainter painter(&device);
    const double line = device.height() / (rowsPerPage + 2.0);
    const double unit = device.width() / 800.0;
    const int widths[] = {60, 90, 90, 220, 60, 70, 90, 80};
    const auto paintLine = [&](double y, const auto& textOf) {
        double x = 0;
        for (int column = 0; column < 8; ++column) {
            painter.drawText(QRectF(x, y, widths[column] * unit, line), Qt::AlignLeft | Qt::AlignVCenter, textOf(column));
            x += widths[column] * unit;
        }
    };
    const auto title = [](int column) { return QStringLiteral("COLUNA %1").arg(column); };
    int row = 0;
    feed([&](const std::vector<const char*>& values) {
        if (values.size() < 8)
            return;
        if (row % rowsPerPage == 0) {
            if (row > 0)
                newPage();
            paintLine(0, title);
        }
        paintLine(line * (row % rowsPerPage + 1), [&](int column) { return QString::fromUtf8(values[column]); });
        ++row;
    });
}

int rowsPerPage(int pages) { return (kRows + pages - 1) / std::max(1, pages); }

double barePdf(bench::RawSession& raw, const std::vector<bench::SentStatement>& sent, int pages, const QString& path) {
    QElapsedTimer clock;
    clock.start();
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    const RowFeed rawRows = [&](const bench::RawSession::RowTexts& row) {
        for (const bench::SentStatement& statement : sent)
            raw.readAll(statement, row);
    };
    paintBareRows(writer, [&] { writer.newPage(); }, rawRows, rowsPerPage(pages));
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

// The list's statement, as the data layer sends it, for the raw references.
std::vector<bench::SentStatement> listStatements(db::Connection& connection) {
    const bench::StatementRecording recording(connection);
    AnimalList{connection};
    return recording.statements();
}

// The listing to PDF against its statements sent raw and the same pages painted bare.
void listingToPdf(benchmark::State& state) {
    bench::BenchDatabase& target = database(bench::backendOf(state));
    AnimalList list(target.connection());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("listing.pdf"));
    listingToPdfOnce(list.grid, path, state);
    // The listing prints the rows the list reads: the reference reads them raw with the list's statement.
    const std::vector<bench::SentStatement> sent = listStatements(target.connection());
    const int pages = static_cast<int>(state.counters["pages"]);
    bench::RawSession raw(target);
    for (auto _ : state)
        bench::reportPairs(state, bench::measurePairs(
                                      [&] { return barePdf(raw, sent, pages, folder.filePath(QStringLiteral("bare.pdf"))); },
                                      [&] { return listingToPdfOnce(list.grid, path, state); }, 5));
}

double firstPreviewPageOnce(const ui::Grid& grid, benchmark::State& state) {
    QElapsedTimer clock;
    clock.start();
    PrintedList printed(grid);
    report::PreviewWindow window(printed.document);
    window.show();
    window.viewer()->viewport()->grab();  // the first page painted
    state.counters["pages_laid_out"] = printed.document.producedCount();
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

// The preview's first page against that page's rows read raw (a result left
// unread is stopped outside the time) and painted bare onto an A4 page at the
// screen's resolution, shown in a plain scroll area.
void firstPreviewPage(benchmark::State& state) {
    bench::BenchDatabase& target = database(bench::backendOf(state));
    AnimalList list(target.connection());
    PrintedList whole(list.grid);
    while (whole.document.produceNextPage()) {
    }
    const int perPage = rowsPerPage(whole.document.pageCount());
    const std::vector<bench::SentStatement> sent = listStatements(target.connection());
    bench::RawSession raw(target);
    const auto bare = [&] {
        std::vector<std::vector<QByteArray>> rows;
        double seconds = 0;
        for (const bench::SentStatement& statement : sent)
            seconds += raw.readAll(statement, [&](const std::vector<const char*>& values) {
                rows.emplace_back(values.begin(), values.end());
            }, perPage);
        QElapsedTimer clock;
        clock.start();
        QImage page(794, 1123, QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::white);
        paintBareRows(page, [] {}, [&](const bench::RawSession::RowTexts& row) {
            std::vector<const char*> values;
            for (const std::vector<QByteArray>& cells : rows) {
                values.clear();
                for (const QByteArray& cell : cells)
                    values.push_back(cell.constData());
                row(values);
            }
        }, perPage);
        QScrollArea area;
        auto* shown = new QLabel;
        shown->setPixmap(QPixmap::fromImage(page));
        area.setWidget(shown);
        area.resize(900, 700);
        area.show();
        area.viewport()->grab();
        return seconds + static_cast<double>(clock.nsecsElapsed()) / 1e9;
    };
    for (auto _ : state)
        bench::reportPairs(state, bench::measurePairs(bare, [&] { return firstPreviewPageOnce(list.grid, state); }));
}

BENCHMARK(listingToPdf)->Arg(0)->Arg(1)->Apply(bench::pairedBenchmark);
BENCHMARK(firstPreviewPage)->Arg(0)->Arg(1)->Apply(bench::pairedBenchmark);

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench::Goal> goals;
    for (int backend : {0, 1}) {
        const std::string label = bench::backendLabel(backend);
        goals.push_back(bench::pairedGoal("report.listing_10k_to_pdf." + label, bench::pairedName("listingToPdf", backend),
                                          "raw rows + bare painting of the pages", "<=", 1.5));
        // The preview window adds its tool bar and page controls to what the plain scroll area shows.
        goals.push_back(bench::pairedGoal("report.first_preview_page." + label,
                                          bench::pairedName("firstPreviewPage", backend),
                                          "raw rows + bare painting of the page", "<=", 2.0));
    }
    return bench::runGuiWithGoals(argc, argv, goals);
}
