// Data-access goals: time to the first rows, fetching everything, the
// translation cache and applying cached inserts, each against the raw C API
// (for PostgreSQL through ODBC: time to the first rows and fetching everything,
// against raw ODBC calls).
#include <bench_database.h>
#include <goals.h>
#include <process_memory.h>

#include "suite_data_bench.h"

#include <db/query.h>
#include <db/update_sql.h>

#include <libpq-fe.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <memory>

using namespace zavro;
using bench::BackendKind;

namespace {

constexpr int kSmallTable = 10'000;
constexpr int kLargeTable = 1'000'000;
constexpr int kInserts = 10'000;

QString tableName(int rows) { return rows == kLargeTable ? QStringLiteral("BENCH_1M") : QStringLiteral("BENCH_10K"); }

QString createTableSql(const QString& name, BackendKind kind) {
    return QStringLiteral("CREATE TABLE \"%1\" (\"ID\" NUMERIC NOT NULL PRIMARY KEY, \"C1\" NUMERIC, \"C2\" NUMERIC, "
                          "\"C3\" NUMERIC, \"C4\" NUMERIC, \"C5\" NUMERIC, \"T1\" VARCHAR(30), \"T2\" VARCHAR(30), "
                          "\"T3\" VARCHAR(30), \"D\" %2)")
        .arg(name, kind == BackendKind::Sqlite ? QStringLiteral("DATE") : QStringLiteral("TIMESTAMP(0)"));
}

QString fillTableSql(const QString& name, int rows, BackendKind kind) {
    const QString columns = QStringLiteral(
        "i, i * 1.5, i %% 100, i / 7.0, 42, i * 2, 'produto ' || i, 'Fazenda Boa Vista', 'GO', %1");
    if (kind == BackendKind::Sqlite)
        return QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1) "
                              "INSERT INTO \"%2\" SELECT %3 FROM s")
            .arg(rows)
            .arg(name, QString(columns).replace(QStringLiteral("%%"), QStringLiteral("%")).arg(QStringLiteral("'2024-05-01 08:30:00'")));
    return QStringLiteral("INSERT INTO \"%1\" SELECT %2 FROM generate_series(1, %3) i")
        .arg(name, QString(columns).replace(QStringLiteral("%%"), QStringLiteral("%")).arg(QStringLiteral("TIMESTAMP '2024-05-01 08:30:00'")))
        .arg(rows);
}

bench::BenchDatabase& database(BackendKind kind) {
    return bench::BenchDatabase::shared(kind, [](db::Connection& connection, BackendKind backend) {
        for (int rows : {kSmallTable, kLargeTable}) {
            connection.executeNative(createTableSql(tableName(rows), backend));
            connection.executeNative(fillTableSql(tableName(rows), rows, backend));
        }
        connection.executeNative(createTableSql(QStringLiteral("BENCH_INSERT"), backend));
    });
}

QString scanSql(int rows) {
    return QStringLiteral("SELECT * FROM (SELECT * FROM %1) WHERE c1 >= 0").arg(tableName(rows));
}

void firstRows(benchmark::State& state) {
    const BackendKind kind = bench::backendOf(state);
    const int rows = static_cast<int>(state.range(1));
    db::Connection& connection = database(kind).connection();
    for (auto _ : state) {
        db::Query query(&connection);
        query.setSql(scanSql(rows));
        query.setFetchBatch(20);
        query.open();
        for (int row = 0; row < 20; ++row) {
            benchmark::DoNotOptimize(query.field(6).value());
            query.next();
        }
        state.PauseTiming();
        query.close();
        state.ResumeTiming();
    }
}

