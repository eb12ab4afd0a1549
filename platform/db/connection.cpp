/*
 * Runs the module's SQL over a session: text is translated once and cached, parameter names are
 * bound to values, and the parts go to the back-end the URL chose. A Connection owns its session
 * or borrows another's, and then both share its cache, transaction flag, queue and watch. Parts
 * queued by executeWithNext leave with or just before the next execution, query, native statement
 * or sequence, or with the commit. While the transaction flag is set nothing reconnects and parts
 * may wait; once it is clear, liveSession may reopen a dropped session.
 */
#include "connection.h"

#include <functional>

#include "database_error.h"
#include "odbc_backend.h"
#include "postgres_backend.h"
#include "sqlite_backend.h"
#include "url_display.h"

#include <QHash>
#include <QUrlQuery>

#include <utility>
#include <vector>

namespace zavro::db {

// One database session: the back-end connection, what the translation knows
// of it, the translated statements and the transaction state.
class Session {
public:
    // The parameter named backend is empty once moved from; refreshCatalog reads through the
    // member, which is set before this body runs.
    explicit Session(std::unique_ptr<Backend> backend) : backend(std::move(backend)) { refreshCatalog(); }

    // Translations depend on the schemas and routines the catalog knew, so they are dropped with
    // it. References returned by Connection::translate end here as well.
    void refreshCatalog() {
        catalog = backend->readCatalog();
        translations.clear();
    }

    std::unique_ptr<Backend> backend;
    DialectCatalog catalog;
    QHash<QString, TranslatedStatement> translations;
    // The statements executeWithNext held back, counted (and watched) as sent when taken to go.
    std::vector<BoundPart> takeHeldBack() {
        for (const BoundPart& held : heldBack)
            sending(held.part, held.values);
        // The queue is emptied before the back-end gets the parts, so a send that fails does not
        // leave them to go a second time.
        return std::exchange(heldBack, {});
    }
    // Sends what was held back on its own, before a statement that cannot go with it.
    void sendHeldBack() {
        if (!heldBack.empty())
            backend->executeAhead(takeHeldBack());
    }

    std::vector<BoundPart> heldBack;
    bool inTransaction = false;
    std::function<void()> afterReconnect;
    long long statementsSent = 0;
    Connection::StatementWatch watch;

