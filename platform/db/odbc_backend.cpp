#include "odbc_backend.h"

#include "dialect_objects.h"
#include "odbc_sqlite_hook.h"
#include "odbc_statements.h"
#include "postgres_session.h"
#include "sqlite_backend.h"
#include "url_display.h"

#include <QRegularExpression>

#include <clocale>

#include <list>
#include <optional>

namespace zavro::db {

namespace odbc {

namespace {

// unixODBC converts the text of calls to a driver without wide functions
// (SQLite's) into the character set of the locale it finds when the
// connection handle is made: make that UTF-8 on this thread meanwhile,
// whatever the process's locale (a program that never set one has ASCII).
class Utf8WhileConnecting {
public:
    Utf8WhileConnecting() : utf8_(newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{})) {
        if (utf8_)
            previous_ = uselocale(utf8_);
    }
    ~Utf8WhileConnecting() {
        if (!utf8_)
            return;
        uselocale(previous_);
        freelocale(utf8_);
    }
    Utf8WhileConnecting(const Utf8WhileConnecting&) = delete;
    Utf8WhileConnecting& operator=(const Utf8WhileConnecting&) = delete;

private:
    locale_t utf8_;
    locale_t previous_ = locale_t{};
};

// The user a connection string names (UID=...), which USER reads on SQLite.
QString userOf(const QString& connectionString) {
    static const QRegularExpression uid(QStringLiteral(R"((?:^|;)\s*UID\s*=\s*(\{[^}]*\}|[^;]*))"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QString user = uid.match(connectionString).captured(1).remove(u'{').remove(u'}').trimmed();
    return user.isEmpty() ? QStringLiteral("ZAVRO") : user;
}

class OdbcBackend final : public Backend, private StatementOwner {
public:
    OdbcBackend(QString connectionString, std::optional<Dialect> dialect)
        : connectionString_(std::move(connectionString)), givenDialect_(dialect) {
        connect();
        setUpSession();
    }

    ~OdbcBackend() override { closeSession(); }

    Dialect dialect() const override { return dialect_; }

    std::unique_ptr<RowSource> query(const TranslatedPart& part, const std::vector<Value>& values) override {
        return guarded([&] {
            PreparedStatement statement = live().take(part.text, values);
            auto bound = run(statement, values, part.text, locksRows(part.text));
            StatementOwner& owner = *this;
            return std::make_unique<OdbcRows>(owner, std::move(statement), std::move(bound), part.text);
        });
    }

    long long execute(const TranslatedPart& part, const std::vector<Value>& values) override {
        return guarded([&] {
            PreparedStatement statement = live().take(part.text, values);
            const auto bound = run(statement, values, part.text, true);
            SQLHSTMT handle = statement.handle.get();
            SQLLEN changed = 0;
            if (!SQL_SUCCEEDED(SQLRowCount(handle, &changed)))
                changed = 0;
            // A routine called as a query runs to its end, as on the other back-ends.
            SQLSMALLINT columns = 0;
            SQLRETURN code = SQL_NO_DATA;
            if (SQL_SUCCEEDED(SQLNumResultCols(handle, &columns)) && columns > 0) {
                while (SQL_SUCCEEDED(code = SQLFetch(handle))) {
                }
            }
            std::optional<DatabaseError> error;
            if (code != SQL_NO_DATA)
                error = errorOf(SQL_HANDLE_STMT, handle, dbms_, part.text);
            release(std::move(statement));
            if (error)
                throw *error;
            return static_cast<long long>(std::max<SQLLEN>(changed, 0));
        });
    }

    void prepare(const TranslatedPart& part) override {
        guarded([&] {
            PreparedStatement statement = live().take(part.text, {});
            // Drivers may wait for the first use to send a statement to the database: ask for its shape.
            SQLSMALLINT columns = 0;
            const SQLRETURN code = SQLNumResultCols(statement.handle.get(), &columns);
            std::optional<DatabaseError> error;
            if (!SQL_SUCCEEDED(code))
                error = errorOf(SQL_HANDLE_STMT, statement.handle.get(), dbms_, part.text);
            release(std::move(statement));
            if (error)
                throw *error;
        });
    }

    void executeNative(const QString& sql) override {
        guarded([&] {
            direct(sql);
            // Objects changed: statements prepared before may no longer fit them.
            statements_->clear();
        });
    }

    // SQLite's driver starts a deferred transaction, which another session's
    // write refuses at the first write without waiting; the native back-end's
    // immediate one is taken at once, so the session waits its turn.
    void begin() override {
        guarded([&] {
            if (dbms_ == Dbms::Sqlite)
                direct(QStringLiteral("BEGIN IMMEDIATE"));
            else
                setAutocommit(false);
        });
    }
    void commit() override { endTransaction(SQL_COMMIT); }
    void rollback() override {
        // A rollback aborts SQLite's statements still reading: keep their rows.
        if (dbms_ == Dbms::Sqlite)
            for (OdbcRows* rows : std::list<OdbcRows*>(open_))
                rows->drain();
        endTransaction(SQL_ROLLBACK);
    }

    // SQLite's driver waits for a lock on its own, as long as its Timeout
    // setting says, whatever SQLite is told: there the data source decides.
    void setLockWait(std::chrono::milliseconds wait) override {
        lockWait_ = wait;
        if (dbms_ == Dbms::Postgres)
            guarded([&] { direct(postgresLockWaitSql(wait)); });
    }

    DialectCatalog readCatalog() override {
        const NameReader reader = [this](const char* sql) { return names(QString::fromLatin1(sql)); };
        switch (dialect_) {
            case Dialect::Postgres:
                return guarded([&] { return readPostgresCatalog(reader); });
            case Dialect::Sqlite:
                return guarded([&] { return readSqliteCatalog(reader); });
            case Dialect::Production:
                break;
        }
        // Statements go to the production database as written: nothing to look up.
        return {};
    }

    void createSequence(const QString& schema, const QString& name, long long start) override {
        for (const QString& sql : createSequenceSql(dialect_, schema, name, start))
            executeNative(sql);
    }

    bool isAlive() override { return connection_ && !lost_; }

    void reconnect() override {
        closeSession();
        connect();
        setUpSession();
    }

    void registerFunction(const QString& name, int arguments, NativeFunction function) override {
        if (sqlite_) {
            registerNativeFunction(sqlite_, name, arguments, std::move(function));
            return;
        }
        throw DatabaseError(DatabaseError::Category::Other,
                            dbms_ == Dbms::Sqlite
                                ? QStringLiteral("The SQLite ODBC driver runs a SQLite library of its own; %1 cannot be "
                                                 "registered on its connections").arg(name)
                                : QStringLiteral("%1 keeps its routines in the server; %2 cannot be registered")
                                      .arg(dbmsName_, name));
    }

private:
    void opened(OdbcRows* rows) override { open_.push_back(rows); }
    void closed(OdbcRows* rows) override { open_.remove(rows); }
    void giveBack(PreparedStatement statement) override {
        if (statements_)
            statements_->giveBack(std::move(statement));
    }
    // Drivers tell a dropped session in words of their own (psqlODBC says
    // HY000); the connection's state says it in any case.
    [[noreturn]] void raise(const DatabaseError& error) override {
        if (error.category() == DatabaseError::Category::ConnectionLost) {
            lost_ = true;
            throw error;
        }
        if (connectionDead()) {
            lost_ = true;
            throw DatabaseError(DatabaseError::Category::ConnectionLost, error.message(), error.sqlState(),
                                error.statement());
        }
        throw error;
    }

    bool connectionDead() const {
        SQLUINTEGER dead = SQL_CD_FALSE;
        return connection_ &&
               SQL_SUCCEEDED(SQLGetConnectAttrW(connection_.get(), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) &&
               dead == SQL_CD_TRUE;
    }
    Dbms dbms() const override { return dbms_; }

    // Runs `work`, noting when an error says the session is gone.
    template <typename Work>
    auto guarded(Work&& work) -> decltype(work()) {
        try {
            return work();
        } catch (const DatabaseError& error) {
            raise(error);
        }
    }

    void connect() {
        if (!environment_) {
            SQLHANDLE environment = nullptr;
            if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment)))
                throw DatabaseError(DatabaseError::Category::ConnectionLost,
                                    QStringLiteral("The ODBC driver manager cannot be used"), QStringLiteral("08001"));
            environment_.reset(environment);
            SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        }
        SQLHANDLE handle = nullptr;
        {
            const Utf8WhileConnecting utf8;
            check(SQLAllocHandle(SQL_HANDLE_DBC, environment_.get(), &handle), SQL_HANDLE_ENV, environment_.get(),
                  Dbms::Other, QString());
        }
        ConnectionHandle connection(handle);
        SqliteConnectionCatcher catcher(userOf(connectionString_));
        const SQLRETURN code = SQLDriverConnectW(handle, nullptr, wide(connectionString_), SQL_NTS, nullptr, 0, nullptr,
                                                 SQL_DRIVER_NOPROMPT);
        if (!SQL_SUCCEEDED(code)) {
            const Diagnostic diagnostic = diagnosticOf(SQL_HANDLE_DBC, handle);
            throw DatabaseError(DatabaseError::Category::ConnectionLost,
                                QStringLiteral("Cannot connect through ODBC to %1 (%2)")
                                    .arg(displayUrl(connectionString_), withoutSecrets(messageOf(diagnostic))),
                                diagnostic.sqlState.isEmpty() ? QStringLiteral("08001") : diagnostic.sqlState);
        }
        std::array<SQLWCHAR, 128> name{};
        SQLSMALLINT length = 0;
        SQLGetInfoW(handle, SQL_DBMS_NAME, name.data(), static_cast<SQLSMALLINT>(sizeof name), &length);
        dbmsName_ = fromWide(name.data(), std::min<qsizetype>(length / 2, name.size() - 1));
        dbms_ = dbmsNamed(dbmsName_);
        dialect_ = givenDialect_.value_or(dialectOf(dbms_));
        sqlite_ = dbms_ == Dbms::Sqlite ? catcher.caught() : nullptr;
        connection_ = std::move(connection);
        statements_ = std::make_unique<StatementCache>(connection_.get(), dbms_, dialect_);
        lost_ = false;
    }

    // The settings and helper routines the translated statements expect. The
    // production database has its own: nothing is created there.
    void setUpSession() {
        if (dialect_ == Dialect::Postgres)
            direct(QStringLiteral("SET client_min_messages = warning;") + postgresHelperRoutinesSql());
        setLockWait(lockWait_);
    }

    // Whatever is still open keeps the rows it could read; then the session goes.
    void closeSession() {
        for (OdbcRows* rows : std::list<OdbcRows*>(open_))
            rows->orphan();
        open_.clear();
        statements_.reset();
        sqlite_ = nullptr;
        connection_.reset();
    }

    StatementCache& live() {
        if (!statements_)
            throw DatabaseError(DatabaseError::Category::ConnectionLost,
                                QStringLiteral("The ODBC session is closed"), QStringLiteral("08003"));
        return *statements_;
    }

    // Binds the values and runs the statement; on failure it goes back to the cache.
    std::unique_ptr<BoundParameters> run(PreparedStatement& statement, const std::vector<Value>& values,
                                         const QString& text, bool waitsForLocks) {
        SQLHSTMT handle = statement.handle.get();
        if (waitsPerStatement()) {
            const auto seconds = waitsForLocks ? (lockWait_.count() + 999) / 1000 : 0;
            SQLSetStmtAttrW(handle, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(seconds)), 0);
        }
        try {
            auto bound = std::make_unique<BoundParameters>(handle, *statement.marked, values, dialect_, dbms_, text);
            const SQLRETURN code = SQLExecute(handle);
            if (!SQL_SUCCEEDED(code) && code != SQL_NO_DATA)
                fail(SQL_HANDLE_STMT, handle, dbms_, text);
            return bound;
        } catch (const DatabaseError&) {
            release(std::move(statement));
            throw;
        }
    }

