// The price of the history of changes: a save with its history against the
// same save without it, and the history window's first screen on 100,000
// rows against the same on 1,000. Both are ratios of interleaved pairs
// measured in this run (median of the pairs, with their spread).
#include <scratch_database.h>

#include <db/connection.h>
#include <db/query.h>
#include <session/change_history.h>
#include <session/history_rows.h>
#include <suite_db/suite_database.h>
#include <suite_db/suite_routines.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace zavro;

namespace {

constexpr int kPairs = 9;

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs reference and figure alternately and prints the median ratio and its spread.
bool goal(const char* name, double bound, const std::function<void()>& reference, const std::function<void()>& figure) {
    std::vector<double> ratios;
    std::vector<double> figures;
    reference();  // warm both up once
    figure();
    for (int pair = 0; pair < kPairs; ++pair) {
        const double base = secondsOf(reference);
        const double measured = secondsOf(figure);
        ratios.push_back(measured / base);
        figures.push_back(measured);
    }
    const double ratio = median(ratios);
    const bool ok = ratio <= bound;
    std::printf("bench %s: %.2f x (goal <= %.2f) %s  [pairs %.2f..%.2f; %.2f ms]\n", name, ratio, bound,
                ok ? "ok" : "short", *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), median(figures) * 1000);
    return ok;
}

// A company's tares as the tare page writes them.
struct Tares {
    // Each saver changes a tare of its own (the first or the last), so that neither finds the other's change.
    Tares(db::Connection& database, bool first) : list(&database), first_(first) {
        list.setSql(QStringLiteral("SELECT ID_TARA_GRUPO_ESPECIE, CODIGO_EMPRESA, ID_GRUPO_ESPECIE, TARA FROM "
                                   "ZAVRO_PEC.TARA_GRUPO_ESPECIE WHERE CODIGO_EMPRESA = 1 ORDER BY ID_TARA_GRUPO_ESPECIE"));
        updates.modifySql = {QStringLiteral("UPDATE ZAVRO_PEC.TARA_GRUPO_ESPECIE SET ID_GRUPO_ESPECIE = :ID_GRUPO_ESPECIE, "
                                            "TARA = :TARA WHERE ID_TARA_GRUPO_ESPECIE = :OLD_ID_TARA_GRUPO_ESPECIE")};
        list.cachedUpdates = true;
        list.updateObject = &updates;
        list.open();
    }
    // Fifty saves, each changing one tare in a transaction of its own, as a user's save does.
    void save() {
        for (int i = 0; i < 50; ++i) {
            first_ ? list.first() : list.last();
            list.edit();
            list.fieldByName(QStringLiteral("TARA")).setValue(1.0 + (++step % 100) / 10.0);
            list.post();
            list.connection()->startTransaction();
            list.applyUpdates();
            list.connection()->commit();
            list.commitUpdates();
        }
    }
    db::Query list;
    db::UpdateSql updates;
    int step = 0;
    bool first_;
};

void addHistoryRows(db::Connection& database, int company, int count) {
    database.startTransaction();
    std::vector<session::ColumnChange> changes;
    for (int i = 0; i < count; ++i)
        changes.push_back({company, {}, QStringLiteral("ZAVRO_PEC.PARAMETROS"), QStringLiteral("CODIGO_EMPRESA=%1").arg(company),
                           QStringLiteral("SERIE"), session::ColumnChange::Kind::Change, QString::number(i),
                           QString::number(i + 1)});
    session::writeHistory(database, changes);
    database.commit();
}

// What the window reads before it shows: its first screen of rows, named.
void firstScreen(db::Connection& database, int company) {
    session::HistoryFilter filter;
    filter.company = company;
    const auto rows = session::historyRows(database, filter,
                                           {[](const QString&, const QString& column) { return column; }});
    std::vector<db::Row> shown;
    rows->fetch(shown, 100);
}

bool runOn(test::BackendKind kind, const char* backend) {
    test::ScratchDatabase scratch(kind);
    const auto database = suite::openSuiteConnection(scratch.url());
    suite::createSuiteDatabase(*database);
    Tares without(*database, true);
    Tares with(*database, false);
    session::ChangeHistory history;
    history.watch(with.list);
    bool ok = goal(qPrintable(QStringLiteral("parameters.save_with_history.%1").arg(QLatin1String(backend))), 1.3,
                   [&] { without.save(); }, [&] { with.save(); });
    // Company 2 has 1,000 rows, company 1 100,000 (and what the saves above wrote).
    addHistoryRows(*database, 2, 1000);
    addHistoryRows(*database, 1, 100000);
    // A table grown by saves has statistics (the server's autovacuum keeps them
    // as it grows); one filled at once has none until analysed.
    database->executeNative(QStringLiteral("ANALYZE"));
    ok = goal(qPrintable(QStringLiteral("parameters.history_first_screen_growth.%1").arg(QLatin1String(backend))), 1.5,
              [&] { for (int i = 0; i < 20; ++i) firstScreen(*database, 2); },
              [&] { for (int i = 0; i < 20; ++i) firstScreen(*database, 1); }) &&
         ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    bool ok = runOn(test::BackendKind::Sqlite, "sqlite");
    if (!qEnvironmentVariableIsEmpty("ZAVRO_TEST_PG_URL"))
        ok = runOn(test::BackendKind::Postgres, "postgres") && ok;
    return ok ? 0 : 1;
}
