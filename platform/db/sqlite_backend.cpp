/*
 * Runs translated statements on one SQLite connection and hands their rows out in portions. A
 * statement is taken from the cache by its text, or compiled, and then bound and stepped.
 * execute() gives it back at once, while query() lends it to a SqliteRows, which returns it when
 * drained or destroyed. The backend lists the open row sources, because a rollback and its own
 * destruction must first let them read what is left. Failures become a DatabaseError whose
 * category comes from SQLite's extended code and, where that is not enough, from the message.
 */
#include "sqlite_backend.h"

#include "database_error.h"
#include "dialect_objects.h"
#include "oracle_formats.h"
#include "row_buffer.h"

#include <sqlite3.h>

#include <QHash>

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zavro::db {

// The code decides first; the message counts only for codes the switch does not list and to tell
// apart failed checks. The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT,
// 517, gives 517 & 0xff = 5, which is SQLITE_BUSY.
DatabaseError::Category sqliteErrorCategory(int extendedCode, const QString& message) {
    // Another connection held the file's lock for longer than this one waits.
    if ((extendedCode & 0xff) == SQLITE_BUSY || (extendedCode & 0xff) == SQLITE_LOCKED)
        return DatabaseError::Category::Busy;
    switch (extendedCode) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
            return DatabaseError::Category::UniqueViolation;
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            return DatabaseError::Category::ForeignKeyViolation;
        case SQLITE_CONSTRAINT_NOTNULL:
            return DatabaseError::Category::NotNullViolation;
        case SQLITE_CONSTRAINT_CHECK:
            // SQLite names the failed constraint in its message, so the wording can tell a length
            // check from another one.
            return message.contains(QStringLiteral("too long"), Qt::CaseInsensitive)
                       ? DatabaseError::Category::ValueTooLong
                       : DatabaseError::Category::CheckViolation;
        case SQLITE_CONSTRAINT_TRIGGER:
            return DatabaseError::Category::Raised;
        default:
            break;
    }
    // A general SQLITE_ERROR says no more by its code, so its wording is read: near "FORM": syntax
    // error gives Syntax, and no such table: T gives UndefinedObject.
    if (message.contains(QStringLiteral("syntax error")) || message.contains(QStringLiteral("incomplete input")))
        return DatabaseError::Category::Syntax;
    if (message.startsWith(QStringLiteral("no such")))
        return DatabaseError::Category::UndefinedObject;
    if (message.startsWith(QStringLiteral("ORA-2")))
        return DatabaseError::Category::Raised;
    return DatabaseError::Category::Other;
}

