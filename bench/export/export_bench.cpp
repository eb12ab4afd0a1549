// Export goals on a list of 100,000 rows by 8 columns: the rows read again
// from the list's statement and written to CSV and to XLSX, and the memory the
// client takes on while it writes.
#include <animal_table.h>
#include <bench_database.h>
#include <goals.h>
#include <process_memory.h>

#include <export/dataset_rows.h>
#include <export/table_export.h>

#include <QTemporaryDir>

#include <algorithm>

using namespace zavro;
using exporting::CellKind;

namespace {

constexpr int kRows = 100'000;

void createAnimals(db::Connection& connection, bench::BackendKind kind) {
    bench::createAnimals(connection, kind, kRows);
}

const std::vector<exporting::ExportColumn> kColumns{
    {"Id", CellKind::Number, "", 60},         {"Brinco", CellKind::Text, "", 90},
    {"Raça", CellKind::Text, "", 90},         {"Fazenda", CellKind::Text, "", 220},
    {"Lote", CellKind::Text, "", 60},         {"Peso", CellKind::Number, "0.000", 70},
    {"Valor", CellKind::Number, "#,##0.00", 90}, {"Entrada", CellKind::Date, "", 80}};
const QStringList kFields{"ID", "BRINCO", "RACA", "FAZENDA", "LOTE", "PESO", "VALOR", "ENTRADA"};

template <bool xlsx>
void exportList(benchmark::State& state) {
    db::Connection& connection = bench::BenchDatabase::shared(bench::backendOf(state), createAnimals).connection();
    db::Query list(&connection);
    list.setSql(QStringLiteral("SELECT id, brinco, raca, fazenda, lote, peso, valor, entrada FROM animal ORDER BY id"));
    list.open();
    QTemporaryDir folder;
    for (auto _ : state) {
        const long before = bench::residentBytes();
        long peak = before;
        exporting::DatasetRows rows(list, kFields);
        const auto sample = [&](int written) {
            if (written % 5000 == 0)
                peak = std::max(peak, bench::residentBytes());
            return true;
        };
        const exporting::ExportOutcome outcome =
            xlsx ? exporting::writeXlsx(folder.filePath("list.xlsx"), "Animais", kColumns, rows, sample)
                 : exporting::writeCsv(folder.filePath("list.csv"), kColumns, rows, sample);
        if (!outcome.written() || outcome.rows != kRows)
            state.SkipWithError("the list was not exported whole");
        state.counters["rows"] = outcome.rows;
        state.counters["memory_growth_mb"] = static_cast<double>(peak - before) / (1024.0 * 1024.0);
    }
}

void backends(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(1)->Iterations(1)->Repetitions(3)->ComputeStatistics("min", bench::minimum)
        ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

BENCHMARK(exportList<false>)->Name("exportCsv")->Apply(backends);
BENCHMARK(exportList<true>)->Name("exportXlsx")->Apply(backends);

std::string name(const char* benchmark, int backend) {
    return std::string(benchmark) + "/" + std::to_string(backend) + "/iterations:1/repeats:3_min";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench::Goal> goals;
    for (int backend : {0, 1}) {
        const std::string label = backend == 0 ? "sqlite" : "postgres";
        goals.push_back({"export.csv_100k." + label, "s", "<=", 1.0,
                         [=](const auto& t) { return bench::seconds(t, name("exportCsv", backend)); }});
        goals.push_back({"export.xlsx_100k." + label, "s", "<=", 3.0,
                         [=](const auto& t) { return bench::seconds(t, name("exportXlsx", backend)); }});
        // The rows go through in batches: the client holds a batch, not the list.
        for (const char* format : {"exportCsv", "exportXlsx"})
            goals.push_back({std::string("export.") + (format[6] == 'C' ? "csv" : "xlsx") + "_100k_memory_growth." + label,
                             "MB", "<=", 32.0,
                             [=](const auto& t) { return bench::counter(t, name(format, backend), "memory_growth_mb"); }});
    }
    return bench::runWithGoals(argc, argv, goals);
}
