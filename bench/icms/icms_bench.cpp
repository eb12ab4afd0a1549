// ICMS goals: the detail of a group of 10,000 items opened, and its items
// sorted by a title click, both read lazily, so neither grows with the items;
// the item form opened on a stored item.
#include <bare_form.h>
#include <bench_database.h>
#include <gui_bench.h>
#include <raw_statements.h>

#include <icms_groups/group_detail.h>
#include <icms_groups/group_list.h>
#include <icms_groups/item_form.h>
#include <suite_db/large_data.h>
#include <suite_db/suite_database.h>
#include <suite_db/suite_routines.h>

#include <QElapsedTimer>
#include <QTimer>

using namespace zavro;

namespace {

constexpr int kGeneratedGroup = 9999;

// The suite's database with a group of 10,000 items.
void fill(db::Connection& connection, bench::BackendKind kind) {
    if (kind == bench::BackendKind::Sqlite)
        suite::registerSqliteRoutines(connection);
    suite::createSuiteDatabase(connection);
    suite::generateLargeData(connection, {.companies = 1, .products = 1, .entities = 1, .icmsItemsInOneGroup = 10'000});
}

// Runs `act` in the group detail of the generated group as soon as it shows, then closes it.
void inGeneratedGroup(icms_groups::TF_Grupo_Icms& list, const std::function<void()>& act) {
    list.Q_Grupo_Icms.locate(QStringLiteral("CODIGO_GRUPO_ICMS"), kGeneratedGroup);
    QTimer::singleShot(0, [&] {
        act();
        list.detail()->reject();
    });
    list.B_AlteraClick();
}

// From a click on "Altera" to the detail painted with its first items,
// against the bare detail and the items' first screen read raw.
void groupDetailOpens(benchmark::State& state) {
    bench::BenchDatabase& database = bench::BenchDatabase::shared(bench::backendOf(state), fill);
    icms_groups::TF_Grupo_Icms list(&database.connection(), {});
    list.show();
    const auto opening = [&] {
        double seconds = 0;
        QElapsedTimer clock;
        clock.start();
        inGeneratedGroup(list, [&] {
            list.detail()->grab();
            seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        });
        return seconds;
    };
    bench::pairWithBareForm(state, database, opening, [&] {
        return std::make_unique<bench::BareForm<icms_groups::TF_Grupo_Icms_Detalhe>>(list, framework::SearchDialogs{});
    });
}

// A click on the "Nome" title: the items read again in that order and the first painted,
// against that first screen read raw and the grid painted again.
void groupTitleSort(benchmark::State& state) {
    bench::BenchDatabase& database = bench::BenchDatabase::shared(bench::backendOf(state), fill);
    icms_groups::TF_Grupo_Icms list(&database.connection(), {});
    list.show();
    inGeneratedGroup(list, [&] {
        icms_groups::TF_Grupo_Icms_Detalhe& detail = *list.detail();
        const auto sorting = [&] {
            QElapsedTimer clock;
            clock.start();
            detail.DBGrid1TitleClick(4);
            detail.grab();
            return static_cast<double>(clock.nsecsElapsed()) / 1e9;
        };
        std::vector<bench::SentStatement> sent;
        {
            const bench::StatementRecording recording(database.connection());
            sorting();
            sent = recording.statements();
        }
        bench::RawSession raw(database);
        for (auto _ : state) {
            bench::reportPairs(state, bench::measurePairs(
                                          [&] {
                                              QElapsedTimer clock;
                                              clock.start();
                                              detail.DBGrid1->viewport()->repaint();
                                              detail.grab();
                                              return static_cast<double>(clock.nsecsElapsed()) / 1e9 + raw.run(sent);
                                          },
                                          sorting));
            state.counters["raw_skipped"] = raw.skipped();
        }
    });
}

// From a click on "Modifica" on a stored item with taxes, price-list rows and
// benefits to the item form painted with every description, counting
// statements, against the bare item form and those statements run raw.
void itemFormOpens(benchmark::State& state) {
    bench::BenchDatabase& database = bench::BenchDatabase::shared(bench::backendOf(state), fill);
    db::Connection& connection = database.connection();
    connection.execute(QStringLiteral("BEGIN ZAVRO.PKG_ZAVRO.SET_EMPRESA(1); END;"));
    icms_groups::TF_Grupo_Icms list(&connection, {});
    list.show();
    list.Q_Grupo_Icms.locate(QStringLiteral("CODIGO_GRUPO_ICMS"), 30);
    QTimer::singleShot(0, [&] {
        icms_groups::TF_Grupo_Icms_Detalhe& detail = *list.detail();
        const auto opening = [&] {
            detail.Q_Item_Grupo_Icms.locate(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS"), 4);
            double seconds = 0;
            QElapsedTimer clock;
            QTimer::singleShot(0, [&] {
                icms_groups::F_Grupo_Icms_Item->grab();
                seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
                icms_groups::F_Grupo_Icms_Item->reject();
            });
            clock.start();
            detail.b_modificaClick();
            return seconds;
        };
        bench::pairWithBareForm(state, database, opening, [&] {
            return std::make_unique<bench::BareForm<icms_groups::TF_Grupo_Icms_Item>>(detail, framework::SearchDialogs{});
        });
        detail.reject();
    });
    list.B_AlteraClick();
}

BENCHMARK(itemFormOpens)->Arg(0)->Arg(1)->Apply(bench::pairedBenchmark);
BENCHMARK(groupDetailOpens)->Arg(0)->Arg(1)->Apply(bench::pairedBenchmark);
BENCHMARK(groupTitleSort)->Arg(0)->Arg(1)->Apply(bench::pairedBenchmark);

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench::Goal> goals;
    for (int backend : {0, 1}) {
        const std::string label = bench::backendLabel(backend);
        const auto name = [backend](const char* benchmark) { return bench::pairedName(benchmark, backend); };
        goals.push_back(bench::pairedGoal("icms.group_detail_opens." + label, name("groupDetailOpens"),
                                          "bare form + raw first screen", "<=", 1.5));
        goals.push_back(bench::pairedGoal("icms.group_title_sort." + label, name("groupTitleSort"),
                                          "raw first screen + grid painted", "<=", 1.5));
        goals.push_back(bench::pairedGoal("icms.item_form_opens." + label, name("itemFormOpens"),
                                          "bare form + raw statements", "<=", 1.5));
        // Reported beside the time: the rules read the fiscal tables one value at a time.
        goals.push_back({"icms.item_form_opens_statements." + label, "statements", "<=", 40.0,
                         [=](const auto& t) { return bench::counter(t, name("itemFormOpens"), "statements"); }});
    }
    return bench::runGuiWithGoals(argc, argv, goals);
}
