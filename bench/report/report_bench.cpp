// Report goals on a listing of 10,000 rows by 8 columns built from a grid:
// the whole listing written to PDF, and its first page shown in the preview.
#include <animal_table.h>
#include <bench_database.h>
#include <gui_bench.h>

#include <db/query.h>
#include <framework/report/listing.h>
#include <report/layout.h>
#include <report/output.h>
#include <report/preview_window.h>
#include <report/report_viewer.h>
#include <ui/grid_view.h>

#include <QElapsedTimer>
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

void listingToPdf(benchmark::State& state) {
    AnimalList list(database(bench::backendOf(state)).connection());
    QTemporaryDir folder;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        PrintedList printed(list.grid);
        if (!report::writePdf(printed.document, folder.filePath(QStringLiteral("listing.pdf"))))
            state.SkipWithError("the PDF was not written");
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        state.counters["pages"] = printed.document.pageCount();
    }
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

BENCHMARK(listingToPdf)->Apply(backends);
BENCHMARK(firstPreviewPage)->Apply(backends);

std::string name(const char* benchmark, int backend) {
    return std::string(benchmark) + "/" + std::to_string(backend) + "/repeats:3/manual_time_min";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench::Goal> goals;
    for (int backend : {0, 1}) {
        const std::string label = bench::backendLabel(backend);
        goals.push_back({"report.listing_10k_to_pdf." + label, "s", "<=", 3.0,
                         [=](const auto& t) { return bench::seconds(t, name("listingToPdf", backend)); }});
        goals.push_back({"report.first_preview_page." + label, "ms", "<=", 500.0,
                         [=](const auto& t) { return bench::seconds(t, name("firstPreviewPage", backend)) * 1000; }});
    }
    return bench::runGuiWithGoals(argc, argv, goals);
}