namespace {

using StatementHandle = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Message and extended code are read at once, since the next call on the connection may replace
// them. Callers may reset the failed statement first, because sqlite3_reset keeps the error of its
// last step.
[[noreturn]] void fail(sqlite3* db, int code, const QString& statement) {
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    const int extended = sqlite3_extended_errcode(db);
    throw DatabaseError(sqliteErrorCategory(extended, message), message, QString::number(code == SQLITE_OK ? extended : code),
                        statement);
}

// The text a column read last and the value made of it: a column often
// repeats its value from row to row (a state, a status, a date), and then the
// value is shared instead of converted again.
struct LastText {
    // The cell's raw UTF-8, compared before any conversion; it is replaced together with `value`.
    std::string bytes;
    Value value;
};

// Text that does not fit the column's class is kept as text: in a Float column "12.5" becomes the
// number 12.5, while "n/a" stays a string, and a DateTime column keeps what has no date
// separators.
Value textValue(const char* text, int length, FieldClass fieldClass) {
    if (fieldClass == FieldClass::DateTime && hasDateSeparators(text, length))
        return parseSqliteDate(text, length);
    QString string = QString::fromUtf8(text, length);
    if (fieldClass == FieldClass::Float) {
        bool ok = false;
        const double number = string.toDouble(&ok);
        if (ok)
            return Value(number);
    }
    return Value(std::move(string));
}

// Appends the column's value to the row, built in place: this runs for every
// cell read. The cell is read through its sqlite3_value, one library call
// instead of two or three; that value is "unprotected", which makes no
// difference on a connection opened without a mutex.
void appendValue(Row& row, sqlite3_stmt* statement, int column, FieldClass fieldClass, LastText& last) {
    sqlite3_value* cell = sqlite3_column_value(statement, column);
    // The type is asked before the value is read, as a conversion could change the answer.
    switch (sqlite3_value_type(cell)) {
        case SQLITE_NULL:
            row.emplace_back();
            return;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            row.emplace_back(sqlite3_value_double(cell));
            return;
        case SQLITE_BLOB: {
            // The pointer is asked before the length, the order SQLite requires. An empty blob may
            // give a null pointer, which QByteArray accepts with length 0.
            const auto* data = static_cast<const char*>(sqlite3_value_blob(cell));
            row.emplace_back(QByteArray(data, sqlite3_value_bytes(cell)));
            return;
        }
        default: {
            // Reading the text may convert the cell to UTF-8, so the byte count is right only when
            // asked afterwards.
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
            const int length = sqlite3_value_bytes(cell);
            // For the cells A, A, B the second A shares the value of the first. This holds for the
            // whole result because step() settles the column's class before it converts the first
            // cell.
            if (std::string_view(text, static_cast<std::size_t>(length)) != last.bytes) {
                last.bytes.assign(text, static_cast<std::size_t>(length));
                last.value = textValue(text, length, fieldClass);
            }
            row.push_back(last.value);
            return;
        }
    }
}

// The connection's prepared statements by text. A statement in use leaves its
// place empty until it comes back, and the place used last is kept at hand:
// a statement run once per record (cached updates applied) goes out and back
// without a look-up of its text or an allocation.
class StatementCache {
public:
    // The idle statement of that text; none when it is not prepared or in use.
    StatementHandle take(const QString& text) {
        // Moving the handle out leaves the entry with a null handle, so a statement in use and an
        // unknown text look the same to the caller: both must be compiled.
        Slot* slot = placeOf(text);
        return slot ? std::move(slot->second) : StatementHandle(nullptr, &sqlite3_finalize);
    }
    // A text without a place gets one while fewer than 200 are held. Beyond that nothing is
    // evicted; the new statement is finalized when the parameter goes out of scope.
    void giveBack(const QString& text, StatementHandle statement) {
        if (Slot* slot = placeOf(text)) {
            // A second statement of the same text, open beside the first, is finalized.
            if (!slot->second)
                slot->second = std::move(statement);
        } else if (statements_.size() < kMostStatements) {
            recent_ = &*statements_.emplace(text, std::move(statement)).first;
        }
    }
    // Finalizes the idle statements only; one in use belongs to its borrower and gets a new place
    // when it comes back. `recent_` points into the map and must not outlive its entries.
    void clear() {
        recent_ = nullptr;
        statements_.clear();
    }

private:
    using Slot = std::pair<const QString, StatementHandle>;
    static constexpr std::size_t kMostStatements = 200;

    Slot* placeOf(const QString& text) {
        if (recent_ && recent_->first == text)
            return recent_;
        const auto found = statements_.find(text);
        if (found == statements_.end())
            return nullptr;
        recent_ = &*found;
        return recent_;
    }

    // Its elements stay where they are while others come and go.
    std::unordered_map<QString, StatementHandle> statements_;
    Slot* recent_ = nullptr;
};

class SqliteBackend;

// Owns a running statement and the rows read ahead from it. It can outlive its backend: it then
// serves the buffered rows and nothing else.
class SqliteRows final : public RowSource {
public:
    SqliteRows(SqliteBackend& backend, StatementHandle statement, QString text);
    ~SqliteRows() override;
    const std::vector<Column>& columns() const override { return columns_; }
    bool fetch(std::vector<Row>& rows, int count) override;
    // Reads what is left, so that the statement can be released (before a rollback).
    void drain();
    // The connection closes: keep what was read, release the statement.
    void orphan();

private:
    bool step(std::vector<Row>& rows, int count);

