// Data-access goals: time to the first rows, fetching everything, the
// translation cache and applying cached inserts, each against the raw C API
// (for PostgreSQL through ODBC: time to the first rows and fetching everything,
// against raw ODBC calls).
#include <bench_database.h>
#include <goals.h>
#include <paired_ratio.h>
#include <process_memory.h>

#include "suite_data_bench.h"

#include <db/query.h>
#include <db/update_sql.h>

#include <libpq-fe.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <QElapsedTimer>
#include <QHash>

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

QElapsedTimer started() {
    QElapsedTimer clock;
    clock.start();
    return clock;
}

double secondsOf(const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e9; }

// The first 20 rows of a scan, 100 times over (the result closed outside the time).
double firstRowsOf(db::Connection& connection, int rows) {
    double seconds = 0;
    for (int opening = 0; opening < 100; ++opening) {
        const QElapsedTimer clock = started();
        db::Query query(&connection);
        query.setSql(scanSql(rows));
        query.setFetchBatch(20);
        query.open();
        for (int row = 0; row < 20; ++row) {
            benchmark::DoNotOptimize(query.field(6).value());
            query.next();
        }
        seconds += secondsOf(clock);
        query.close();
    }
    return seconds;
}

// The first rows of the 1M-row table against those of the 10k-row one.
void firstRows(benchmark::State& state) {
    db::Connection& connection = database(bench::backendOf(state)).connection();
    for (auto _ : state)
        bench::reportPairs(state, bench::measurePairs([&] { return firstRowsOf(connection, kSmallTable); },
                                                      [&] { return firstRowsOf(connection, kLargeTable); }));
}

// Walks to the end as code that reads a whole result does: forward only,
// every field read, one batch held at a time.
double fetchAllQuery(db::Connection& connection, double& bytesPerRow) {
    const QElapsedTimer clock = started();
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
    const double seconds = secondsOf(clock);
    bytesPerRow = static_cast<double>(peak - before) / count;
    return seconds;
}

// An ODBC connection of its own, for the raw calls.
struct OdbcSession {
    explicit OdbcSession(const QString& target) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment);
        SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, environment, &connection);
        QByteArray connectionString = target.toUtf8();
        SQLDriverConnect(connection, nullptr, reinterpret_cast<SQLCHAR*>(connectionString.data()), SQL_NTS, nullptr, 0,
                         nullptr, SQL_DRIVER_NOPROMPT);
    }
    ~OdbcSession() {
        SQLDisconnect(connection);
        SQLFreeHandle(SQL_HANDLE_DBC, connection);
        SQLFreeHandle(SQL_HANDLE_ENV, environment);
    }
    OdbcSession(const OdbcSession&) = delete;
    OdbcSession& operator=(const OdbcSession&) = delete;
    SQLHANDLE environment = nullptr;
    SQLHANDLE connection = nullptr;
};

// The rows read with the ODBC calls alone, each value in the C type the data
// layer asks the driver for.
double fetchAllRawOdbc(OdbcSession& session, const QByteArray& sql) {
    const QElapsedTimer clock = started();
    SQLHANDLE statement = nullptr;
    SQLAllocHandle(SQL_HANDLE_STMT, session.connection, &statement);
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
    return secondsOf(clock);
}

double fetchAllRawSqlite(sqlite3* db, const QByteArray& sql) {
    const QElapsedTimer clock = started();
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
    return secondsOf(clock);
}

double fetchAllRawPostgres(PGconn* conn, const QByteArray& sql) {
    const QElapsedTimer clock = started();
    PQsendQuery(conn, sql.constData());
    PQsetSingleRowMode(conn);
    while (PGresult* result = PQgetResult(conn)) {
        if (PQresultStatus(result) == PGRES_SINGLE_TUPLE) {
            for (int column = 0; column < 10; ++column)
                benchmark::DoNotOptimize(PQgetvalue(result, 0, column));
        }
        PQclear(result);
    }
    return secondsOf(clock);
}

