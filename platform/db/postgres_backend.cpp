/*
 * Runs translated statements on a PostgreSQL server through libpq, over one connection. A
 * statement is first prepared under a cached name and its values are bound; then it is run
 * directly, streamed row by row, or sent in a pipeline with others. The connection carries one
 * result at a time, so the backend remembers the open row source and makes it buffer its remaining
 * rows before other work starts. Row sources point back to the backend, and each side tells the
 * other when the stream ends or the connection goes away. Server failures become DatabaseError,
 * with a category taken from the SQLSTATE.
 */
#include "postgres_backend.h"

#include "database_error.h"
#include "dialect_objects.h"
#include "oracle_formats.h"
#include "postgres_canceller.h"
#include "postgres_session.h"
#include "row_buffer.h"

#include <libpq-fe.h>

#include <QHash>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zavro::db {

namespace {

using ResultHandle = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Type OIDs of the built-in types the module reads.
enum : Oid {
    BoolOid = 16, ByteaOid = 17, Int8Oid = 20, Int2Oid = 21, Int4Oid = 23, TextOid = 25, OidOid = 26,
    Float4Oid = 700, Float8Oid = 701, BpcharOid = 1042, VarcharOid = 1043, DateOid = 1082,
    TimestampOid = 1114, TimestampTzOid = 1184, NumericOid = 1700,
};

// Booleans count as numbers here, and valueOf() turns them into 1 or 0. A type without a case of
// its own, such as varchar, is handed on as the text the server printed.
FieldClass classOf(Oid type) {
    switch (type) {
        case BoolOid: case Int8Oid: case Int2Oid: case Int4Oid: case OidOid:
        case Float4Oid: case Float8Oid: case NumericOid:
            return FieldClass::Float;
        case DateOid: case TimestampOid: case TimestampTzOid:
            return FieldClass::DateTime;
        case ByteaOid:
            return FieldClass::Blob;
        case TextOid:
            return FieldClass::Memo;
        default:
            return FieldClass::String;
    }
}

DatabaseError::Category categoryOf(const QString& state) {
    static const QHash<QString, DatabaseError::Category> byState = {
        {QStringLiteral("23505"), DatabaseError::Category::UniqueViolation},
        {QStringLiteral("23503"), DatabaseError::Category::ForeignKeyViolation},
        {QStringLiteral("23502"), DatabaseError::Category::NotNullViolation},
        {QStringLiteral("23514"), DatabaseError::Category::CheckViolation},
        {QStringLiteral("22001"), DatabaseError::Category::ValueTooLong},
        {QStringLiteral("42601"), DatabaseError::Category::Syntax},
        {QStringLiteral("42P01"), DatabaseError::Category::UndefinedObject},
        {QStringLiteral("42703"), DatabaseError::Category::UndefinedObject},
        {QStringLiteral("42883"), DatabaseError::Category::UndefinedObject},
        {QStringLiteral("P0001"), DatabaseError::Category::Raised},
        {QStringLiteral("55P03"), DatabaseError::Category::Busy},  // lock_timeout ran out
    };
    // These two groups are matched by prefix because several codes share them: 57P01, a server
    // shutdown, is a lost connection, while 57014, a cancelled query, does not match "57P" and
    // ends as Other.
    if (state.startsWith(QStringLiteral("08")) || state.startsWith(QStringLiteral("57P")))
        return DatabaseError::Category::ConnectionLost;
    return byState.value(state, DatabaseError::Category::Other);
}

// from_chars ignores the locale, so "1.5" reads the same everywhere, and it needs no terminating
// zero. Text it cannot read leaves the result at 0.
double parseDouble(const char* text, int length) {
    double number = 0;
    std::from_chars(text, text + length, number);
    return number;
}

// Expects results in text format, which is what the final 0 in the send and exec calls asks for.
// The null test comes first because libpq returns an empty string for a null field, which would
// otherwise look like a real value.
Value valueOf(const PGresult* result, int row, int column, Oid type) {
    if (PQgetisnull(result, row, column))
        return {};
    const char* text = PQgetvalue(result, row, column);
    const int length = PQgetlength(result, row, column);
    switch (classOf(type)) {
        case FieldClass::Float:
            if (type == BoolOid)
                return Value(text[0] == 't' ? 1.0 : 0.0);
            return Value(parseDouble(text, length));
        case FieldClass::DateTime:
            return parseSqliteDate(text, length);
        case FieldClass::Blob: {
            size_t size = 0;
            // In text format bytea arrives escaped, so it is decoded into a buffer that libpq
            // allocates. The QByteArray copies the bytes, after which the buffer has to be
            // released with PQfreemem.
            unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
            QByteArray blob(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
            PQfreemem(bytes);
            return Value(blob);
        }
        default:
            return Value(QString::fromUtf8(text, length));
    }
}

// Parameters travel as untyped text, so that the server infers each one's type
// from where it stands (as the production database converts implicitly).
struct BoundParameters {
    explicit BoundParameters(const std::vector<Value>& values) {
        texts.reserve(values.size());
        for (const Value& value : values) {
            switch (value.type()) {
                case Value::Type::Null:
                    // An empty placeholder keeps the four vectors in step, so that index i means
                    // the same parameter in each of them.
                    texts.emplace_back();
                    break;
                case Value::Type::Number: {
                    const double number = value.toDouble();
                    texts.push_back(numberText(number).toUtf8());
                    break;
                }
                case Value::Type::DateTime:
                    texts.push_back(value.dateBytes());
                    break;
                case Value::Type::Blob:
                    texts.push_back(value.toBlob());
                    break;
                case Value::Type::Text:
                    texts.push_back(value.toString().toUtf8());
                    break;
            }
            // Format 1 sends a blob as raw bytes with its length, so zero bytes survive without
            // escaping. Text parameters are read up to their terminating zero, and libpq ignores
            // their length.
            formats.push_back(value.type() == Value::Type::Blob ? 1 : 0);
            lengths.push_back(static_cast<int>(texts.back().size()));
        }
        // A null pointer is how libpq is told NULL; an empty text would be sent as an empty
        // string. The pointers lead into `texts`, so this object must live until the libpq call
        // that takes them has returned.
        for (std::size_t i = 0; i < values.size(); ++i)
            pointers.push_back(values[i].isNull() ? nullptr : texts[i].constData());
    }
    int count() const { return static_cast<int>(pointers.size()); }

    std::vector<QByteArray> texts;
    std::vector<const char*> pointers;
    std::vector<int> lengths;
    std::vector<int> formats;
};

class PostgresBackend;

// A result read from the connection row by row. Rows come from the server while streaming_ is set;
// once another statement needs the connection, the rest is moved into buffered_ and fetch() goes
// on from there.
class PostgresRows final : public RowSource {
public:
    PostgresRows(PostgresBackend& backend, QString text) : backend_(&backend), text_(std::move(text)) {}
    ~PostgresRows() override;
    const std::vector<Column>& columns() const override { return columns_; }
    bool fetch(std::vector<Row>& rows, int count) override;
    // Reads the rest of the result from the server, freeing the connection for another statement.
    void drain();
    // Cuts the tie to the backend before it goes away or resets its connection. Rows that can
    // still be read are buffered first, so the holder can go on fetching them.
    void orphan();
    // Reads the first result, which tells the columns (or the error).
    void start();

private:
    bool readOne(std::vector<Row>& rows);

    // Null once orphaned; the destructor then leaves the connection alone.
    PostgresBackend* backend_;
    QString text_;
    std::vector<Column> columns_;
    // Runs parallel to columns_, since FieldClass alone does not tell a boolean from a number.
    std::vector<Oid> types_;
    RowBuffer buffered_;
    // True until the null result that ends the statement has been read, not merely until the last
    // row has.
    bool streaming_ = true;
    // The result start() read to learn the columns. It may already hold the first row, so
    // readOne() uses it up before asking libpq for more.
    ResultHandle pending_{nullptr, &PQclear};
};

class PostgresBackend final : public Backend {
public:
    explicit PostgresBackend(const QString& uri) : canceller_(uri.toUtf8()) {
        conn_.reset(PQconnectdb(uri.toUtf8().constData()));
        if (!conn_ || PQstatus(conn_.get()) != CONNECTION_OK) {
            const QString message = conn_ ? QString::fromUtf8(PQerrorMessage(conn_.get())).trimmed()
                                          : QStringLiteral("out of memory");
            throw DatabaseError(DatabaseError::Category::ConnectionLost,
                                QStringLiteral("Cannot connect to PostgreSQL: %1").arg(message), QStringLiteral("08001"));
        }
        setUpSession();
    }

    // The caller owns the row source and may keep it longer than the backend, so it is detached
    // here, while conn_ is still open to read from.
    ~PostgresBackend() override {
        if (streaming_)
            streaming_->orphan();
    }

    Dialect dialect() const override { return Dialect::Postgres; }

    std::unique_ptr<RowSource> query(const TranslatedPart& part, const std::vector<Value>& parameters) override {
        // Preparing comes first because it also frees the connection of an open stream and may
        // need round trips of its own, neither of which is possible once the query has been sent.
        const QByteArray name = preparedFor(part.text, parameters);
        const BoundParameters bound(parameters);
        if (!PQsendQueryPrepared(conn_.get(), name.constData(), bound.count(), bound.pointers.data(),
                                 bound.lengths.data(), bound.formats.data(), 0))
            failConnection(part.text);
        // libpq accepts this only directly after the send, before any result is read. Without it
        // the whole result would be collected in memory before the first row is seen.
        PQsetSingleRowMode(conn_.get());
        auto rows = std::make_unique<PostgresRows>(*this, part.text);
        // Set before start(), so that a statement failing there can unregister itself through
        // finished() before its row source is destroyed by the exception.
        streaming_ = rows.get();
        rows->start();
        return rows;
    }

    long long execute(const TranslatedPart& part, const std::vector<Value>& parameters) override {
        const QByteArray name = preparedFor(part.text, parameters);
        const BoundParameters bound(parameters);
        ResultHandle result(PQexecPrepared(conn_.get(), name.constData(), bound.count(), bound.pointers.data(),
                                           bound.lengths.data(), bound.formats.data(), 0),
                            &PQclear);
        check(result.get(), part.text);
        const char* tuples = PQcmdTuples(result.get());
        // PQcmdTuples gives the count as text, such as "3" after an UPDATE of three rows, and an
        // empty string for commands that have no count, which becomes 0.
        return tuples && *tuples ? QByteArray(tuples).toLongLong() : 0;
    }

    void prepare(const TranslatedPart& part) override { prepared(part.text); }

    void executeAhead(const std::vector<BoundPart>& ahead) override { pipelined(ahead, nullptr, {}, false); }
    long long executeAfter(const std::vector<BoundPart>& ahead, const TranslatedPart& part,
                           const std::vector<Value>& values) override {
        return pipelined(ahead, &part, values, false);
    }
    void commitAfter(const std::vector<BoundPart>& ahead) override {
        // With nothing ahead, pipelined() would have no batch to send and so would never send the
        // COMMIT either.
        if (ahead.empty())
            commit();
        else
            pipelined(ahead, nullptr, {}, true);
    }

    // Takes arbitrary SQL, which may change tables that prepared statements use; PostgreSQL
    // refuses a cached plan whose result columns have changed. Every prepared statement is
    // therefore dropped afterwards and made again at its next use.
    void executeNative(const QString& sql) override {
        freeConnection();
        ResultHandle result(PQexec(conn_.get(), sql.toUtf8().constData()), &PQclear);
        check(result.get(), sql);
        prepared_.clear();
        deallocateAll();
    }

    void begin() override { simple("BEGIN"); }
    void setLockWait(std::chrono::milliseconds wait) override {
        // Remembered as well as applied, because a reconnected session starts without it and
        // setUpSession() has to set it again.
        lockWait_ = wait;
        applyLockWait();
    }
    void applyLockWait() { executeNative(postgresLockWaitSql(lockWait_)); }
    void commit() override { simple("COMMIT"); }
    void rollback() override { simple("ROLLBACK"); }

    DialectCatalog readCatalog() override {
        return readPostgresCatalog([this](const char* sql) { return names(sql); });
    }

    void createSequence(const QString& schema, const QString& name, long long start) override {
        for (const QString& sql : createSequenceSql(Dialect::Postgres, schema, name, start))
            executeNative(sql);
    }

    bool isAlive() override { return PQstatus(conn_.get()) == CONNECTION_OK; }

    // Opens a new server session on the same PGconn, so handle() stays valid. An open row source
    // keeps what it could still read, and the names in prepared_ are forgotten because the new
    // session does not know them.
    void reconnect() override {
        if (streaming_) {
            streaming_->orphan();
            streaming_ = nullptr;
        }
        prepared_.clear();
        PQreset(conn_.get());
        if (!isAlive())
            failConnection(QString());
        setUpSession();
    }

    void registerFunction(const QString& name, int, NativeFunction) override {
        throw DatabaseError(DatabaseError::Category::Other,
                            QStringLiteral("PostgreSQL keeps its routines in the server; %1 cannot be registered").arg(name));
    }

    PGconn* handle() const { return conn_.get(); }
    void cancelRunning() { canceller_.cancel(conn_.get()); }
    // The comparison matters when a stream is drained to make room: freeConnection() has already
    // cleared streaming_ by then, and a row source may only unregister itself.
    void finished(PostgresRows* rows) {
        if (streaming_ == rows)
            streaming_ = nullptr;
    }

    // Returns for the three success states and throws for the rest. A missing result or a dead
    // connection is reported through failConnection(), since there may be no SQLSTATE to read;
    // otherwise the server's own code decides the category.
    void check(const PGresult* result, const QString& statement) {
        const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_SINGLE_TUPLE)
            return;
        if (!result || PQstatus(conn_.get()) != CONNECTION_OK)
            failConnection(statement);
        const QString state = QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        QString message = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
        throw DatabaseError(categoryOf(state), message, state, statement);
    }

    [[noreturn]] void failConnection(const QString& statement) {
        const QString message = QString::fromUtf8(PQerrorMessage(conn_.get())).trimmed();
        // libpq can also refuse a call while the connection is still up, for example because it is
        // busy. Only a connection that is really down counts as ConnectionLost.
        throw DatabaseError(isAlive() ? DatabaseError::Category::Other : DatabaseError::Category::ConnectionLost,
                            message.isEmpty() ? QStringLiteral("connection to the server was lost") : message,
                            QStringLiteral("08006"), statement);
    }

    // The session's settings and the helper routines the translated statements call.
    void setUpSession() {
        // libpq's default processor prints notices to stderr; the empty one discards them.
        PQsetNoticeProcessor(conn_.get(), [](void*, const char*) {}, nullptr);
        executeNative(QStringLiteral("SET client_encoding = 'UTF8'; SET client_min_messages = warning;") +
                      postgresHelperRoutinesSql());
        applyLockWait();
    }

private:
    // How many statements one pipeline sends before it reads their results: the
    // server's answers to them must fit its send buffer while they are being sent.
    static constexpr std::size_t kPipelineLength = 200;

    using Statement = std::pair<const QString*, const std::vector<Value>*>;

    // Sends `ahead`, then `last` (when given) and the commit (when asked), and
    // reads their results after: one round trip for each kPipelineLength
    // statements. The server skips what follows a failure; the first failure
    // is thrown once every result is read. The rows `last` changed.
    long long pipelined(const std::vector<BoundPart>& ahead, const TranslatedPart* last,
                        const std::vector<Value>& lastValues, bool commit) {
        std::vector<Statement> statements;
        for (const BoundPart& statement : ahead)
            statements.emplace_back(&statement.part.text, &statement.values);
        if (last != nullptr)
            statements.emplace_back(&last->text, &lastValues);
        long long changed = 0;
        for (std::size_t from = 0; from < statements.size(); from += kPipelineLength) {
            const std::size_t count = std::min(kPipelineLength, statements.size() - from);
            changed = sendPipeline(statements.data() + from, count, commit && from + count == statements.size());
        }
        return changed;
    }

    long long sendPipeline(const Statement* statements, std::size_t count, bool commit) {
        freeConnection();
        // A statement new to the session is prepared first, in a round trip of its own, once.
        std::vector<QByteArray> names;
        // Preparing one statement can drop all the others when too many are kept, which makes the
        // names already collected useless. The generation then differs and the names are collected
        // again, until a pass runs through without a drop. Starting at -1 guarantees the first
        // pass.
        for (long long generation = -1; generation != preparedGeneration_;) {
            generation = preparedGeneration_;
            names.clear();
            for (std::size_t i = 0; i < count; ++i)
                names.push_back(preparedFor(*statements[i].first, *statements[i].second));
        }
        PGconn* conn = conn_.get();
        // The synchronous calls used for preparing are not allowed in pipeline mode, so every name
        // has to be known by now.
        if (!PQenterPipelineMode(conn))
            failConnection(*statements[0].first);
        for (std::size_t i = 0; i < count; ++i) {
            // libpq copies the values into its output buffer, so the bound parameters may go at
            // the end of each round.
            const BoundParameters bound(*statements[i].second);
            if (!PQsendQueryPrepared(conn, names[i].constData(), bound.count(), bound.pointers.data(),
                                     bound.lengths.data(), bound.formats.data(), 0))
                failPipeline(*statements[i].first);
        }
        // COMMIT stands before the sync point, so the server skips it too when a statement ahead
        // of it fails. It is sent with PQsendQueryParams because a pipeline takes only the
        // extended query protocol.
        if ((commit && !PQsendQueryParams(conn, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0)) ||
            !PQpipelineSync(conn))
            failPipeline(*statements[0].first);
        // Static, so that failedStatement can still point to it after the loop.
        static const QString kCommit = QStringLiteral("COMMIT");
        ResultHandle failed(nullptr, &PQclear);
        const QString* failedStatement = nullptr;
        long long changed = 0;
        for (std::size_t i = 0; i < count + (commit ? 1 : 0); ++i) {
            const QString& statement = i < count ? *statements[i].first : kCommit;
            ResultHandle result(PQgetResult(conn), &PQclear);
            if (!result)
                failPipeline(statement);
            // In a pipeline a null result ends each statement's results, so it has to be read
            // before the next statement's result can be fetched.
            while (PGresult* rest = PQgetResult(conn))
                PQclear(rest);
            const ExecStatusType status = PQresultStatus(result.get());
            if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
                const char* tuples = PQcmdTuples(result.get());
                // The commit reports no row count and would otherwise reset the last statement's
                // count to 0.
                if (i < count)
                    changed = tuples && *tuples ? QByteArray(tuples).toLongLong() : 0;
            } else if (!failed && status != PGRES_PIPELINE_ABORTED) {
                // Statements skipped after a failure come back as PGRES_PIPELINE_ABORTED and say
                // nothing about the cause, so only the first real error is kept.
                failed = std::move(result);
                failedStatement = &statement;
            }
        }
        ResultHandle sync(PQgetResult(conn), &PQclear);
        if (!sync || PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC || !PQexitPipelineMode(conn))
            failPipeline(*statements[0].first);
        // Thrown only after pipeline mode has been left, so that the connection is ready for a
        // rollback when the caller sees the error.
        if (failed)
            check(failed.get(), *failedStatement);
        return changed;
    }