// Walks to the end as code that reads a whole result does: forward only,
// every field read, one batch held at a time.
void fetchAllQuery(benchmark::State& state) {
    db::Connection& connection = database(bench::backendOf(state)).connection();
    for (auto _ : state) {
        const long before = bench::residentBytes();
        long peak = before;
        db::Query query(&connection);
        query.setSql(scanSql(kLargeTable));
        query.unidirectional = true;
        query.setFetchBatch(500);
        query.open();
        int count = 0;
        while (!query.eof()) {
            for (int column = 0; column < query.fieldCount(); ++column)
                benchmark::DoNotOptimize(query.field(column).value());
            if (++count % 100'000 == 0)
                peak = std::max(peak, bench::residentBytes());
            query.next();
        }
        state.counters["bytes_per_row"] = static_cast<double>(peak - before) / count;
        state.PauseTiming();
        query.close();
        state.ResumeTiming();
    }
}

// The rows read with the ODBC calls alone, each value in the C type the data
// layer asks the driver for.
void fetchAllRawOdbc(bench::BenchDatabase& target, const QByteArray& sql, benchmark::State& state) {
    SQLHANDLE environment = nullptr;
    SQLHANDLE connection = nullptr;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment);
    SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, environment, &connection);
    QByteArray connectionString = target.rawTarget().toUtf8();
    SQLDriverConnect(connection, nullptr, reinterpret_cast<SQLCHAR*>(connectionString.data()), SQL_NTS, nullptr, 0,
                     nullptr, SQL_DRIVER_NOPROMPT);
    for (auto _ : state) {
        SQLHANDLE statement = nullptr;
        SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement);
        SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.constData())), SQL_NTS);
        while (SQL_SUCCEEDED(SQLFetch(statement))) {
            SQLLEN indicator = 0;
            for (SQLUSMALLINT column = 1; column <= 6; ++column) {
                double number = 0;
                SQLGetData(statement, column, SQL_C_DOUBLE, &number, 0, &indicator);
                benchmark::DoNotOptimize(number);
            }
            for (SQLUSMALLINT column = 7; column <= 9; ++column) {
                SQLWCHAR text[64];
                SQLGetData(statement, column, SQL_C_WCHAR, text, sizeof text, &indicator);
                benchmark::DoNotOptimize(text);
            }
            SQL_TIMESTAMP_STRUCT stamp{};
            SQLGetData(statement, 10, SQL_C_TYPE_TIMESTAMP, &stamp, sizeof stamp, &indicator);
            benchmark::DoNotOptimize(stamp);
        }
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
    }
    SQLDisconnect(connection);
    SQLFreeHandle(SQL_HANDLE_DBC, connection);
    SQLFreeHandle(SQL_HANDLE_ENV, environment);
}

void fetchAllRaw(benchmark::State& state) {
    bench::BenchDatabase& target = database(bench::backendOf(state));
    const QByteArray sql = bench::backendOf(state) == BackendKind::Sqlite
        ? QByteArray("SELECT * FROM (SELECT * FROM \"BENCH_1M\") WHERE \"C1\" >= 0")
        : QByteArray("SELECT * FROM (SELECT * FROM \"BENCH_1M\") d WHERE \"C1\" >= 0");
    if (bench::backendOf(state) == BackendKind::Sqlite) {
        sqlite3* db = nullptr;
        sqlite3_open(target.rawTarget().toUtf8().constData(), &db);
        for (auto _ : state) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                for (int column = 0; column < 10; ++column) {
                    if (sqlite3_column_type(statement, column) == SQLITE_TEXT)
                        benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
                    else
                        benchmark::DoNotOptimize(sqlite3_column_double(statement, column));
                }
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return;
    }
    if (bench::backendOf(state) == BackendKind::OdbcPostgres) {
        fetchAllRawOdbc(target, sql, state);
        return;
    }
    PGconn* conn = PQconnectdb(target.rawTarget().toUtf8().constData());
    for (auto _ : state) {
        PQsendQuery(conn, sql.constData());
        PQsetSingleRowMode(conn);
        while (PGresult* result = PQgetResult(conn)) {
            if (PQresultStatus(result) == PGRES_SINGLE_TUPLE) {
                for (int column = 0; column < 10; ++column)
                    benchmark::DoNotOptimize(PQgetvalue(result, 0, column));
            }
            PQclear(result);
        }
    }
    PQfinish(conn);
}

void translateCached(benchmark::State& state) {
    db::Connection& connection = database(bench::backendOf(state)).connection();
    const QString sql = QStringLiteral(
        "SELECT P.CODIGO_EMPRESA, E.RAZAO_SOCIAL, NVL(P.PERCENTUAL, 0) PERCENTUAL, DECODE(P.ATIVO, 1, 'Sim', 'Não') "
        "ATIVO, C.DESCRICAO || ' - ' || C.CODIGO CATEGORIA FROM ZAVRO_PEC.PARAMETROS P, ZAVRO_FIS.EMPRESA E, "
        "ZAVRO_VEN.CATEGORIA C WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND P.CATEGORIA = C.CODIGO(+) "
        "/* Clausula WHERE */ ORDER BY P.CODIGO_EMPRESA");
    connection.translate(sql);
    for (auto _ : state)
        benchmark::DoNotOptimize(connection.translate(sql));
}