// The 1M rows read whole through the data layer against the same statement
// through the client library alone.
void fetchAll(benchmark::State& state) {
    const BackendKind kind = bench::backendOf(state);
    bench::BenchDatabase& target = database(kind);
    const QByteArray sql = kind == BackendKind::Sqlite
        ? QByteArray("SELECT * FROM (SELECT * FROM \"BENCH_1M\") WHERE \"C1\" >= 0")
        : QByteArray("SELECT * FROM (SELECT * FROM \"BENCH_1M\") d WHERE \"C1\" >= 0");
    double bytesPerRow = 0;
    const auto figure = [&] { return fetchAllQuery(target.connection(), bytesPerRow); };
    for (auto _ : state) {
        if (kind == BackendKind::Sqlite) {
            sqlite3* db = nullptr;
            sqlite3_open(target.rawTarget().toUtf8().constData(), &db);
            bench::reportPairs(state, bench::measurePairs([&] { return fetchAllRawSqlite(db, sql); }, figure, 5));
            sqlite3_close(db);
        } else if (kind == BackendKind::OdbcPostgres) {
            OdbcSession session(target.rawTarget());
            bench::reportPairs(state, bench::measurePairs([&] { return fetchAllRawOdbc(session, sql); }, figure, 5));
        } else {
            PGconn* conn = PQconnectdb(target.rawTarget().toUtf8().constData());
            bench::reportPairs(state, bench::measurePairs([&] { return fetchAllRawPostgres(conn, sql); }, figure, 5));
            PQfinish(conn);
        }
        state.counters["bytes_per_row"] = bytesPerRow;
    }
}

// A hit of the translation cache against a plain hash look-up of the same text, 100,000 times each.
void translateCached(benchmark::State& state) {
    db::Connection& connection = database(bench::backendOf(state)).connection();
    const QString sql = QStringLiteral(
        "SELECT P.CODIGO_EMPRESA, E.RAZAO_SOCIAL, NVL(P.PERCENTUAL, 0) PERCENTUAL, DECODE(P.ATIVO, 1, 'Sim', 'Não') "
        "ATIVO, C.DESCRICAO || ' - ' || C.CODIGO CATEGORIA FROM ZAVRO_PEC.PARAMETROS P, ZAVRO_FIS.EMPRESA E, "
        "ZAVRO_VEN.CATEGORIA C WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND P.CATEGORIA = C.CODIGO(+) "
        "/* Clausula WHERE */ ORDER BY P.CODIGO_EMPRESA");
    QHash<QString, db::TranslatedStatement> plain;
    plain.insert(sql, connection.translate(sql));
    constexpr int kLookups = 100'000;
    const auto timed = [](const auto& lookUp) {
        const QElapsedTimer clock = started();
        for (int lookup = 0; lookup < kLookups; ++lookup)
            benchmark::DoNotOptimize(lookUp());
        return secondsOf(clock);
    };
    for (auto _ : state) {
        bench::reportPairs(state, bench::measurePairs([&] { return timed([&] { return &plain.constFind(sql).value(); }); },
                                                      [&] { return timed([&] { return &connection.translate(sql); }); }));
        state.counters["hit_us"] = state.counters["figure_ms"] * 1000 / kLookups;
    }
}

const QStringList kInsertSql{"INSERT INTO bench_insert (id, c1, c2, c3, c4, c5, t1, t2, t3, d)",
                             "VALUES (:ID, :C1, :C2, :C3, :C4, :C5, :T1, :T2, :T3, :D)"};

// The 10,000 rows appended to a cached query (outside the time), then applied and committed.
double cachedInsertsQuery(db::Connection& connection) {
    db::UpdateSql update;
    update.insertSql = kInsertSql;
    const QDateTime day(QDate(2024, 5, 1), QTime(8, 30));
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
    const QElapsedTimer clock = started();
    connection.startTransaction();
    query.applyUpdates();
    connection.commit();
    query.commitUpdates();
    return secondsOf(clock);
}