    // A pipeline the connection could not carry through: its transaction is
    // lost, and the session is opened again for what follows.
    [[noreturn]] void failPipeline(const QString& statement) {
        // Read first, because leaving the pipeline or reconnecting replaces the connection's error
        // message.
        const QString message = QString::fromUtf8(PQerrorMessage(conn_.get())).trimmed();
        // libpq refuses to leave pipeline mode while results are outstanding. Resetting the
        // connection is then the way out.
        if (!PQexitPipelineMode(conn_.get())) {
            try {
                reconnect();
            } catch (const DatabaseError&) {
                // The server cannot be reached: the next statement outside a transaction tries again.
            }
        }
        throw DatabaseError(DatabaseError::Category::ConnectionLost,
                            message.isEmpty() ? QStringLiteral("connection to the server was lost") : message,
                            QStringLiteral("08006"), statement);
    }

    // Only one result can stream at a time: buffer the rest of an open one first.
    void freeConnection() {
        if (streaming_) {
            PostgresRows* rows = streaming_;
            // Cleared before draining: if the drain throws, the backend no longer points to a row
            // source that has already ended.
            streaming_ = nullptr;
            rows->drain();
        }
    }

    void simple(const char* command) {
        freeConnection();
        ResultHandle result(PQexec(conn_.get(), command), &PQclear);
        check(result.get(), QString::fromLatin1(command));
    }