    // Null once the backend is gone, so that the destructor does not call it.
    SqliteBackend* backend_;
    // Null after drain() or orphan(); fetch() then relies on the buffer alone.
    StatementHandle statement_;
    QString text_;
    std::vector<Column> columns_;
    // One entry per column, in column order.
    std::vector<LastText> lastTexts_;
    RowBuffer buffered_;
    bool classesKnown_ = false;
    // Set at the last row or at an error. No step may follow, since sqlite3_step on a finished or
    // reset statement would run it again from the start.
    bool done_ = false;
};

class SqliteBackend final : public Backend {
public:
    explicit SqliteBackend(const SqliteOptions& options) {
        sqlite3* raw = nullptr;
        const QByteArray path = options.path.toUtf8();
        // One connection, used on the UI thread only: no locking per call.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
        const int code = sqlite3_open_v2(path.constData(), &raw, flags, nullptr);
        // SQLite can hand out a handle even when opening fails. It goes to db_ before the check,
        // so that it is closed as the exception leaves; no handle at all means there was no memory
        // for one.
        db_.reset(raw);
        if (code != SQLITE_OK) {
            const QString message = raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QStringLiteral("out of memory");
            throw DatabaseError(DatabaseError::Category::ConnectionLost,
                                QStringLiteral("Cannot open database %1: %2").arg(options.path, message));
        }
        // From here on calls return extended codes, so the number stored in an error is the
        // precise one: 2067 for a unique violation instead of the general 19.
        sqlite3_extended_result_codes(raw, 1);
        setLockWait(kDefaultLockWait);
        setUpSqliteSession(raw, options.userName);
    }

    ~SqliteBackend() override {
        // The open results read their remaining rows while the connection still exists. The cache
        // is cleared after them, because they give their statements back to it.
        for (SqliteRows* rows : openRows_)
            rows->orphan();
        cache_.clear();
    }

    Dialect dialect() const override { return Dialect::Sqlite; }

    std::unique_ptr<RowSource> query(const TranslatedPart& part, const std::vector<Value>& parameters) override {
        StatementHandle statement = take(part.text);
        bind(statement.get(), parameters, part.text);
        // The constructor steps to the first row, so an error in running the statement leaves from
        // here and not from the first fetch.
        return std::make_unique<SqliteRows>(*this, std::move(statement), part.text);
    }

    long long execute(const TranslatedPart& part, const std::vector<Value>& parameters) override {
        StatementHandle statement = take(part.text);
        bind(statement.get(), parameters, part.text);
        int code;
        // Rows, such as those of a RETURNING clause, are passed over: the statement has done all
        // its work only at SQLITE_DONE.
        while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        }
        if (code != SQLITE_DONE) {
            // A failed statement does not return to the cache; its handle finalizes it as the
            // exception passes.
            sqlite3_reset(statement.get());
            fail(db_.get(), code, part.text);
        }
        // Read before anything else runs on the connection, because the next INSERT, UPDATE or
        // DELETE would replace the count.
        const long long changed = sqlite3_changes64(db_.get());
        giveBack(part.text, std::move(statement));
        return changed;
    }

    // Compiles the text and parks it in the cache, so that a syntax error or an unknown table
    // shows now and a later run finds the statement ready.
    void prepare(const TranslatedPart& part) override { giveBack(part.text, take(part.text)); }

    // Takes the text as it stands, several statements separated by semicolons included, with no
    // parameters; rows it yields are ignored.
    void executeNative(const QString& sql) override {
        char* error = nullptr;
        const int code = sqlite3_exec(db_.get(), sql.toUtf8().constData(), nullptr, nullptr, &error);
        if (code != SQLITE_OK) {
            // The message is SQLite's own memory: it is copied and then freed, both before the
            // throw.
            const QString message = QString::fromUtf8(error ? error : "error");
            sqlite3_free(error);
            throw DatabaseError(sqliteErrorCategory(sqlite3_extended_errcode(db_.get()), message), message,
                                QString::number(code), sql);
        }
        // The text may have changed the schema, so idle statements are dropped and compiled again
        // when next needed. Those lent to open results are not touched.
        cache_.clear();
    }