    void release(PreparedStatement statement) {
        SQLFreeStmt(statement.handle.get(), SQL_CLOSE);
        SQLFreeStmt(statement.handle.get(), SQL_RESET_PARAMS);
        giveBack(std::move(statement));
    }

    // The production database has no session-wide wait for row locks: a
    // statement that may wait for another's lock is given that long to run.
    bool waitsPerStatement() const { return dbms_ != Dbms::Postgres && dbms_ != Dbms::Sqlite; }

    bool locksRows(const QString& text) const {
        return waitsPerStatement() && text.contains(QStringLiteral("FOR UPDATE"), Qt::CaseInsensitive);
    }

    // Runs SQL as written (one or more statements), with no parameters.
    void direct(const QString& sql) {
        const StatementHandle statement = live().allocate();
        SQLRETURN code = SQLExecDirectW(statement.get(), wide(sql), SQL_NTS);
        // Each statement of several has its own result, and may have failed on its own.
        while (code != SQL_NO_DATA) {
            check(code, SQL_HANDLE_STMT, statement.get(), dbms_, sql);
            code = SQLMoreResults(statement.get());
        }
    }

    void setAutocommit(bool on) {
        const auto value = static_cast<SQLULEN>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF);
        check(SQLSetConnectAttrW(connection_.get(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(value), 0),
              SQL_HANDLE_DBC, connection_.get(), dbms_, QString());
    }