    // Returns the name of the statement for this text, preparing it on first use. The connection
    // is freed even when the name is cached, because callers such as query() send right afterwards
    // and rely on that.
    QByteArray prepared(const QString& text) {
        freeConnection();
        if (auto found = prepared_.constFind(text); found != prepared_.constEnd())
            return found->name;
        const QByteArray name = newStatementName();
        const QByteArray utf8 = text.toUtf8();
        // Parameters go untyped, so that the server infers each type from its
        // place; one it cannot infer (":p IS NULL") is taken as text.
        std::vector<Oid> types;
        // Each failed round names one parameter, which is typed as text before the next try. If $2
        // is reported first, `types` becomes {0, TextOid}, where 0 still lets the server infer $1;
        // if $1 is reported next, both are text.
        for (;;) {
            ResultHandle result(PQprepare(conn_.get(), name.constData(), utf8.constData(),
                                          static_cast<int>(types.size()), types.empty() ? nullptr : types.data()),
                                &PQclear);
            const int undetermined = undeterminedParameter(result.get());
            // Zero means either success or some other error, and check() tells them apart. The
            // upper bound keeps a strange number in the message from resizing the vector without
            // limit.
            if (undetermined <= 0 || undetermined > 10000) {
                check(result.get(), text);
                break;
            }
            if (types.size() < static_cast<std::size_t>(undetermined))
                types.resize(static_cast<std::size_t>(undetermined), 0);
            // The parameter is already typed as text and still reported, so the error is thrown
            // instead of trying the same types forever.
            if (types[static_cast<std::size_t>(undetermined - 1)] == TextOid)
                check(result.get(), text);
            types[static_cast<std::size_t>(undetermined - 1)] = TextOid;
        }
        prepared_.insert(text, {name, {}});
        return name;
    }