    // The write lock is taken at once: a transaction that reads before it
    // writes (the write guard does) would otherwise be refused at its first
    // write, without waiting, while another session writes.
    void begin() override { executeNative(QStringLiteral("BEGIN IMMEDIATE")); }
    void setLockWait(std::chrono::milliseconds wait) override {
        // SQLite keeps trying a locked file for about this long before it reports SQLITE_BUSY,
        // which becomes the category Busy. A wait of zero fails at once.
        sqlite3_busy_timeout(db_.get(), static_cast<int>(wait.count()));
    }
    void commit() override { executeNative(QStringLiteral("COMMIT")); }
    void rollback() override {
        // A rollback aborts every statement still reading; keep their rows.
        for (SqliteRows* rows : openRows_)
            rows->drain();
        // By now the open results hold their remaining rows and have given their statements back,
        // so none is left for the rollback to abort.
        executeNative(QStringLiteral("ROLLBACK"));
    }

    DialectCatalog readCatalog() override {
        return readSqliteCatalog([this](const char* sql) { return names(sql); });
    }

    void createSequence(const QString& schema, const QString& name, long long start) override {
        for (const QString& sql : createSequenceSql(Dialect::Sqlite, schema, name, start))
            executeNative(sql);
    }

    // The constructor throws unless the file opened, so an existing backend has its handle.
    bool isAlive() override { return db_ != nullptr; }
    void reconnect() override {}  // a file in this process is never dropped

    void registerFunction(const QString& name, int arguments, NativeFunction function) override {
        registerNativeFunction(db_.get(), name, arguments, std::move(function));
    }

    void opened(SqliteRows* rows) { openRows_.push_back(rows); }
    void closed(SqliteRows* rows) { openRows_.remove(rows); }

    // The reset ends the run and releases its read lock, which an idle statement would otherwise
    // keep. Bindings survive a reset, so they are cleared separately to free the copied texts and
    // blobs.
    void giveBack(const QString& text, StatementHandle statement) {
        sqlite3_reset(statement.get());
        sqlite3_clear_bindings(statement.get());
        cache_.giveBack(text, std::move(statement));
    }

private:
    // Gives a statement ready to be bound. When the one for this text is in use, another is
    // compiled, so two open results of the same text do not disturb each other.
    StatementHandle take(const QString& text) {
        if (StatementHandle idle = cache_.take(text))
            return idle;
        sqlite3_stmt* raw = nullptr;
        const QByteArray utf8 = text.toUtf8();
        // The flag tells SQLite that the statement will be kept for long, so that it takes little
        // of the memory meant for short-lived ones.
        const int code = sqlite3_prepare_v3(db_.get(), utf8.constData(), static_cast<int>(utf8.size()),
                                            SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        if (code != SQLITE_OK)
            fail(db_.get(), code, text);
        // A text of nothing but blanks or comments compiles without an error and yields no
        // statement.
        if (!raw)
            throw DatabaseError(DatabaseError::Category::Syntax, QStringLiteral("Empty statement"), QString(), text);
        return StatementHandle(raw, &sqlite3_finalize);
    }

    void bind(sqlite3_stmt* statement, const std::vector<Value>& parameters, const QString& text) {
        // SQLite treats an unbound parameter as null, so without this check a missing value would
        // run unnoticed.
        if (sqlite3_bind_parameter_count(statement) != static_cast<int>(parameters.size()))
            throw DatabaseError(DatabaseError::Category::Parameter,
                                QStringLiteral("Statement takes %1 parameters, %2 given")
                                    .arg(sqlite3_bind_parameter_count(statement))
                                    .arg(parameters.size()),
                                QString(), text);
        // Parameter numbers start at 1 in SQLite, hence i + 1 for the vector's element i.
        for (int i = 0; i < static_cast<int>(parameters.size()); ++i) {
            const Value& value = parameters[i];
            int code = SQLITE_OK;
            switch (value.type()) {
                case Value::Type::Null:
                    code = sqlite3_bind_null(statement, i + 1);
                    break;
                case Value::Type::Number: {
                    // Whole numbers bind as integers, so that text columns compare them as "5", not "5.0".
                    const double number = value.toDouble();
                    if (number == static_cast<double>(static_cast<sqlite3_int64>(number)) && std::abs(number) < 9e15)
                        code = sqlite3_bind_int64(statement, i + 1, static_cast<sqlite3_int64>(number));
                    else
                        code = sqlite3_bind_double(statement, i + 1, number);
                    break;
                }
                case Value::Type::DateTime: {
                    // SQLITE_TRANSIENT makes SQLite copy the bytes. The array dies at the end of
                    // this case, before the statement is stepped; the same holds for blobs and
                    // texts below.
                    const QByteArray utf8 = value.dateBytes();
                    code = sqlite3_bind_text(statement, i + 1, utf8.constData(), static_cast<int>(utf8.size()),
                                             SQLITE_TRANSIENT);
                    break;
                }
                case Value::Type::Blob: {
                    const QByteArray blob = value.toBlob();
                    code = sqlite3_bind_blob(statement, i + 1, blob.constData(), static_cast<int>(blob.size()),
                                             SQLITE_TRANSIENT);
                    break;
                }
                case Value::Type::Text: {
                    const QByteArray utf8 = value.toString().toUtf8();
                    code = sqlite3_bind_text(statement, i + 1, utf8.constData(), static_cast<int>(utf8.size()),
                                             SQLITE_TRANSIENT);
                    break;
                }
            }
            if (code != SQLITE_OK)
                fail(db_.get(), code, text);
        }
    }

    // Collects the first column of each row for the catalog. The statement bypasses the cache and
    // is finalized on return.
    QStringList names(const char* sql) {
        QStringList result;
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr) != SQLITE_OK)
            fail(db_.get(), SQLITE_ERROR, QString::fromLatin1(sql));
        StatementHandle statement(raw, &sqlite3_finalize);
        while (sqlite3_step(raw) == SQLITE_ROW)
            result << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
        return result;
    }

    // Declared before the cache, and therefore destroyed after it: the connection closes once the
    // idle statements are gone.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> db_{nullptr, &sqlite3_close_v2};
    StatementCache cache_;
    // Not owned. A SqliteRows enters in its constructor and leaves in its destructor; drain() and
    // orphan() leave the list alone, so the loops over it stay valid.
    std::list<SqliteRows*> openRows_;
};

