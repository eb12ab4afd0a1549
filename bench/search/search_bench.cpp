// Search goals on a lookup of 1,000,000 rows: the dialog's first screen after
// Open (and how it grows from 10,000 rows), a "Iniciado" search on an indexed
// code column, and the rows the count of "two or more" reads.
#include <bench_database.h>
#include <gui_bench.h>
#include <paired_ratio.h>
#include <raw_statements.h>

#include <db/query.h>
#include <framework/search/word_search_dialog.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>

using namespace zavro;
using bench::BackendKind;

namespace {

constexpr int kLargeLookup = 1'000'000;
constexpr int kSmallLookup = 10'000;

QString tableName(int rows) { return rows == kLargeLookup ? QStringLiteral("LOOKUP_1M") : QStringLiteral("LOOKUP_10K"); }

QString lookupSql(int rows) {
    return QStringLiteral("SELECT codigo \"Código\", descricao \"Descrição\", cidade \"Cidade\" FROM %1").arg(tableName(rows));
}

// Codes are seven digits, as text; the code column is indexed for upper-case searches.
void createLookup(db::Connection& connection, BackendKind kind, int rows) {
    const QString name = tableName(rows);
    connection.executeNative(QStringLiteral("CREATE TABLE \"%1\" (\"CODIGO\" VARCHAR(10) NOT NULL PRIMARY KEY, "
                                            "\"DESCRICAO\" VARCHAR(60), \"CIDADE\" VARCHAR(30))")
                                 .arg(name));
    if (kind == BackendKind::Sqlite) {
        connection.executeNative(
            QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1) "
                           "INSERT INTO \"%2\" SELECT substr('0000000' || i, -7), 'Produto ' || i, 'Goiânia' FROM s")
                .arg(rows)
                .arg(name));
        connection.executeNative(QStringLiteral("CREATE INDEX \"%1_UPPER\" ON \"%1\" (UPPER(\"CODIGO\"))").arg(name));
    } else {
        connection.executeNative(QStringLiteral("INSERT INTO \"%1\" SELECT lpad(i::text, 7, '0'), 'Produto ' || i, "
                                                "'Goiânia' FROM generate_series(1, %2) i")
                                     .arg(name)
                                     .arg(rows));
        connection.executeNative(
            QStringLiteral("CREATE INDEX \"%1_UPPER\" ON \"%1\" (upper(\"CODIGO\") text_pattern_ops)").arg(name));
    }
}

bench::BenchDatabase& database(BackendKind kind) {
    return bench::BenchDatabase::shared(kind, [](db::Connection& connection, BackendKind backend) {
        for (int rows : {kSmallLookup, kLargeLookup})
            createLookup(connection, backend, rows);
    });
}

// Runs `act` with the dialog as soon as it is shown modally.
void whenShown(const std::function<void(QDialog*)>& act) {
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, poll] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            act(dialog);
            *poll = nullptr;
            return;
        }
        QTimer::singleShot(1, *poll);
    };
    QTimer::singleShot(0, *poll);
}

double secondsOf(const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e9; }

// What the dialog's time is set against: the rows its statements bring, read
// raw (as many as it read; a result left unread is stopped outside the time),
// put in a plain table of three columns and painted; returns the seconds.
double fillAndPaint(QTableWidget& table, bench::RawSession& raw, const std::vector<bench::SentStatement>& sent,
                    int rowsShown) {
    QElapsedTimer clock;
    clock.start();
    table.clearContents();
    table.setRowCount(rowsShown);
    double seconds = secondsOf(clock);
    int row = 0;
    for (const bench::SentStatement& statement : sent)
        seconds += raw.readAll(statement, [&](const std::vector<const char*>& values) {
            for (int column = 0; column < 3 && column < static_cast<int>(values.size()) && row < rowsShown; ++column)
                table.setItem(row, column, new QTableWidgetItem(QString::fromUtf8(values[static_cast<std::size_t>(column)])));
            ++row;
        }, rowsShown);
    clock.restart();
    table.show();
    table.grab();
    return seconds + secondsOf(clock);
}

double bareScreen(bench::RawSession& raw, const std::vector<bench::SentStatement>& sent, int rowsShown) {
    QElapsedTimer clock;
    clock.start();
    QTableWidget table(rowsShown, 3);
    table.resize(640, 400);
    const double setUp = secondsOf(clock);
    return setUp + fillAndPaint(table, raw, sent, rowsShown);
}

// The dialog created and opened until the list's first screen is drawn.
double firstScreenOnce(db::Connection& connection, int rows, benchmark::State& state) {
    QElapsedTimer clock;
    clock.start();
    framework::TF_PesquisaGlobal5 dialog(&connection);
    double elapsed = 0;
    whenShown([&](QDialog* shown) {
        QApplication::processEvents();
        elapsed = secondsOf(clock);
        state.counters["rows_read"] = dialog.query().loadedCount();
        shown->reject();
    });
    dialog.Open(lookupSql(rows), 1, 2, 3, framework::pgWordSearch, QString());
    return elapsed;
}