    // A new name for a statement about to be prepared; the oldest ones go first
    // when too many are kept.
    QByteArray newStatementName() {
        // Drops every kept statement at once, on the server too, which raises the generation that
        // sendPipeline() watches. The counter never goes back, so a new name cannot meet an old
        // one.
        if (prepared_.size() > 500) {
            deallocateAll();
            prepared_.clear();
        }
        return "zv" + QByteArray::number(++statementCounter_);
    }

    // Every number is a decimal on the production database, but an untyped
    // parameter takes an integer type from its place (NVL(:p, 0), :p + 1). A
    // value that type cannot hold runs a variant of the statement with those
    // parameters typed numeric; every other value keeps the inferred types.
    QByteArray preparedFor(const QString& text, const std::vector<Value>& values) {
        const QByteArray name = prepared(text);
        // Text that reads as a number converts too, as on the production database.
        const auto mayNotFit = [](const Value& value) {
            bool number = false;
            const double read = value.type() == Value::Type::Number || value.type() == Value::Type::Text
                                    ? value.toDouble(&number)
                                    : 0.0;
            return number && !fitsInteger(read, Int2Oid);
        };
        if (std::none_of(values.begin(), values.end(), mayNotFit))
            return name;
        const std::vector<Oid>& inferred = parameterTypes(text);
        std::vector<Oid> types = inferred;
        QString key = text + QChar(u'\0');
        for (std::size_t i = 0; i < values.size() && i < types.size(); ++i) {
            // 40000 for an int4 parameter fits and keeps its type; 1.5 or 3000000000 does not and
            // becomes numeric. Parameters the server inferred as something else are left alone.
            if (mayNotFit(values[i]) && isInteger(types[i]) && !fitsInteger(values[i].toDouble(), types[i])) {
                types[i] = NumericOid;
                // The key lists the retyped positions after a zero character, such as "0 2 ", so
                // each combination gets its own variant. The space keeps positions 1 and 2 apart
                // from position 12.
                key += QString::number(i) + QLatin1Char(' ');
            }
        }
        if (types == inferred)
            return name;
        if (auto found = prepared_.constFind(key); found != prepared_.constEnd())
            return found->name;
        // This may empty prepared_, where `inferred` leads, so only the copy in `types` may be
        // used from here on.
        const QByteArray variant = newStatementName();
        ResultHandle result(PQprepare(conn_.get(), variant.constData(), text.toUtf8().constData(),
                                      static_cast<int>(types.size()), types.data()),
                            &PQclear);
        check(result.get(), text);
        prepared_.insert(key, {variant, {}});
        return variant;
    }

