// Reliability goals on the PostgreSQL server: eight sessions save their own
// company's parameters with a child row 500 times each (their rate set against
// the same saves through libpq alone), then two sessions save one company's
// record at once. Every written save must be in the database,
// every refused one told, the child rows must match their parents and no
// session may be left waiting on a lock.
#include <bench_database.h>
#include <goals.h>
#include <paired_ratio.h>

#include <db/connection.h>
#include <db/database_error.h>
#include <db/query.h>
#include <db/update_sql.h>

#include <QElapsedTimer>

#include <libpq-fe.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>

using namespace zavro;

namespace {

constexpr int kSessions = 8;
constexpr int kSaves = 500;
constexpr int kSharedCompany = 100;

void createParameters(db::Connection& connection, bench::BackendKind) {
    connection.executeNative(QStringLiteral(
        "CREATE TABLE \"PARAMETRO\" (\"CODIGO_EMPRESA\" NUMERIC PRIMARY KEY, \"CONTADOR\" NUMERIC, \"OBSERVACAO\" "
        "VARCHAR(60));"
        "CREATE TABLE \"PARAMETRO_FILHO\" (\"ID\" NUMERIC PRIMARY KEY, \"CODIGO_EMPRESA\" NUMERIC NOT NULL "
        "REFERENCES \"PARAMETRO\" (\"CODIGO_EMPRESA\"), \"CONTADOR\" NUMERIC)"));
    for (int company = 1; company <= kSessions; ++company)
        connection.execute(QStringLiteral("INSERT INTO parametro (codigo_empresa, contador) VALUES (:c, 0)"),
                           {{QStringLiteral("c"), company}});
    connection.execute(QStringLiteral("INSERT INTO parametro (codigo_empresa, contador) VALUES (:c, 0)"),
                       {{QStringLiteral("c"), kSharedCompany}});
}

struct Tally {
    std::atomic<int> written{0};
    std::atomic<int> told{0};    // refused with an error the user sees
    std::atomic<int> silent{0};  // neither written nor told: must stay 0
};

// One user's session: reads the company's record, counts one more, adds a
// child row with that count and saves both in one transaction.
void saveRepeatedly(const QString& url, int company, int saves, bool withChild, Tally& tally) {
    const std::unique_ptr<db::Connection> connection = db::Connection::open(url);
    db::UpdateSql update;
    update.modifySql = QStringList{QStringLiteral(
        "UPDATE parametro SET contador = :CONTADOR, observacao = :OBSERVACAO WHERE codigo_empresa = :OLD_CODIGO_EMPRESA")};
    for (int save = 1; save <= saves; ++save) {
        db::Query record(connection.get());
        record.setSql(QStringLiteral("SELECT codigo_empresa, contador, observacao FROM parametro WHERE codigo_empresa = :c"));
        record.params.set(QStringLiteral("c"), company);
        record.cachedUpdates = true;
        record.updateObject = &update;
        try {
            record.open();
            const double count = record.fieldByName(QStringLiteral("CONTADOR")).asFloat() + 1;
            record.edit();
            record.fieldByName(QStringLiteral("CONTADOR")).setValue(count);
            record.fieldByName(QStringLiteral("OBSERVACAO")).setValue(QStringLiteral("Gravação %1").arg(save));
            record.post();
            connection->startTransaction();
            record.applyUpdates();
            if (withChild)
                connection->execute(QStringLiteral("INSERT INTO parametro_filho (id, codigo_empresa, contador) VALUES "
                                                   "(:id, :c, :n)"),
                                    {{QStringLiteral("id"), company * 100000 + save},
                                     {QStringLiteral("c"), company},
                                     {QStringLiteral("n"), count}});
            connection->commit();
            ++tally.written;
        } catch (const db::DatabaseError&) {
            if (connection->inTransaction())
                connection->rollback();
            ++tally.told;
        } catch (...) {
            ++tally.silent;
        }
    }
}

// The same save through libpq alone, its statements as the data layer sends
// them: the record read, then in one transaction the record locked and
// compared, written, and its child row added.
void saveRawRepeatedly(const QString& url, int company, int saves) {
    PGconn* conn = PQconnectdb(url.toUtf8().constData());
    PQclear(PQprepare(conn, "read", "SELECT \"CODIGO_EMPRESA\", \"CONTADOR\", \"OBSERVACAO\" FROM \"PARAMETRO\" "
                                    "WHERE \"CODIGO_EMPRESA\" = $1", 0, nullptr));
    PQclear(PQprepare(conn, "lock", "SELECT \"CONTADOR\", \"OBSERVACAO\" FROM \"PARAMETRO\" WHERE \"CODIGO_EMPRESA\" = $1 "
                                    "FOR UPDATE", 0, nullptr));
    PQclear(PQprepare(conn, "write", "UPDATE \"PARAMETRO\" SET \"CONTADOR\" = $1, \"OBSERVACAO\" = $2 "
                                     "WHERE \"CODIGO_EMPRESA\" = $3", 0, nullptr));
    PQclear(PQprepare(conn, "child", "INSERT INTO \"PARAMETRO_FILHO\" (\"ID\", \"CODIGO_EMPRESA\", \"CONTADOR\") "
                                     "VALUES ($1, $2, $3)", 0, nullptr));
    const QByteArray key = QByteArray::number(company);
    for (int save = 1; save <= saves; ++save) {
        const char* keyOnly[] = {key.constData()};
        PGresult* read = PQexecPrepared(conn, "read", 1, keyOnly, nullptr, nullptr, 0);
        const QByteArray count = QByteArray::number(std::atof(PQgetvalue(read, 0, 1)) + 1);
        PQclear(read);
        const QByteArray note = QStringLiteral("Gravação %1").arg(save).toUtf8();
        const QByteArray id = QByteArray::number(company * 100000 + save);
        PQclear(PQexec(conn, "BEGIN"));
        PQclear(PQexecPrepared(conn, "lock", 1, keyOnly, nullptr, nullptr, 0));
        const char* written[] = {count.constData(), note.constData(), key.constData()};
        PQclear(PQexecPrepared(conn, "write", 3, written, nullptr, nullptr, 0));
        const char* child[] = {id.constData(), key.constData(), count.constData()};
        PQclear(PQexecPrepared(conn, "child", 3, child, nullptr, nullptr, 0));
        PQclear(PQexec(conn, "COMMIT"));
    }
    PQfinish(conn);
}

double valueOf(db::Connection& connection, const QString& sql) {
    const auto rows = db::openQuery(connection, {sql});
    return rows->isEmpty() ? -1 : rows->field(0).asFloat();
}

// Eight sessions saving their own company's record at once, from clean tables; returns the seconds.
double ownSaves(bench::BenchDatabase& database, const std::function<void(int company)>& session) {
    db::Connection& check = database.connection();
    check.execute(QStringLiteral("DELETE FROM parametro_filho"));
    check.execute(QStringLiteral("UPDATE parametro SET contador = 0, observacao = NULL"));
    QElapsedTimer clock;
    clock.start();
    std::vector<std::thread> sessions;
    for (int company = 1; company <= kSessions; ++company)
        sessions.emplace_back(session, company);
    for (std::thread& running : sessions)
        running.join();
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

// The saves' rate against the same saves through libpq alone, in pairs; the
// last pair's saves then checked, and two sessions saving one record at once.
void concurrentSaves(benchmark::State& state) {
    bench::BenchDatabase& database = bench::BenchDatabase::shared(bench::BackendKind::Postgres, createParameters);
    db::Connection& check = database.connection();
    for (auto _ : state) {
        Tally own;
        const auto raw = [&] {
            return ownSaves(database, [&](int company) { saveRawRepeatedly(database.rawTarget(), company, kSaves); });
        };
        const auto saving = [&] {
            own.written = own.told = own.silent = 0;
            return ownSaves(database, [&](int company) {
                saveRepeatedly(database.rawTarget(), company, kSaves, true, own);
            });
        };
        bench::reportPairs(state, bench::measurePairs(raw, saving, 5));
        const int ownWritten = own.written;
        const double ownCounted = valueOf(check, QStringLiteral("SELECT SUM(contador) FROM parametro WHERE codigo_empresa <> 100"));
        const double children = valueOf(check, QStringLiteral("SELECT COUNT(*) FROM parametro_filho"));
        const double mismatched = valueOf(
            check, QStringLiteral("SELECT COUNT(*) FROM parametro p WHERE p.codigo_empresa <> 100 AND p.contador <> "
                                  "(SELECT COUNT(*) FROM parametro_filho f WHERE f.codigo_empresa = p.codigo_empresa)"));
        Tally shared;
        {
            std::thread first(saveRepeatedly, database.rawTarget(), kSharedCompany, kSaves, false, std::ref(shared));
            std::thread second(saveRepeatedly, database.rawTarget(), kSharedCompany, kSaves, false, std::ref(shared));
            first.join();
            second.join();
        }
        // A save is lost when it was reported written and its count is not in the database.
        const double sharedCounted = valueOf(check, QStringLiteral("SELECT contador FROM parametro WHERE codigo_empresa = 100"));
        const double waiting = valueOf(check, QStringLiteral("SELECT COUNT(*) FROM \"pg_stat_activity\" WHERE \"wait_event_type\" = 'Lock'"));
        const int sharedWritten = shared.written;
        state.counters["saves_per_second"] = ownWritten / (state.counters["figure_ms"] / 1000);
        state.counters["lost_updates"] =
            (ownWritten - ownCounted) + (sharedWritten - sharedCounted) + own.silent.load() + shared.silent.load();
        state.counters["own_refused"] = own.told.load();
        state.counters["shared_written"] = sharedWritten;
        state.counters["shared_refused_told"] = shared.told.load();
        state.counters["children_mismatched"] = mismatched + (children == own.written ? 0 : 1);
        state.counters["sessions_waiting"] = waiting;
    }
}

BENCHMARK(concurrentSaves)->Apply(bench::pairedBenchmark);

const std::string kName = "concurrentSaves/iterations:1/manual_time";

}  // namespace

int main(int argc, char** argv) {
    const auto counter = [](const char* name) {
        return [name](const bench::Measurements& t) { return bench::counter(t, kName, name); };
    };
    const std::vector<bench::Goal> goals{
        bench::pairedGoal("reliability.concurrent_saves.postgres", kName, "raw saves/s", ">=", 0.7, bench::RatioOf::Rate),
        {"reliability.lost_updates.postgres", "saves", "<=", 0.0, counter("lost_updates")},
        {"reliability.refused_among_different_records.postgres", "saves", "<=", 0.0, counter("own_refused")},
        {"reliability.children_unmatched.postgres", "companies", "<=", 0.0, counter("children_mismatched")},
        {"reliability.sessions_left_waiting.postgres", "sessions", "<=", 0.0, counter("sessions_waiting")},
    };
    return bench::runWithGoals(argc, argv, goals);
}