void cachedInsertsQuery(benchmark::State& state) {
    db::Connection& connection = database(bench::backendOf(state)).connection();
    db::UpdateSql update;
    update.insertSql = QStringList{
        "INSERT INTO bench_insert (id, c1, c2, c3, c4, c5, t1, t2, t3, d)",
        "VALUES (:ID, :C1, :C2, :C3, :C4, :C5, :T1, :T2, :T3, :D)"};
    const QDateTime day(QDate(2024, 5, 1), QTime(8, 30));
    for (auto _ : state) {
        state.PauseTiming();
        connection.execute(QStringLiteral("DELETE FROM bench_insert"));
        db::Query query(&connection);
        query.setSql(QStringLiteral("SELECT * FROM bench_insert"));
        query.cachedUpdates = true;
        query.updateObject = &update;
        query.open();
        for (int id = 1; id <= kInserts; ++id) {
            query.append();
            query.field(0).setValue(id);
            for (int column = 1; column <= 5; ++column)
                query.field(column).setValue(id * 1.5 + column);
            query.field(6).setValue(QStringLiteral("produto %1").arg(id));
            query.field(7).setValue(QStringLiteral("Fazenda Boa Vista"));
            query.field(8).setValue(QStringLiteral("GO"));
            query.field(9).setValue(day);
            query.post();
        }
        state.ResumeTiming();
        connection.startTransaction();
        query.applyUpdates();
        connection.commit();
        query.commitUpdates();
    }
    state.counters["rows_per_s"] = benchmark::Counter(kInserts, benchmark::Counter::kIsIterationInvariantRate);
}

void cachedInsertsRaw(benchmark::State& state) {
    bench::BenchDatabase& target = database(bench::backendOf(state));
    target.connection().execute(QStringLiteral("DELETE FROM bench_insert"));
    if (bench::backendOf(state) == BackendKind::Sqlite) {
        sqlite3* db = nullptr;
        sqlite3_open(target.rawTarget().toUtf8().constData(), &db);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO \"BENCH_INSERT\" VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)", -1,
                           &statement, nullptr);
        for (auto _ : state) {
            state.PauseTiming();
            sqlite3_exec(db, "DELETE FROM \"BENCH_INSERT\"", nullptr, nullptr, nullptr);
            state.ResumeTiming();
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            for (int id = 1; id <= kInserts; ++id) {
                sqlite3_bind_int64(statement, 1, id);
                for (int column = 1; column <= 5; ++column)
                    sqlite3_bind_double(statement, column + 1, id * 1.5 + column);
                const QByteArray text = QStringLiteral("produto %1").arg(id).toUtf8();
                sqlite3_bind_text(statement, 7, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(statement, 8, "Fazenda Boa Vista", -1, SQLITE_STATIC);
                sqlite3_bind_text(statement, 9, "GO", -1, SQLITE_STATIC);
                sqlite3_bind_text(statement, 10, "2024-05-01 08:30:00", -1, SQLITE_STATIC);
                sqlite3_step(statement);
                sqlite3_reset(statement);
            }
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
    } else {
        PGconn* conn = PQconnectdb(target.rawTarget().toUtf8().constData());
        PQclear(PQprepare(conn, "raw_insert", "INSERT INTO \"BENCH_INSERT\" VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)",
                          0, nullptr));
        for (auto _ : state) {
            state.PauseTiming();
            PQclear(PQexec(conn, "DELETE FROM \"BENCH_INSERT\""));
            state.ResumeTiming();
            PQclear(PQexec(conn, "BEGIN"));
            for (int id = 1; id <= kInserts; ++id) {
                std::vector<QByteArray> texts;
                texts.push_back(QByteArray::number(id));
                for (int column = 1; column <= 5; ++column)
                    texts.push_back(QByteArray::number(id * 1.5 + column));
                texts.push_back(QStringLiteral("produto %1").arg(id).toUtf8());
                texts.push_back("Fazenda Boa Vista");
                texts.push_back("GO");
                texts.push_back("2024-05-01 08:30:00");
                const char* values[10];
                for (int i = 0; i < 10; ++i)
                    values[i] = texts[static_cast<std::size_t>(i)].constData();
                PQclear(PQexecPrepared(conn, "raw_insert", 10, values, nullptr, nullptr, 0));
            }
            PQclear(PQexec(conn, "COMMIT"));
        }
        PQfinish(conn);
    }
    state.counters["rows_per_s"] = benchmark::Counter(kInserts, benchmark::Counter::kIsIterationInvariantRate);
}

// Each back-end's benchmarks run together, raw baselines right beside the
// measured ones, so that a server still busy with its set-up work weighs on both.
using BenchmarkFunction = void (*)(benchmark::State&);

void registerBenchmarks() {
    const std::pair<const char*, BenchmarkFunction> fetches[] = {{"fetchAllRaw", fetchAllRaw},
                                                                 {"fetchAllQuery", fetchAllQuery}};
    const std::pair<const char*, BenchmarkFunction> inserts[] = {{"cachedInsertsRaw", cachedInsertsRaw},
                                                                 {"cachedInsertsQuery", cachedInsertsQuery}};
    for (int backend : {0, 1, 2}) {
        benchmark::RegisterBenchmark("firstRows", firstRows)
            ->Args({backend, kSmallTable})->Args({backend, kLargeTable})->ArgNames({"backend", "rows"})
            ->Unit(benchmark::kMicrosecond);
        for (const auto& [name, function] : fetches)
            benchmark::RegisterBenchmark(name, function)->Arg(backend)->ArgName("backend")->Iterations(1)->Repetitions(5)
                ->ComputeStatistics("min", bench::minimum)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
        // Through ODBC only the reading is measured: the rest is the translation and the server's, as above.
        if (backend == 2)
            continue;
        benchmark::RegisterBenchmark("translateCached", translateCached)->Arg(backend)->ArgName("backend")
            ->Unit(benchmark::kMicrosecond);
        for (const auto& [name, function] : inserts)
            benchmark::RegisterBenchmark(name, function)->Arg(backend)->ArgName("backend")->Iterations(1)->Repetitions(5)
                ->ComputeStatistics("min", bench::minimum)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
    }
}

std::string on(const char* benchmark, int backend, const std::string& rest = {}) {
    return std::string(benchmark) + "/backend:" + std::to_string(backend) + rest;
}

}  // namespace