    // The parameter types the server inferred for a prepared statement (asked once).
    const std::vector<Oid>& parameterTypes(const QString& text) {
        // Call it only after prepared() for the same text, since operator[] would otherwise add an
        // entry without a name. The returned reference holds until prepared_ changes.
        PreparedStatement& statement = prepared_[text];
        if (statement.types.empty()) {
            ResultHandle result(PQdescribePrepared(conn_.get(), statement.name.constData()), &PQclear);
            check(result.get(), text);
            for (int i = 0; i < PQnparams(result.get()); ++i)
                statement.types.push_back(PQparamtype(result.get(), i));
        }
        return statement.types;
    }

    static bool isInteger(Oid type) { return type == Int2Oid || type == Int4Oid || type == Int8Oid; }

    static bool fitsInteger(double number, Oid type) {
        // The int8 limit stays a little below 2^63, which a double cannot approach exactly. The
        // range is symmetric, so -32768 counts as too large for int2 and merely takes the numeric
        // variant.
        const double limit = type == Int2Oid ? 32767.0 : type == Int4Oid ? 2147483647.0 : 9.2e18;
        return number == std::trunc(number) && std::fabs(number) <= limit;
    }

    // The number of the parameter whose type the server could not determine, or 0.
    static int undeterminedParameter(const PGresult* result) {
        const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        if (!state || qstrcmp(state, "42P18") != 0)
            return 0;
        const QString message = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
        // The message ends with the parameter, as in "... parameter $2", which gives 2. If other
        // text follows the digits, toInt() gives 0 and the caller reports the error as it is.
        const qsizetype dollar = message.lastIndexOf(u'$');
        return dollar < 0 ? 0 : message.mid(dollar + 1).toInt();
    }

