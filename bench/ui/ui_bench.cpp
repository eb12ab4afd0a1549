// Widget goals: a form of 300 bound edits opened and filled from the current
// record, and a grid scrolled to the end of a large result.
#include <bench_database.h>
#include <gui_bench.h>
#include <paired_ratio.h>
#include <process_memory.h>

#include <db/query.h>
#include <ui/data_controls.h>
#include <ui/dataset_model.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLineEdit>
#include <QTableView>
#include <QWidget>

#include <functional>
#include <memory>

using namespace zavro;

namespace {

constexpr int kBoundEdits = 300;
constexpr int kGridRows = 1'000'000;

bench::BenchDatabase& database() {
    static std::unique_ptr<bench::BenchDatabase> instance;
    if (!instance) {
        instance = std::make_unique<bench::BenchDatabase>(bench::BackendKind::Sqlite);
        QStringList columns{QStringLiteral("\"ID\" NUMERIC PRIMARY KEY")};
        QStringList values{QStringLiteral("1")};
        for (int c = 1; c < kBoundEdits; ++c) {
            columns << QStringLiteral("\"C%1\" NUMERIC").arg(c);
            values << QString::number(c * 1.25);
        }
        db::Connection& connection = instance->connection();
        connection.executeNative(QStringLiteral("CREATE TABLE \"WIDE\" (%1)").arg(columns.join(u',')));
        connection.executeNative(QStringLiteral("INSERT INTO \"WIDE\" VALUES (%1)").arg(values.join(u',')));
        connection.executeNative(QStringLiteral(
            "CREATE TABLE \"LONGA\" (\"ID\" INTEGER PRIMARY KEY, \"NOME\" TEXT, \"VALOR\" NUMERIC);"
            "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1) "
            "INSERT INTO \"LONGA\" SELECT i, 'Registro ' || i, i * 1.5 FROM s").arg(kGridRows));
    }
    return *instance;
}

// A form of `edits` laid out ten a row, shown and its events run; returns the seconds.
template <typename Edit>
double formOf(const std::function<void(Edit*, int)>& fill) {
    QElapsedTimer clock;
    clock.start();
    QWidget form;
    auto* layout = new QGridLayout(&form);
    for (int c = 0; c < kBoundEdits; ++c) {
        auto* edit = new Edit(&form);
        layout->addWidget(edit, c / 10, c % 10);
        fill(edit, c);
    }
    form.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(form.findChildren<Edit*>().back()->text());
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

// The bound edits filled from the current record against the same form of
// plain line edits given the record's texts by hand.
void formWithBoundEdits(benchmark::State& state) {
    db::Connection& connection = database().connection();
    db::Query query(&connection);
    query.setSql(QStringLiteral("SELECT * FROM wide"));
    query.open();
    const auto bound = [&] {
        return formOf<ui::DBEdit>([&](ui::DBEdit* edit, int c) { edit->bind(&query, query.field(c).fieldName()); });
    };
    const auto bare = [&] {
        return formOf<QLineEdit>([&](QLineEdit* edit, int c) { edit->setText(query.field(c).displayText()); });
    };
    for (auto _ : state)
        bench::reportPairs(state, bench::measurePairs(bare, bound));
}

void gridScrolledToTheEnd(benchmark::State& state) {
    db::Connection& connection = database().connection();
    for (auto _ : state) {
        const long before = bench::residentBytes();
        db::Query query(&connection);
        query.setSql(QStringLiteral("SELECT id, nome, valor FROM longa ORDER BY id"));
        query.setFetchBatch(1000);
        query.open();
        ui::DatasetModel model(query);
        QTableView view;
        view.setModel(&model);
        view.resize(800, 600);
        view.show();
        QApplication::processEvents();
        while (model.canFetchMore({}))
            model.fetchMore({});
        view.scrollToBottom();
        QApplication::processEvents();
        state.counters["bytes_per_row"] = static_cast<double>(bench::residentBytes() - before) / query.loadedCount();
    }
}

BENCHMARK(formWithBoundEdits)->Apply(bench::pairedBenchmark);
BENCHMARK(gridScrolledToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    const std::vector<bench::Goal> goals = {
        bench::pairedGoal("ui.form_300_bound_edits", "formWithBoundEdits/iterations:1/manual_time",
                          "bare form of line edits", "<=", 1.5),
        {"ui.grid_scrolled_to_end_bytes_per_row", "bytes per fetched row", "<=", 600.0,
         [](const auto& t) { return bench::counter(t, "gridScrolledToTheEnd/iterations:1", "bytes_per_row"); }},
    };
    return bench::runGuiWithGoals(argc, argv, goals);
}