int main(int argc, char** argv) {
    registerBenchmarks();
    std::vector<bench::Goal> goals;
    for (int backend : {0, 1}) {
        const std::string label = backend == 0 ? "sqlite" : "postgres";
        goals.push_back({"db.first_rows_growth." + label, "x (1M rows / 10k rows)", "<=", 2.0,
                         [backend](const auto& t) {
                             return bench::seconds(t, on("firstRows", backend, "/rows:1000000")) /
                                    bench::seconds(t, on("firstRows", backend, "/rows:10000"));
                         }});
        // The embedded back-end's reading is ours alone; the server's adds its own round trips and noise.
        const double fetchAllGoal = backend == 0 ? 1.25 : 1.5;
        goals.push_back({"db.fetch_all_vs_raw." + label, "x raw C API", "<=", fetchAllGoal, [backend](const auto& t) {
                             return bench::seconds(t, on("fetchAllQuery", backend, "/iterations:1/repeats:5_min")) /
                                    bench::seconds(t, on("fetchAllRaw", backend, "/iterations:1/repeats:5_min"));
                         }});
        goals.push_back({"db.fetch_all_bytes_per_row." + label, "bytes held per row read", "<=", 10.0,
                         [backend](const auto& t) { return bench::counter(t, on("fetchAllQuery", backend, "/iterations:1/repeats:5_min"), "bytes_per_row"); }});
        goals.push_back({"db.translation_cache_hit." + label, "us", "<=", 5.0, [backend](const auto& t) {
                             return bench::seconds(t, on("translateCached", backend)) * 1e6;
                         }});
        goals.push_back({"db.cached_inserts_vs_raw." + label, "x raw rows/s", ">=", backend == 0 ? 0.5 : 0.75,
                         [backend](const auto& t) {
                             return bench::seconds(t, on("cachedInsertsRaw", backend, "/iterations:1/repeats:5_min")) /
                                    bench::seconds(t, on("cachedInsertsQuery", backend, "/iterations:1/repeats:5_min"));
                         }});
    }
    goals.push_back({"db.first_rows_growth.odbc", "x (1M rows / 10k rows)", "<=", 2.0, [](const auto& t) {
                         return bench::seconds(t, on("firstRows", 2, "/rows:1000000")) /
                                bench::seconds(t, on("firstRows", 2, "/rows:10000"));
                     }});
    goals.push_back({"db.fetch_all_vs_raw.odbc", "x raw ODBC calls", "<=", 1.25, [](const auto& t) {
                         return bench::seconds(t, on("fetchAllQuery", 2, "/iterations:1/repeats:5_min")) /
                                bench::seconds(t, on("fetchAllRaw", 2, "/iterations:1/repeats:5_min"));
                     }});
    for (bench::Goal& goal : suiteDataGoals())
        goals.push_back(std::move(goal));
    return bench::runWithGoals(argc, argv, goals);
}