    // Leaves prepared_ to the caller, who has to clear it as well, or its names would refer to
    // statements the server no longer has.
    void deallocateAll() {
        ResultHandle result(PQexec(conn_.get(), "DEALLOCATE ALL"), &PQclear);
        ++preparedGeneration_;
    }

    QStringList names(const char* sql) {
        freeConnection();
        ResultHandle result(PQexec(conn_.get(), sql), &PQclear);
        check(result.get(), QString::fromLatin1(sql));
        QStringList list;
        for (int row = 0; row < PQntuples(result.get()); ++row)
            list << QString::fromUtf8(PQgetvalue(result.get(), row, 0));
        return list;
    }

    std::unique_ptr<PGconn, decltype(&PQfinish)> conn_{nullptr, &PQfinish};
    StatementCanceller canceller_;
    struct PreparedStatement {
        QByteArray name;
        std::vector<Oid> types;  // as the server inferred them, once asked
    };
    // Keyed by the statement text, or for a numeric variant by the text followed by the retyped
    // positions.
    QHash<QString, PreparedStatement> prepared_;
    long long statementCounter_ = 0;
    long long preparedGeneration_ = 0;  // raised whenever every prepared statement is dropped
    // Not owned; the row source currently reading from the connection, or null when the connection
    // is free.
    PostgresRows* streaming_ = nullptr;
    std::chrono::milliseconds lockWait_ = kDefaultLockWait;
};