SqliteRows::SqliteRows(SqliteBackend& backend, StatementHandle statement, QString text)
    : backend_(&backend), statement_(std::move(statement)), text_(std::move(text)) {
    // Names and declared types are known from the compiled statement, before any row is read.
    const int count = sqlite3_column_count(statement_.get());
    for (int i = 0; i < count; ++i) {
        Column column;
        column.name = QString::fromUtf8(sqlite3_column_name(statement_.get(), i));
        column.fieldClass = sqliteClassOfDeclared(sqlite3_column_decltype(statement_.get(), i));
        columns_.push_back(column);
    }
    lastTexts_.resize(columns_.size());
    backend_->opened(this);
    // The first step runs the statement, so that its errors surface at open.
    try {
        // The row waits in the buffer for the first fetch. Reading it here also settles the
        // classes of computed columns before a caller asks for columns(). A result without rows
        // leaves the buffer empty and done_ set.
        step(buffered_.appendTarget(), 1);
    } catch (...) {
        // No destructor runs for a constructor that throws: leave the open list here.
        backend_->closed(this);
        throw;
    }
}

SqliteRows::~SqliteRows() {
    // An orphaned result has no backend to tell, and a drained one has no statement left to
    // return.
    if (backend_) {
        backend_->closed(this);
        if (statement_)
            backend_->giveBack(text_, std::move(statement_));
    }
}

// Appends up to `count` rows and stops early at the end. When a step fails, the rows appended
// before it stay in `rows`.
bool SqliteRows::step(std::vector<Row>& rows, int count) {
    sqlite3_stmt* statement = statement_.get();
    for (int n = 0; n < count && !done_; ++n) {
        const int code = sqlite3_step(statement);
        if (code == SQLITE_DONE) {
            done_ = true;
            break;
        }
        if (code != SQLITE_ROW) {
            // Marked before the throw, so that a later fetch does not restart the reset statement
            // and deliver its first rows again.
            done_ = true;
            sqlite3* db = sqlite3_db_handle(statement);
            sqlite3_reset(statement);
            fail(db, code, text_);
        }
        // Settled once, from the first row: a computed column that starts with 3 becomes Float,
        // while one that starts with null keeps the class String.
        if (!classesKnown_) {
            // Expressions have no declared type: a value in the storage form of a date is a date.
            for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
                if (sqlite3_column_decltype(statement, i) == nullptr &&
                    sqlite3_column_type(statement, i) == SQLITE_TEXT &&
                    looksLikeSqliteDate(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)),
                                        sqlite3_column_bytes(statement, i)))
                    columns_[i].fieldClass = FieldClass::DateTime;
                else if (sqlite3_column_decltype(statement, i) == nullptr &&
                         (sqlite3_column_type(statement, i) == SQLITE_INTEGER ||
                          sqlite3_column_type(statement, i) == SQLITE_FLOAT))
                    columns_[i].fieldClass = FieldClass::Float;
            }
            classesKnown_ = true;
        }
        Row row;
        row.reserve(columns_.size());
        for (int i = 0; i < static_cast<int>(columns_.size()); ++i)
            appendValue(row, statement, i, columns_[i].fieldClass, lastTexts_[i]);
        rows.push_back(std::move(row));
    }
    return !done_;
}