double cachedInsertsRawSqlite(sqlite3* db, sqlite3_stmt* statement) {
    sqlite3_exec(db, "DELETE FROM \"BENCH_INSERT\"", nullptr, nullptr, nullptr);
    const QElapsedTimer clock = started();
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
    return secondsOf(clock);
}

double cachedInsertsRawPostgres(PGconn* conn) {
    PQclear(PQexec(conn, "DELETE FROM \"BENCH_INSERT\""));
    const QElapsedTimer clock = started();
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
    return secondsOf(clock);
}

// Cached inserts applied through the data layer against the same rows
// inserted by one prepared statement of the client library alone.
void cachedInserts(benchmark::State& state) {
    bench::BenchDatabase& target = database(bench::backendOf(state));
    const auto figure = [&] { return cachedInsertsQuery(target.connection()); };
    for (auto _ : state) {
        if (bench::backendOf(state) == BackendKind::Sqlite) {
            sqlite3* db = nullptr;
            sqlite3_open(target.rawTarget().toUtf8().constData(), &db);
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO \"BENCH_INSERT\" VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)", -1,
                               &statement, nullptr);
            bench::reportPairs(state, bench::measurePairs([&] { return cachedInsertsRawSqlite(db, statement); }, figure));
            sqlite3_finalize(statement);
            sqlite3_close(db);
        } else {
            PGconn* conn = PQconnectdb(target.rawTarget().toUtf8().constData());
            PQclear(PQprepare(conn, "raw_insert",
                              "INSERT INTO \"BENCH_INSERT\" VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)", 0, nullptr));
            bench::reportPairs(state, bench::measurePairs([&] { return cachedInsertsRawPostgres(conn); }, figure));
            PQfinish(conn);
        }
    }
}

// Each back-end's benchmarks run together, their references paired with them.
void registerBenchmarks() {
    for (int backend : {0, 1, 2}) {
        benchmark::RegisterBenchmark("firstRows", firstRows)->Arg(backend)->Apply(bench::pairedBenchmark);
        benchmark::RegisterBenchmark("fetchAll", fetchAll)->Arg(backend)->Apply(bench::pairedBenchmark);
        // Through ODBC only the reading is measured: the rest is the translation and the server's, as above.
        if (backend == 2)
            continue;
        benchmark::RegisterBenchmark("translateCached", translateCached)->Arg(backend)->Apply(bench::pairedBenchmark);
        benchmark::RegisterBenchmark("cachedInserts", cachedInserts)->Arg(backend)->Apply(bench::pairedBenchmark);
    }
}

}  // namespace

int main(int argc, char** argv) {
    registerBenchmarks();
    std::vector<bench::Goal> goals;
    for (int backend : {0, 1, 2}) {
        const std::string label = backend == 0 ? "sqlite" : backend == 1 ? "postgres" : "odbc";
        const auto name = [backend](const char* benchmark) { return bench::pairedName(benchmark, backend); };
        goals.push_back(bench::pairedGoal("db.first_rows_growth." + label, name("firstRows"), "first rows of 10k rows",
                                          "<=", 2.0));
        goals.push_back(bench::pairedGoal("db.fetch_all_vs_raw." + label, name("fetchAll"),
                                          backend == 2 ? "raw ODBC calls" : "raw C API", "<=", 1.25));
        if (backend == 2)
            continue;
        goals.push_back({"db.fetch_all_bytes_per_row." + label, "bytes held per row read", "<=", 10.0,
                         [=](const auto& t) { return bench::counter(t, name("fetchAll"), "bytes_per_row"); }});
        goals.push_back(bench::pairedGoal("db.translation_cache_hit." + label, name("translateCached"),
                                          "hash look-up of the text", "<=", 2.0));
        goals.push_back(bench::pairedGoal("db.cached_inserts_vs_raw." + label, name("cachedInserts"), "raw rows/s",
                                          ">=", 0.75, bench::RatioOf::Rate));
    }
    for (bench::Goal& goal : suiteDataGoals())
        goals.push_back(std::move(goal));
    return bench::runWithGoals(argc, argv, goals);
}