void PostgresRows::start() {
    pending_.reset(PQgetResult(backend_->handle()));
    const PGresult* result = pending_.get();
    // An empty result arrives as PGRES_TUPLES_OK without rows, so it still tells its columns.
    if (!result || (PQresultStatus(result) != PGRES_SINGLE_TUPLE && PQresultStatus(result) != PGRES_TUPLES_OK)) {
        // Consume whatever follows the error, so that the connection is free again.
        ResultHandle failed = std::move(pending_);
        while (PGresult* rest = PQgetResult(backend_->handle()))
            PQclear(rest);
        // Ended and unregistered before check() throws, so that the destructor does not cancel or
        // read on a connection that is already free.
        streaming_ = false;
        backend_->finished(this);
        backend_->check(failed.get(), text_);
        // Reached when the command succeeded but returns no rows at all; the source then has no
        // columns and fetch() ends at once.
        return;
    }
    for (int i = 0; i < PQnfields(result); ++i) {
        columns_.push_back({QString::fromUtf8(PQfname(result, i)), classOf(PQftype(result, i))});
        types_.push_back(PQftype(result, i));
    }
}

// Appends one row and returns true, or returns false at the end. In single-row mode each row is a
// result of its own, followed by an empty PGRES_TUPLES_OK and then null; a failure may also come
// after some rows were delivered.
bool PostgresRows::readOne(std::vector<Row>& rows) {
    ResultHandle result = pending_ ? std::move(pending_) : ResultHandle(PQgetResult(backend_->handle()), &PQclear);
    if (!result) {
        streaming_ = false;
        backend_->finished(this);
        return false;
    }
    const ExecStatusType status = PQresultStatus(result.get());
    if (status == PGRES_TUPLES_OK)
        return readOne(rows);  // the end marker; the next call returns null
    if (status != PGRES_SINGLE_TUPLE) {
        while (PGresult* rest = PQgetResult(backend_->handle()))
            PQclear(rest);
        streaming_ = false;
        backend_->finished(this);
        backend_->check(result.get(), text_);
        return false;
    }
    Row row;
    row.reserve(columns_.size());
    for (int i = 0; i < static_cast<int>(columns_.size()); ++i)
        row.push_back(valueOf(result.get(), 0, i, types_[i]));
    rows.push_back(std::move(row));
    return true;
}