bool SqliteRows::fetch(std::vector<Row>& rows, int count) {
    // After opening, a fetch of 50 takes the one buffered row and steps for the other 49.
    count -= buffered_.takeInto(rows, count);
    if (count > 0 && statement_)
        step(rows, count);
    // True means that more may follow. If the 50th row was the last, done_ is not set yet, and the
    // next call adds no row and returns false.
    return !buffered_.empty() || (!done_ && statement_);
}

void SqliteRows::drain() {
    if (!statement_)
        return;
    // Rows not yet handed out stay at the front of the buffer and the new ones go behind them, so
    // the order is kept. A drained result has no statement, and a second call returns at once.
    std::vector<Row>& target = buffered_.appendTarget();
    // step() returns after 1000 rows at the latest, so it is repeated until the end is reached.
    while (!done_)
        step(target, 1000);
    backend_->giveBack(text_, std::move(statement_));
}

// Called from the backend's destructor, so a database error must not escape: the result then ends
// with the rows read so far.
void SqliteRows::orphan() {
    try {
        drain();
    } catch (const DatabaseError&) {
        done_ = true;
    }
    // Already null after a complete drain; after a failed one this finalizes the statement while
    // the connection still exists.
    statement_.reset();
    backend_ = nullptr;
}

}  // namespace

// Matches parts of the declared type, as SQLite lets a column declare anything: NUMERIC(10,2)
// contains NUM and gives Float, VARCHAR2(30) matches nothing and gives String. An expression has
// no declared type and starts as String until step() sees its first value.
FieldClass sqliteClassOfDeclared(const char* declared) {
    if (!declared)
        return FieldClass::String;
    const QString type = QString::fromLatin1(declared).toUpper();
    if (type.startsWith(QStringLiteral("DATE")) || type.startsWith(QStringLiteral("TIMESTAMP")))
        return FieldClass::DateTime;
    if (type.contains(QStringLiteral("BLOB")))
        return FieldClass::Blob;
    if (type.contains(QStringLiteral("CLOB")) || type == QStringLiteral("TEXT"))
        return FieldClass::Memo;
    if (type.contains(QStringLiteral("NUM")) || type.contains(QStringLiteral("INT")) ||
        type.contains(QStringLiteral("REAL")) || type.contains(QStringLiteral("FLOA")) ||
        type.contains(QStringLiteral("DOUB")) || type.contains(QStringLiteral("DEC")))
        return FieldClass::Float;
    return FieldClass::String;
}

void setUpSqliteSession(sqlite3* db, const QString& userName) {
    // A double-quoted name that names nothing is an error, never a text literal.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // Both settings belong to the connection and not to the file, so each new one needs them.
    // SQLite by default may leave foreign keys unchecked, and its LIKE ignores the case of ASCII
    // letters.
    sqlite3_exec(db, "PRAGMA foreign_keys = ON; PRAGMA case_sensitive_like = ON;", nullptr, nullptr, nullptr);
    registerOracleFunctions(db, userName);
}

// Creates the file when it does not exist, and throws DatabaseError (ConnectionLost) when it
// cannot be opened.
std::unique_ptr<Backend> openSqlite(const SqliteOptions& options) { return std::make_unique<SqliteBackend>(options); }

}  // namespace zavro::db