    void sending(const TranslatedPart& part, const std::vector<Value>& values) {
        ++statementsSent;
        if (watch)
            watch(part, values);
    }
};

namespace {

[[noreturn]] void notConnected() {
    throw DatabaseError(DatabaseError::Category::NotConnected, QStringLiteral("The database is not connected"));
}

std::unique_ptr<Backend> openBackend(const QString& url) {
    if (url.startsWith(QStringLiteral("postgresql://")) || url.startsWith(QStringLiteral("postgres://")))
        return openPostgres(url);
    if (url.startsWith(QStringLiteral("odbc:")))
        return openOdbc(url.mid(5));
    if (url.startsWith(QStringLiteral("sqlite:"))) {
        // For sqlite:/data/a.db?user=TEST the first '?' of the rest is at index 10, so the user
        // becomes TEST and the path /data/a.db. Without a user item the name stays ZAVRO. A file
        // name cannot hold a '?', as the first one ends the path.
        QString rest = url.mid(7);
        SqliteOptions options;
        options.userName = QStringLiteral("ZAVRO");
        const qsizetype question = rest.indexOf(u'?');
        if (question >= 0) {
            const QUrlQuery query(rest.mid(question + 1));
            if (query.hasQueryItem(QStringLiteral("user")))
                options.userName = query.queryItemValue(QStringLiteral("user"));
            rest.truncate(question);
        }
        options.path = rest;
        if (options.path.isEmpty())
            throw DatabaseError(DatabaseError::Category::ConnectionLost, QStringLiteral("No database file in %1").arg(url));
        return openSqlite(options);
    }
    throw DatabaseError(DatabaseError::Category::ConnectionLost,
                        QStringLiteral("Unknown database URL \"%1\" (use sqlite:PATH, postgresql://... or odbc:DSN=...)").arg(displayUrl(url)));
}

}  // namespace

Connection::Connection() = default;
Connection::~Connection() = default;

std::unique_ptr<Connection> Connection::open(const QString& url) {
    auto connection = std::make_unique<Connection>();
    connection->owned_ = std::make_shared<Session>(openBackend(url));
    connection->session_ = connection->owned_.get();
    return connection;
}

// The session is borrowed by plain pointer, so it must stay open for as long as this connection
// uses it. A host without one is refused before owned_ is released.
void Connection::attach(Connection& host) {
    if (!host.session_)
        notConnected();
    owned_.reset();
    session_ = host.session_;
}

void Connection::detach() {
    owned_.reset();
    session_ = nullptr;
}

Session& Connection::session() const {
    if (!session_)
        notConnected();
    return *session_;
}

Session& Connection::liveSession() const {
    Session& s = session();
    // A session the server dropped is opened again before the next statement;
    // inside a transaction the loss is the caller's to handle.
    if (!s.inTransaction && !s.backend->isAlive()) {
        // The catalog and the cached translations are kept across the reconnect. The restore
        // function runs before the waiting statement, which then finds the restored state.
        s.backend->reconnect();
        if (s.afterReconnect)
            s.afterReconnect();
    }
    return s;
}

void Connection::setAfterReconnect(std::function<void()> restore) { session().afterReconnect = std::move(restore); }

void Connection::setLockWait(std::chrono::milliseconds wait) { session().backend->setLockWait(wait); }

Dialect Connection::dialect() const { return session().backend->dialect(); }

// The reference points into the cache and holds only until the cache next changes, by another
// translate or a catalog refresh. A text that fails to translate throws before the insert, so
// nothing is cached for it.
const TranslatedStatement& Connection::translate(const QString& sql) {
    Session& s = session();
    if (auto found = s.translations.constFind(sql); found != s.translations.constEnd())
        return *found;
    // With 2000 entries one more is still added; the next new text finds 2001, empties the cache
    // and becomes its only entry.
    if (s.translations.size() > 2000)
        s.translations.clear();
    return *s.translations.insert(sql, translateStatement(sql, s.backend->dialect(), s.catalog));
}

namespace {

// Gives one value per listed name, in list order: a list of ID, ID yields the same value twice, as
// plain `?` markers need. A name without a value throws before this part is sent.
std::vector<Value> valuesFor(const TranslatedPart& part, const Parameters& parameters) {
    std::vector<Value> values;
    values.reserve(part.parameters.size());
    for (const QString& name : part.parameters) {
        const Value* value = parameters.find(name);
        if (!value)
            throw DatabaseError(DatabaseError::Category::Parameter,
                                QStringLiteral("No value for parameter %1").arg(name), QString(), part.text);
        values.push_back(*value);
    }
    return values;
}

}  // namespace

long long Connection::execute(const QString& sql, const Parameters& parameters) {
    // Copied, since running a part may reconnect and call the restore function, whose own
    // statements can change the cache under a reference. Parts that change 3 and 1 rows return 4.
    const TranslatedStatement translated = translate(sql);
    long long changed = 0;
    for (const TranslatedPart& part : translated.parts)
        changed += executePart(part, part.isCommit ? std::vector<Value>() : valuesFor(part, parameters));
    return changed;
}

long long Connection::executePart(const TranslatedPart& part, const std::vector<Value>& values) {
    Session& s = liveSession();
    if (part.isCommit) {
        // A COMMIT inside a block ends the transaction; the session goes on in a new one.
        if (s.inTransaction) {
            s.backend->commitAfter(s.takeHeldBack());
            s.backend->begin();
        }
        return 0;
    }
    if (s.heldBack.empty()) {
        s.sending(part, values);
        return s.backend->execute(part, values);
    }
    // Taken before the part itself is reported, so the count and the watch follow the order of
    // sending.
    std::vector<BoundPart> ahead = s.takeHeldBack();
    s.sending(part, values);
    return s.backend->executeAfter(std::move(ahead), part, values);
}

void Connection::executeWithNext(const TranslatedPart& part, std::vector<Value> values) {
    Session& s = liveSession();
    if (!s.inTransaction) {
        executePart(part, values);
        return;
    }
    s.heldBack.push_back({part, std::move(values)});
}

std::unique_ptr<RowSource> Connection::openRows(const QString& sql, const Parameters& parameters) {
    Session& s = liveSession();
    const TranslatedStatement& translated = translate(sql);
    if (translated.parts.size() != 1 || translated.parts.front().isCommit)
        throw DatabaseError(DatabaseError::Category::Syntax,
                            QStringLiteral("Only a single statement can return rows"), QString(), sql);
    const TranslatedPart part = translated.parts.front();
    // Values are resolved first, so a missing parameter throws with the held-back parts still
    // queued. Those then go ahead of the query, which must see their writes.
    const std::vector<Value> values = valuesFor(part, parameters);
    s.sendHeldBack();
    s.sending(part, values);
    return s.backend->query(part, values);
}

void Connection::executeNative(const QString& sql) {
    Session& s = liveSession();
    s.sendHeldBack();
    s.backend->executeNative(sql);
    s.refreshCatalog();
}

void Connection::createSequence(const QString& schema, const QString& name, long long start) {
    // No catalog refresh is needed: NEXTVAL and CURRVAL are translated from the name as written,
    // without a lookup.
    Session& s = session();
    s.sendHeldBack();
    s.backend->createSequence(schema, name, start);
}

long long Connection::statementsSent() const { return session().statementsSent; }

void Connection::setStatementWatch(StatementWatch watch) { session().watch = std::move(watch); }

void Connection::prepareOnly(const TranslatedPart& part) { session().backend->prepare(part); }

void Connection::registerFunction(const QString& name, int arguments, NativeFunction function) {
    Session& s = session();
    s.backend->registerFunction(name, arguments, std::move(function));
    s.refreshCatalog();
}

void Connection::refreshCatalog() { session().refreshCatalog(); }

const DialectCatalog& Connection::catalog() const { return session().catalog; }

void Connection::startTransaction() {
    Session& s = liveSession();
    if (s.inTransaction)
        throw DatabaseError(DatabaseError::Category::Other, QStringLiteral("A transaction is already active"));
    s.heldBack.clear();
    s.backend->begin();
    s.inTransaction = true;
}

void Connection::commit() {
    Session& s = session();
    if (!s.inTransaction)
        throw DatabaseError(DatabaseError::Category::Other, QStringLiteral("No transaction is active"));
    // Cleared before the attempt: a commit that fails is rolled back here, and
    // inTransactionOfItsOwn must then find no transaction to roll back.
    s.inTransaction = false;
    try {
        s.backend->commitAfter(s.takeHeldBack());
    } catch (const DatabaseError&) {
        // A commit that fails writes nothing, on every back-end.
        try {
            s.backend->rollback();
        } catch (const DatabaseError&) {
            // The back-end already ended the transaction.
        }
        // Outside the inner handler this rethrows the commit's error, even when the rollback
        // raised a DatabaseError of its own.
        throw;
    }
}

void Connection::rollback() {
    Session& s = session();
    if (!s.inTransaction)
        throw DatabaseError(DatabaseError::Category::Other, QStringLiteral("No transaction is active"));
    s.inTransaction = false;
    s.heldBack.clear();
    try {
        s.backend->rollback();
    } catch (const DatabaseError& error) {
        // A dropped session took its transaction with it: nothing is left to undo.
        if (error.category() != DatabaseError::Category::ConnectionLost)
            throw;
    }
}

bool Connection::inTransaction() const { return session_ && session_->inTransaction; }

void Connection::inTransactionOfItsOwn(const std::function<void()>& work) {
    // Joins the open transaction without a savepoint: when work throws, the caller that opened it
    // decides what is undone.
    if (inTransaction()) {
        work();
        return;
    }
    startTransaction();
    try {
        work();
        commit();
    } catch (...) {
        // False when the commit failed or when work ended the transaction itself; a rollback would
        // then throw and hide the first error.
        if (inTransaction())
            rollback();
        throw;
    }
}

bool Connection::isAlive() const { return session_ && session_->backend->isAlive(); }

}  // namespace zavro::db
