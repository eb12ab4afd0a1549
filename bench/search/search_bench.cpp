// Search goals on a lookup of 1,000,000 rows: the dialog's first screen after
// Open (and how it grows from 10,000 rows), a "Iniciado" search on an indexed
// code column, and the rows the count of "two or more" reads.
#include <bench_database.h>
#include <gui_bench.h>

#include <db/query.h>
#include <framework/search/word_search_dialog.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>

#include <memory>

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

// Open until the list's first screen is drawn.
void firstScreen(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(1));
    db::Connection& connection = database(bench::backendOf(state)).connection();
    for (auto _ : state) {
        framework::TF_PesquisaGlobal5 dialog(&connection);
        QElapsedTimer clock;
        double elapsed = 0;
        whenShown([&](QDialog* shown) {
            QApplication::processEvents();
            elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e9;
            state.counters["rows_read"] = dialog.query().loadedCount();
            shown->reject();
        });
        clock.start();
        dialog.Open(lookupSql(rows), 1, 2, 3, framework::pgWordSearch, QString());
        state.SetIterationTime(elapsed);
    }
}

// A "Iniciado" search on the code (the default upper-case option) that finds
// one row and closes the dialog; and one that finds many, counted as two.
void codeSearch(benchmark::State& state) {
    const bool singleHit = state.range(1) == 1;
    db::Connection& connection = database(bench::backendOf(state)).connection();
    int code = 4321;
    for (auto _ : state) {
        framework::TF_PesquisaGlobal5 dialog(&connection);
        double elapsed = 0;
        whenShown([&](QDialog* shown) {
            QApplication::processEvents();
            shown->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(0);
            shown->findChild<QComboBox*>(QStringLiteral("ComboBox2"))->setCurrentText(QStringLiteral("Iniciado"));
            const QString typed = singleHit ? QStringLiteral("%1").arg(code++ * 97 % kLargeLookup, 7, 10, QLatin1Char('0'))
                                            : QStringLiteral("00");
            shown->findChild<QLineEdit*>(QStringLiteral("Word_Search"))->setText(typed);
            QElapsedTimer clock;
            clock.start();
            dialog.search();
            elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e9;
            state.counters["rows_read"] = dialog.query().loadedCount();
            if (shown->isVisible())
                shown->reject();
        });
        dialog.Open(lookupSql(kLargeLookup), 1, 2, 3, framework::pgWordSearch, QString());
        state.SetIterationTime(elapsed);
    }
}

void backends(benchmark::internal::Benchmark* b, const std::vector<int64_t>& second) {
    for (int64_t backend : {0, 1})
        for (int64_t value : second)
            b->Args({backend, value});
    bench::manualTimeMin(b, 5);
}

BENCHMARK(firstScreen)->Apply([](auto* b) { backends(b, {kSmallLookup, kLargeLookup}); });
BENCHMARK(codeSearch)->Apply([](auto* b) { backends(b, {1, 2}); });

std::string name(const char* benchmark, int backend, int value) {
    return std::string(benchmark) + "/" + std::to_string(backend) + "/" + std::to_string(value) +
           "/repeats:5/manual_time_min";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench::Goal> goals;
    for (int backend : {0, 1}) {
        const std::string label = bench::backendLabel(backend);
        goals.push_back({"search.first_screen_1m." + label, "ms", "<=", 300.0, [=](const auto& t) {
                             return bench::seconds(t, name("firstScreen", backend, kLargeLookup)) * 1000;
                         }});
        goals.push_back({"search.first_screen_growth." + label, "x (1M rows / 10k rows)", "<=", 2.0, [=](const auto& t) {
                             return bench::seconds(t, name("firstScreen", backend, kLargeLookup)) /
                                    bench::seconds(t, name("firstScreen", backend, kSmallLookup));
                         }});
        goals.push_back({"search.code_starts_with." + label, "ms", "<=", 5.0, [=](const auto& t) {
                             return bench::seconds(t, name("codeSearch", backend, 1)) * 1000;
                         }});
        goals.push_back({"search.rows_read_counting_two." + label, "rows", "<=", 2.0, [=](const auto& t) {
                             return bench::counter(t, name("codeSearch", backend, 2), "rows_read");
                         }});
    }
    return bench::runGuiWithGoals(argc, argv, goals);
}