    void endTransaction(SQLSMALLINT completion) {
        guarded([&] {
            if (dbms_ == Dbms::Sqlite) {
                direct(completion == SQL_COMMIT ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
                return;
            }
            live();
            const QString statement = completion == SQL_COMMIT ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK");
            std::optional<DatabaseError> error;
            if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, connection_.get(), completion)))
                error = errorOf(SQL_HANDLE_DBC, connection_.get(), dbms_, statement);
            // Statements commit at once again, whatever became of the transaction.
            SQLSetConnectAttrW(connection_.get(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
            if (error)
                throw *error;
        });
    }

    QStringList names(const QString& sql) {
        const StatementHandle statement = live().allocate();
        check(SQLExecDirectW(statement.get(), wide(sql), SQL_NTS), SQL_HANDLE_STMT, statement.get(), dbms_, sql);
        CellReader reader(statement.get(), dbms_, sql);
        ColumnReading text;
        QStringList list;
        SQLRETURN code;
        while (SQL_SUCCEEDED(code = SQLFetch(statement.get())))
            list << reader.read(0, text).toString();
        if (code != SQL_NO_DATA)
            fail(SQL_HANDLE_STMT, statement.get(), dbms_, sql);
        return list;
    }

    QString connectionString_;
    std::optional<Dialect> givenDialect_;
    EnvironmentHandle environment_;
    ConnectionHandle connection_;
    std::unique_ptr<StatementCache> statements_;
    std::list<OdbcRows*> open_;
    QString dbmsName_;
    Dbms dbms_ = Dbms::Other;
    Dialect dialect_ = Dialect::Production;
    sqlite3* sqlite_ = nullptr;  // the SQLite driver's own connection, for registering routines
    bool lost_ = false;
    std::chrono::milliseconds lockWait_ = kDefaultLockWait;
};

}  // namespace

}  // namespace odbc

std::unique_ptr<Backend> openOdbc(const QString& connectionString) {
    return std::make_unique<odbc::OdbcBackend>(connectionString, std::nullopt);
}

std::unique_ptr<Backend> openOdbc(const QString& connectionString, Dialect dialect) {
    return std::make_unique<odbc::OdbcBackend>(connectionString, dialect);
}

}  // namespace zavro::db
