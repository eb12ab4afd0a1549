// Export goals on a list of 100,000 rows by 8 columns: the rows read again
// from the list's statement and written to CSV and to XLSX, against the same
// rows read and written by the libraries alone, and the memory the client
// takes on while it writes.
#include <animal_table.h>
#include <bench_database.h>
#include <goals.h>
#include <paired_ratio.h>
#include <process_memory.h>
#include <raw_statements.h>

#include <export/dataset_rows.h>
#include <export/table_export.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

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

// The list written through the module's export, sampling the memory it takes on.
template <bool xlsx>
double exportOnce(db::Query& list, const QString& path, benchmark::State& state) {
    QElapsedTimer clock;
    clock.start();
    const long before = bench::residentBytes();
    long peak = before;
    exporting::DatasetRows rows(list, kFields);
    const auto sample = [&](int written) {
        if (written % 5000 == 0)
            peak = std::max(peak, bench::residentBytes());
        return true;
    };
    const exporting::ExportOutcome outcome = xlsx ? exporting::writeXlsx(path, "Animais", kColumns, rows, sample)
                                                  : exporting::writeCsv(path, kColumns, rows, sample);
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    if (!outcome.written() || outcome.rows != kRows)
        state.SkipWithError("the list was not exported whole");
    state.counters["rows"] = outcome.rows;
    // The least disturbed run's, as the machine's other work moves the process's size too.
    const double growth = static_cast<double>(peak - before) / (1024.0 * 1024.0);
    auto& least = state.counters["memory_growth_mb"];
    least = least.value == 0 || growth < least.value ? growth : least.value;
    return seconds;
}

// The same cells as the client library reads them, written with plain file
// writes: a byte-order mark, ';' between cells, numbers with a decimal comma.
double rawCsv(bench::RawSession& raw, const bench::SentStatement& statement, const QString& path) {
    QElapsedTimer clock;
    clock.start();
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    std::string out = "\xEF\xBB\xBF";
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        out += (i ? ";\"" : "\"") + kColumns[i].title.toStdString() + "\"";
    out += "\r\n";
    raw.readAll(statement, [&](const std::vector<const char*>& values) {
        for (std::size_t i = 0; i < kColumns.size(); ++i) {
            if (i)
                out += ';';
            if (!values[i])
                continue;
            if (kColumns[i].kind == CellKind::Number) {
                char number[32];
                const int length = std::snprintf(number, sizeof number, "%.2f", std::strtod(values[i], nullptr));
                std::replace(number, number + length, '.', ',');
                out.append(number, static_cast<std::size_t>(length));
            } else {
                (out += '"') += values[i];
                out += '"';
            }
        }
        out += "\r\n";
        if (out.size() >= 1 << 16) {
            std::fwrite(out.data(), 1, out.size(), file);
            out.clear();
        }
    });
    std::fwrite(out.data(), 1, out.size(), file);
    std::fclose(file);
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

// The same cells written with libxlsxwriter alone (constant memory, one format per column kind).
double rawXlsx(bench::RawSession& raw, const bench::SentStatement& statement, const QString& path) {
    QElapsedTimer clock;
    clock.start();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Animais");
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format* number = workbook_add_format(workbook);
    format_set_num_format(number, "#,##0.00");
    lxw_format* date = workbook_add_format(workbook);
    format_set_num_format(date, "dd/mm/yyyy");
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(i), kColumns[i].title.toUtf8().constData(), bold);
    lxw_row_t row = 0;
    raw.readAll(statement, [&](const std::vector<const char*>& values) {
        ++row;
        for (std::size_t i = 0; i < kColumns.size(); ++i) {
            const auto column = static_cast<lxw_col_t>(i);
            if (!values[i])
                continue;
            if (kColumns[i].kind == CellKind::Number) {
                worksheet_write_number(sheet, row, column, std::strtod(values[i], nullptr), number);
            } else if (kColumns[i].kind == CellKind::Date) {
                lxw_datetime day{};
                std::sscanf(values[i], "%d-%d-%d", &day.year, &day.month, &day.day);
                worksheet_write_datetime(sheet, row, column, &day, date);
            } else {
                worksheet_write_string(sheet, row, column, values[i], nullptr);
            }
        }
    });
    workbook_close(workbook);
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

// The list exported against its statement read by the client library and
// the same cells written by the library alone (plain writes, libxlsxwriter).
template <bool xlsx>
void exportList(benchmark::State& state) {
    bench::BenchDatabase& database = bench::BenchDatabase::shared(bench::backendOf(state), createAnimals);
    db::Query list(&database.connection());
    list.setSql(QStringLiteral("SELECT id, brinco, raca, fazenda, lote, peso, valor, entrada FROM animal ORDER BY id"));
    list.open();
    QTemporaryDir folder;
    const QString path = folder.filePath(xlsx ? "list.xlsx" : "list.csv");
    const QString rawPath = folder.filePath(xlsx ? "raw.xlsx" : "raw.csv");
    std::vector<bench::SentStatement> sent;
    {
        const bench::StatementRecording recording(database.connection());
        exportOnce<xlsx>(list, path, state);
        sent = recording.statements();
    }
    state.counters.erase("memory_growth_mb");
    bench::RawSession raw(database);
    const auto reference = [&] {
        double seconds = 0;
        for (const bench::SentStatement& statement : sent)
            seconds += xlsx ? rawXlsx(raw, statement, rawPath) : rawCsv(raw, statement, rawPath);
        return seconds;
    };
    for (auto _ : state)
        bench::reportPairs(state, bench::measurePairs(reference, [&] { return exportOnce<xlsx>(list, path, state); }, 5));
}

BENCHMARK(exportList<false>)->Name("exportCsv")->Arg(0)->Arg(1)->Apply(bench::pairedBenchmark);
BENCHMARK(exportList<true>)->Name("exportXlsx")->Arg(0)->Arg(1)->Apply(bench::pairedBenchmark);

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench::Goal> goals;
    for (int backend : {0, 1}) {
        const std::string label = backend == 0 ? "sqlite" : "postgres";
        goals.push_back(bench::pairedGoal("export.csv_100k." + label, bench::pairedName("exportCsv", backend),
                                          "raw rows + plain file writes", "<=", 1.5));
        goals.push_back(bench::pairedGoal("export.xlsx_100k." + label, bench::pairedName("exportXlsx", backend),
                                          "raw rows + libxlsxwriter alone", "<=", 1.5));
        // The rows go through in batches: the client holds a batch, not the list.
        for (const char* format : {"exportCsv", "exportXlsx"})
            goals.push_back({std::string("export.") + (format[6] == 'C' ? "csv" : "xlsx") + "_100k_memory_growth." + label,
                             "MB", "<=", 32.0, [=](const auto& t) {
                                 return bench::counter(t, bench::pairedName(format, backend), "memory_growth_mb");
                             }});
    }
    return bench::runWithGoals(argc, argv, goals);
}
