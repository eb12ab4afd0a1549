// ICMS goals: the detail of a group of 10,000 items opened, and its items
// sorted by a title click, both read lazily, so neither grows with the items;
// the item form opened on a stored item.
#include <bench_database.h>
#include <gui_bench.h>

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

// From a click on "Altera" to the detail painted with its first items.
void groupDetailOpens(benchmark::State& state) {
    db::Connection& connection = bench::BenchDatabase::shared(bench::backendOf(state), fill).connection();
    icms_groups::TF_Grupo_Icms list(&connection, {});
    list.show();
    for (auto _ : state) {
        double seconds = 0;
        QElapsedTimer clock;
        clock.start();
        inGeneratedGroup(list, [&] {
            list.detail()->grab();
            seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        });
        state.SetIterationTime(seconds);
    }
}

// A click on the "Nome" title: the items read again in that order and the first painted.
void groupTitleSort(benchmark::State& state) {
    db::Connection& connection = bench::BenchDatabase::shared(bench::backendOf(state), fill).connection();
    icms_groups::TF_Grupo_Icms list(&connection, {});
    list.show();
    inGeneratedGroup(list, [&] {
        icms_groups::TF_Grupo_Icms_Detalhe& detail = *list.detail();
        for (auto _ : state) {
            QElapsedTimer clock;
            clock.start();
            detail.DBGrid1TitleClick(4);
            detail.grab();
            state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        }
    });
}

// From a click on "Modifica" on a stored item with taxes, price-list rows and
// benefits to the item form painted with every description, counting statements.
void itemFormOpens(benchmark::State& state) {
    db::Connection& connection = bench::BenchDatabase::shared(bench::backendOf(state), fill).connection();
    connection.execute(QStringLiteral("BEGIN ZAVRO.PKG_ZAVRO.SET_EMPRESA(1); END;"));
    icms_groups::TF_Grupo_Icms list(&connection, {});
    list.show();
    list.Q_Grupo_Icms.locate(QStringLiteral("CODIGO_GRUPO_ICMS"), 30);
    QTimer::singleShot(0, [&] {
        icms_groups::TF_Grupo_Icms_Detalhe& detail = *list.detail();
        for (auto _ : state) {
            detail.Q_Item_Grupo_Icms.locate(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS"), 4);
            const long long sentBefore = connection.statementsSent();
            long long sent = 0;
            double seconds = 0;
            QElapsedTimer clock;
            QTimer::singleShot(0, [&] {
                icms_groups::F_Grupo_Icms_Item->grab();
                seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
                sent = connection.statementsSent() - sentBefore;
                icms_groups::F_Grupo_Icms_Item->reject();
            });
            clock.start();
            detail.b_modificaClick();
            state.SetIterationTime(seconds);
            state.counters["statements"] = static_cast<double>(sent);
        }
        detail.reject();
    });
    list.B_AlteraClick();
}

BENCHMARK(itemFormOpens)->Apply([](auto* b) { bench::manualTimeMin(b->Arg(0)->Arg(1), 5); });
BENCHMARK(groupDetailOpens)->Apply([](auto* b) { bench::manualTimeMin(b->Arg(0)->Arg(1), 5); });
BENCHMARK(groupTitleSort)->Apply([](auto* b) { bench::manualTimeMin(b->Arg(0)->Arg(1), 5); });

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench::Goal> goals;
    for (int backend : {0, 1}) {
        const std::string label = bench::backendLabel(backend);
        const std::string arg = std::to_string(backend) + "/repeats:5/manual_time_min";
        goals.push_back({"icms.group_detail_opens." + label, "ms", "<=", backend == 0 ? 50.0 : 100.0,
                         [=](const auto& t) { return bench::seconds(t, "groupDetailOpens/" + arg) * 1000; }});
        goals.push_back({"icms.group_title_sort." + label, "ms", "<=", 300.0,
                         [=](const auto& t) { return bench::seconds(t, "groupTitleSort/" + arg) * 1000; }});
        goals.push_back({"icms.item_form_opens." + label, "ms", "<=", backend == 0 ? 80.0 : 150.0,
                         [=](const auto& t) { return bench::seconds(t, "itemFormOpens/" + arg) * 1000; }});
        // Reported beside the time: the rules read the fiscal tables one value at a time.
        goals.push_back({"icms.item_form_opens_statements." + label, "statements", "<=", 40.0,
                         [=](const auto& t) { return bench::counter(t, "itemFormOpens/" + arg, "statements"); }});
    }
    return bench::runGuiWithGoals(argc, argv, goals);
}
