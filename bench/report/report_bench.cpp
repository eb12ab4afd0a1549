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
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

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

// The same rows read by the client library and painted bare onto as many A4
// pages of a PDF: the eight cells of each row in the grid's column widths,
// the titles atop each page.
double barePdf(bench::RawSession& raw, const std::vector<bench::SentStatement>& sent, int pages, const QString& path) {
    QElapsedTimer clock;
    clock.start();
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    const int rowsPerPage = (kRows + pages - 1) / std::max(1, pages);
    const double line = writer.height() / (rowsPerPage + 2.0);
    const double unit = writer.width() / 800.0;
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
    for (const bench::SentStatement& statement : sent)
        raw.readAll(statement, [&](const std::vector<const char*>& values) {
            if (values.size() < 8)
                return;
            if (row % rowsPerPage == 0) {
                if (row > 0)
                    writer.newPage();
                paintLine(0, title);
            }
            paintLine(line * (row % rowsPerPage + 1), [&](int column) { return QString::fromUtf8(values[column]); });
            ++row;
        });
    painter.end();
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

// The listing to PDF against its statements sent raw and the same pages painted bare.
void listingToPdf(benchmark::State& state) {
    bench::BenchDatabase& target = database(bench::backendOf(state));
    AnimalList list(target.connection());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("listing.pdf"));
    listingToPdfOnce(list.grid, path, state);
    // The listing prints the rows the list reads: the reference reads them raw with the list's statement.
    std::vector<bench::SentStatement> sent;
    {
        const bench::StatementRecording recording(target.connection());
        AnimalList{target.connection()};
        sent = recording.statements();
    }
    const int pages = static_cast<int>(state.counters["pages"]);
    bench::RawSession raw(target);
    for (auto _ : state)
        bench::reportPairs(state, bench::measurePairs(
                                      [&] { return barePdf(raw, sent, pages, folder.filePath(QStringLiteral("bare.pdf"))); },
                                      [&] { return listingToPdfOnce(list.grid, path, state); }, 5));
}

void firstPreviewPage(benchmark::State& state) {
    AnimalList list(database(bench::backendOf(state)).connection());
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        PrintedList printed(list.grid);
        report::PreviewWindow window(printed.document);
        window.show();
        window.viewer()->viewport()->grab();  // the first page painted
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        state.counters["pages_laid_out"] = printed.document.producedCount();
    }
}

void backends(benchmark::internal::Benchmark* b) { bench::manualTimeMin(b->Arg(0)->Arg(1), 3); }

BENCHMARK(listingToPdf)->Arg(0)->Arg(1)->Apply(bench::pairedBenchmark);
BENCHMARK(firstPreviewPage)->Apply(backends);

std::string name(const char* benchmark, int backend) {
    return std::string(benchmark) + "/" + std::to_string(backend) + "/repeats:3/manual_time_min";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench::Goal> goals;
    for (int backend : {0, 1}) {
        const std::string label = bench::backendLabel(backend);
        goals.push_back(bench::pairedGoal("report.listing_10k_to_pdf." + label, bench::pairedName("listingToPdf", backend),
                                          "raw rows + bare painting of the pages", "<=", 1.5));
        goals.push_back({"report.first_preview_page." + label, "ms", "<=", 500.0,
                         [=](const auto& t) { return bench::seconds(t, name("firstPreviewPage", backend)) * 1000; }});
    }
    return bench::runGuiWithGoals(argc, argv, goals);
}