// Against the bare dialog (created, shown and painted, no list opened) and
// the bare first screen of the statements its opening sent.
void firstScreen(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(1));
    bench::BenchDatabase& target = database(bench::backendOf(state));
    db::Connection& connection = target.connection();
    std::vector<bench::SentStatement> sent;
    {
        const bench::StatementRecording recording(connection);
        firstScreenOnce(connection, rows, state);
        sent = recording.statements();
    }
    const int shown = static_cast<int>(state.counters["rows_read"]);
    bench::RawSession raw(target);
    const auto bare = [&] {
        QElapsedTimer clock;
        clock.start();
        framework::TF_PesquisaGlobal5 dialog(&connection);
        dialog.show();
        dialog.grab();
        return secondsOf(clock) + bareScreen(raw, sent, shown);
    };
    for (auto _ : state)
        bench::reportPairs(state, bench::measurePairs(bare, [&] { return firstScreenOnce(connection, rows, state); }));
}

// A "Iniciado" search on the code (the default upper-case option) that finds
// one row and closes the dialog; and one that finds many, counted as two.
// The search's statements are recorded into `sent` when it is given.
double codeSearchOnce(db::Connection& connection, bool singleHit, int& code, benchmark::State& state,
                      std::vector<bench::SentStatement>* sent = nullptr) {
    framework::TF_PesquisaGlobal5 dialog(&connection);
    double elapsed = 0;
    whenShown([&](QDialog* shown) {
        QApplication::processEvents();
        shown->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(0);
        shown->findChild<QComboBox*>(QStringLiteral("ComboBox2"))->setCurrentText(QStringLiteral("Iniciado"));
        const QString typed = singleHit ? QStringLiteral("%1").arg(code++ * 97 % kLargeLookup, 7, 10, QLatin1Char('0'))
                                        : QStringLiteral("00");
        shown->findChild<QLineEdit*>(QStringLiteral("Word_Search"))->setText(typed);
        std::optional<bench::StatementRecording> recording;
        if (sent)
            recording.emplace(connection);
        QElapsedTimer clock;
        clock.start();
        dialog.search();
        elapsed = secondsOf(clock);
        if (sent)
            *sent = recording->statements();
        state.counters["rows_read"] = dialog.query().loadedCount();
        if (shown->isVisible())
            shown->reject();
    });
    dialog.Open(lookupSql(kLargeLookup), 1, 2, 3, framework::pgWordSearch, QString());
    return elapsed;
}

// Against the search's rows read raw into a plain table kept open, as the
// dialog keeps its grid, and painted; as in the dialog, the list's first
// screen is still arriving when the search starts and is stopped first.
void codeSearch(benchmark::State& state) {
    const bool singleHit = state.range(1) == 1;
    bench::BenchDatabase& target = database(bench::backendOf(state));
    db::Connection& connection = target.connection();
    int code = 4321;
    std::vector<bench::SentStatement> opening;
    {
        const bench::StatementRecording recording(connection);
        firstScreenOnce(connection, kLargeLookup, state);
        opening = recording.statements();
    }
    const int firstScreenRows = static_cast<int>(state.counters["rows_read"]);
    std::vector<bench::SentStatement> sent;
    codeSearchOnce(connection, singleHit, code, state, &sent);
    const int shown = std::max(1, static_cast<int>(state.counters["rows_read"]));
    bench::RawSession raw(target);
    QTableWidget table(shown, 3);
    table.resize(640, 400);
    const auto bare = [&] {
        for (const bench::SentStatement& statement : opening)
            raw.openFirstScreen(statement, firstScreenRows);
        return fillAndPaint(table, raw, sent, shown);
    };
    for (auto _ : state)
        bench::reportPairs(state, bench::measurePairs(bare,
                                                      [&] { return codeSearchOnce(connection, singleHit, code, state); }));
}

void backends(benchmark::internal::Benchmark* b, const std::vector<int64_t>& second) {
    for (int64_t backend : {0, 1})
        for (int64_t value : second)
            b->Args({backend, value});
    bench::pairedBenchmark(b);
}

BENCHMARK(firstScreen)->Apply([](auto* b) { backends(b, {kSmallLookup, kLargeLookup}); });
BENCHMARK(codeSearch)->Apply([](auto* b) { backends(b, {1, 2}); });

std::string name(const char* benchmark, int backend, int value) {
    return std::string(benchmark) + "/" + std::to_string(backend) + "/" + std::to_string(value) +
           "/iterations:1/manual_time";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench::Goal> goals;
    for (int backend : {0, 1}) {
        const std::string label = bench::backendLabel(backend);
        goals.push_back(bench::pairedGoal("search.first_screen_1m." + label, name("firstScreen", backend, kLargeLookup),
                                          "bare dialog + raw first screen painted", "<=", 1.5));
        // Both figures measured in the same run, each beside its own reference.
        goals.push_back({"search.first_screen_growth." + label, "x (1M rows / 10k rows)", "<=", 2.0, [=](const auto& t) {
                             return bench::counter(t, name("firstScreen", backend, kLargeLookup), "figure_ms") /
                                    bench::counter(t, name("firstScreen", backend, kSmallLookup), "figure_ms");
                         }});
        goals.push_back(bench::pairedGoal("search.code_starts_with." + label, name("codeSearch", backend, 1),
                                          "raw search rows painted", "<=", 1.5));
        goals.push_back({"search.rows_read_counting_two." + label, "rows", "<=", 2.0, [=](const auto& t) {
                             return bench::counter(t, name("codeSearch", backend, 2), "rows_read");
                         }});
    }
    return bench::runGuiWithGoals(argc, argv, goals);
}
