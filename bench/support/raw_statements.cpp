#include "raw_statements.h"

#include <db/postgres_session.h>
#include <db/sqlite_backend.h>
#include <suite_db/suite_routines.h>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QElapsedTimer>

#include <cmath>

namespace zavro::bench {

StatementRecording::StatementRecording(db::Connection& connection) : connection_(connection) {
    connection_.setStatementWatch([this](const db::TranslatedPart& part, const std::vector<db::Value>& values) {
        statements_.push_back({part.text, values});
    });
}

StatementRecording::~StatementRecording() { connection_.setStatementWatch({}); }

namespace {

// Values go as the module's back-ends send them: whole numbers to SQLite as
// integers, everything to PostgreSQL as text.
void bindSqlite(sqlite3_stmt* statement, const std::vector<db::Value>& values) {
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        const db::Value& value = values[static_cast<std::size_t>(i)];
        switch (value.type()) {
            case db::Value::Type::Null:
                sqlite3_bind_null(statement, i + 1);
                break;
            case db::Value::Type::Number: {
                const double number = value.toDouble();
                if (number == std::trunc(number) && std::abs(number) < 9e15)
                    sqlite3_bind_int64(statement, i + 1, static_cast<sqlite3_int64>(number));
                else
                    sqlite3_bind_double(statement, i + 1, number);
                break;
            }
            case db::Value::Type::Blob: {
                const QByteArray blob = value.toBlob();
                sqlite3_bind_blob(statement, i + 1, blob.constData(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray text = value.toString().toUtf8();
                sqlite3_bind_text(statement, i + 1, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            }
        }
    }
}

std::vector<QByteArray> postgresTexts(const std::vector<db::Value>& values) {
    std::vector<QByteArray> texts;
    for (const db::Value& value : values)
        texts.push_back(value.type() == db::Value::Type::Number ? db::numberText(value.toDouble()).toUtf8()
                                                               : value.toString().toUtf8());
    return texts;
}

}  // namespace

RawSession::RawSession(BenchDatabase& database) : kind_(database.kind()) {
    if (kind_ == BackendKind::Sqlite) {
        sqlite3_open(database.rawTarget().toUtf8().constData(), &sqlite_);
        db::setUpSqliteSession(sqlite_, QStringLiteral("ZAVRO"));
        suite::registerSqliteRoutines(database.connection(),
                                      [this](const QString& name, int arguments, db::NativeFunction function) {
                                          db::registerNativeFunction(sqlite_, name, arguments, std::move(function));
                                      });
        return;
    }
    postgres_ = PQconnectdb(database.rawTarget().toUtf8().constData());
    PQsetNoticeProcessor(postgres_, [](void*, const char*) {}, nullptr);
    PQclear(PQexec(postgres_, ("SET client_encoding = 'UTF8';" + db::postgresHelperRoutinesSql()).toUtf8().constData()));
}

RawSession::~RawSession() {
    for (sqlite3_stmt* statement : std::as_const(sqliteStatements_))
        sqlite3_finalize(statement);
    if (sqlite_)
        sqlite3_close(sqlite_);
    if (postgres_)
        PQfinish(postgres_);
}

double RawSession::run(const std::vector<SentStatement>& statements, int rowsEach) {
    double seconds = 0;
    skipped_ = 0;
    for (const SentStatement& statement : statements)
        seconds += kind_ == BackendKind::Sqlite ? runSqlite(statement, rowsEach) : runPostgres(statement, rowsEach);
    return seconds;
}

sqlite3_stmt* RawSession::sqliteStatement(const SentStatement& sent) {
    sqlite3_stmt*& statement = sqliteStatements_[sent.text];
    if (!statement && !unavailable_.contains(sent.text)) {
        const QByteArray text = sent.text.toUtf8();
        if (sqlite3_prepare_v2(sqlite_, text.constData(), static_cast<int>(text.size()), &statement, nullptr) != SQLITE_OK)
            unavailable_.insert(sent.text, true);
    }
    if (!statement)
        ++skipped_;
    else
        bindSqlite(statement, sent.values);
    return statement;
}

const QByteArray* RawSession::postgresStatement(const SentStatement& sent) {
    QByteArray& name = postgresStatements_[sent.text];
    if (name.isEmpty()) {
        name = "raw_" + QByteArray::number(postgresStatements_.size());
        PGresult* prepared = PQprepare(postgres_, name.constData(), sent.text.toUtf8().constData(), 0, nullptr);
        if (PQresultStatus(prepared) != PGRES_COMMAND_OK)
            unavailable_.insert(sent.text, true);
        PQclear(prepared);
    }
    if (unavailable_.contains(sent.text)) {
        ++skipped_;
        return nullptr;
    }
    return &name;
}

// Sends a prepared statement for its rows one at a time.
bool RawSession::sendPostgres(const SentStatement& sent) {
    if (arriving_)
        stopPostgres();
    const QByteArray* name = postgresStatement(sent);
    if (!name)
        return false;
    const std::vector<QByteArray> texts = postgresTexts(sent.values);
    std::vector<const char*> values;
    for (std::size_t i = 0; i < texts.size(); ++i)
        values.push_back(sent.values[i].isNull() ? nullptr : texts[i].constData());
    PQsendQueryPrepared(postgres_, name->constData(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0);
    PQsetSingleRowMode(postgres_);
    return true;
}

double RawSession::runSqlite(const SentStatement& sent, int rowsEach) {
    QElapsedTimer clock;
    clock.start();
    sqlite3_stmt* statement = sqliteStatement(sent);
    if (!statement)
        return 0;
    for (int row = 0; row < rowsEach && sqlite3_step(statement) == SQLITE_ROW; ++row)
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            if (sqlite3_column_type(statement, column) == SQLITE_TEXT)
                benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
            else
                benchmark::DoNotOptimize(sqlite3_column_double(statement, column));
        }
    sqlite3_reset(statement);
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

double RawSession::runPostgres(const SentStatement& sent, int rowsEach) {
    QElapsedTimer clock;
    clock.start();
    if (!sendPostgres(sent))
        return 0;
    int rows = 0;
    double seconds = 0;
    while (PGresult* result = PQgetResult(postgres_)) {
        if (PQresultStatus(result) == PGRES_SINGLE_TUPLE) {
            for (int column = 0; column < PQnfields(result); ++column)
                benchmark::DoNotOptimize(PQgetvalue(result, 0, column));
            if (++rows == rowsEach) {
                seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
                PQclear(result);
                stopPostgres();
                return seconds;
            }
        }
        PQclear(result);
    }
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

void RawSession::stopPostgres() {
    PGcancel* cancel = PQgetCancel(postgres_);
    char error[256];
    PQcancel(cancel, error, sizeof error);
    PQfreeCancel(cancel);
    while (PGresult* rest = PQgetResult(postgres_))
        PQclear(rest);
    arriving_ = false;
}

void RawSession::openFirstScreen(const SentStatement& sent, int rows) {
    if (kind_ == BackendKind::Sqlite) {
        runSqlite(sent, rows);
        return;
    }
    if (!sendPostgres(sent))
        return;
    for (int row = 0; row < rows; ++row) {
        PGresult* result = PQgetResult(postgres_);
        if (!result)
            return;
        const bool more = PQresultStatus(result) == PGRES_SINGLE_TUPLE;
        PQclear(result);
        if (!more) {
            while (PGresult* rest = PQgetResult(postgres_))
                PQclear(rest);
            return;
        }
    }
    arriving_ = true;
}

double RawSession::readAll(const SentStatement& sent, const RowTexts& row, int rowsAtMost) {
    QElapsedTimer clock;
    clock.start();
    std::vector<const char*> values;
    int rows = 0;
    if (kind_ == BackendKind::Sqlite) {
        sqlite3_stmt* statement = sqliteStatement(sent);
        while (statement && rows < rowsAtMost && sqlite3_step(statement) == SQLITE_ROW) {
            values.resize(static_cast<std::size_t>(sqlite3_column_count(statement)));
            for (int column = 0; column < static_cast<int>(values.size()); ++column)
                values[static_cast<std::size_t>(column)] =
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            row(values);
            ++rows;
        }
        if (statement)
            sqlite3_reset(statement);
        return static_cast<double>(clock.nsecsElapsed()) / 1e9;
    }
    if (!sendPostgres(sent))
        return 0;
    while (PGresult* result = PQgetResult(postgres_)) {
        if (PQresultStatus(result) == PGRES_SINGLE_TUPLE) {
            values.resize(static_cast<std::size_t>(PQnfields(result)));
            for (int column = 0; column < static_cast<int>(values.size()); ++column)
                values[static_cast<std::size_t>(column)] =
                    PQgetisnull(result, 0, column) ? nullptr : PQgetvalue(result, 0, column);
            row(values);
            if (++rows == rowsAtMost) {
                const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
                PQclear(result);
                stopPostgres();
                return seconds;
            }
        }
        PQclear(result);
    }
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

}  // namespace zavro::bench