// Buffered rows go first. True means there may be more: after exactly 10 of 10 rows the end has
// not been read yet, so the call returns true and the next one adds nothing and returns false.
bool PostgresRows::fetch(std::vector<Row>& rows, int count) {
    count -= buffered_.takeInto(rows, count);
    while (count > 0 && streaming_ && readOne(rows))
        --count;
    return !buffered_.empty() || streaming_;
}

void PostgresRows::drain() {
    std::vector<Row>& target = buffered_.appendTarget();
    while (streaming_ && readOne(target)) {
    }
}

void PostgresRows::orphan() {
    try {
        drain();
    } catch (const DatabaseError&) {
        // The rows buffered before the failure stay available; the error itself is dropped, since
        // the connection is going away.
        streaming_ = false;
    }
    backend_ = nullptr;
}

PostgresRows::~PostgresRows() {
    if (!backend_ || !streaming_)
        return;
    // Rows nobody will read: ask the server to stop sending them.
    backend_->cancelRunning();
    PGconn* conn = backend_->handle();
    // The cancelled statement still leaves results behind, at least its error, and they must be
    // read up to the null before the connection takes another statement. If the cancel did not get
    // through, this reads the remaining rows.
    while (PGresult* rest = PQgetResult(conn))
        PQclear(rest);
    backend_->finished(this);
}

}  // namespace

std::unique_ptr<Backend> openPostgres(const QString& uri) { return std::make_unique<PostgresBackend>(uri); }

}  // namespace zavro::db
