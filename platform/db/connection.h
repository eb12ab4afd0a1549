#pragma once

#include "backend.h"
#include "parameters.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace zavro::db {

class Session;

// The module's database connection. It either owns a session it opened from a
// URL, or is attached to a host's open connection, which it never closes.
// Statements are written in the production dialect and translated once per
// distinct text.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // sqlite:/path/file.db, sqlite::memory:, sqlite:/path?user=NAME, postgresql://...,
    // odbc:DSN=name;UID=... or odbc:Driver=...;... (an ODBC connection string)
    static std::unique_ptr<Connection> open(const QString& url);

    void attach(Connection& host);
    void detach();
    bool isConnected() const { return session_ != nullptr; }
    Dialect dialect() const;

    // Runs a statement (or an anonymous block) and returns the rows it changed.
    long long execute(const QString& sql, const Parameters& parameters = {});
    // Runs one translated part with its parameters' values in placeholder order.
    long long executePart(const TranslatedPart& part, const std::vector<Value>& values);
    // Runs a part within the open transaction without a round trip of its own:
    // it goes to the server with the session's next statement or with the
    // commit, whichever comes first, and a rollback drops it. Its failure fails
    // that statement or the commit. Outside a transaction it runs at once.
    void executeWithNext(const TranslatedPart& part, std::vector<Value> values);
    // Opens a statement that returns rows; the rows arrive as they are fetched.
    std::unique_ptr<RowSource> openRows(const QString& sql, const Parameters& parameters = {});
    // Runs back-end SQL untranslated, for schema work; refreshes the catalog.
    void executeNative(const QString& sql);
    void createSequence(const QString& schema, const QString& name, long long start = 1);
    // A C++ routine callable from statements; only the embedded back-end has
    // them (a server keeps its routines in its own language).
    void registerFunction(const QString& name, int arguments, NativeFunction function);
    // Re-reads the schemas and routines that the translation recognises.
    void refreshCatalog();

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;
    // Runs `work` inside the caller's transaction, or else in one of its own
    // that it commits, or rolls back when `work` throws.
    void inTransactionOfItsOwn(const std::function<void()>& work);
    // False once the server dropped the session; the next statement outside a
    // transaction opens it again.
    bool isAlive() const;
    // How long a statement waits for another session's write before it fails
    // as Busy; a session waits kDefaultLockWait unless told otherwise.
    void setLockWait(std::chrono::milliseconds wait);
    // Runs after the session was opened again, to restore what the session
    // had been given (e.g. the company and roles of the after-connect step).
    void setAfterReconnect(std::function<void()> restore);

    // How many statements the session has sent to the database so far.
    long long statementsSent() const;
    // Told of each statement the session sends, as translated, with its values
    // in placeholder order (none: the default), e.g. for a benchmark to send
    // the same statements through the client library alone.
    using StatementWatch = std::function<void(const TranslatedPart& part, const std::vector<Value>& values)>;
    void setStatementWatch(StatementWatch watch);

    const TranslatedStatement& translate(const QString& sql);
    void prepareOnly(const TranslatedPart& part);
    // The schemas and routines of the database, as the translation sees them.
    const DialectCatalog& catalog() const;

private:
    Session& session() const;
    Session& liveSession() const;

    std::shared_ptr<Session> owned_;
    Session* session_ = nullptr;
};

}  // namespace zavro::db
