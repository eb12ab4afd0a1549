#pragma once

#include "column.h"
#include "dialect.h"

#include <functional>
#include <chrono>
#include <memory>

namespace zavro::db {

// The rows of one open statement, fetched lazily in batches.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual const std::vector<Column>& columns() const = 0;
    // Appends up to `count` rows to `rows`; false once no row is left.
    virtual bool fetch(std::vector<Row>& rows, int count) = 0;
};

// A routine of the database written in C++ (embedded back-ends only); it
// reports failures by throwing DatabaseError.
using NativeFunction = std::function<Value(const std::vector<Value>& arguments)>;

// A translated statement with its parameters' values in placeholder order.
struct BoundPart {
    TranslatedPart part;
    std::vector<Value> values;
};

// One back-end connection. Statements arrive translated; the back-end keeps
// its prepared statements cached by text.

// How long a session waits for another's lock, as a user would wait for a save.
inline constexpr std::chrono::milliseconds kDefaultLockWait{30000};

class Backend {
public:
    virtual ~Backend() = default;
    virtual Dialect dialect() const = 0;

    virtual std::unique_ptr<RowSource> query(const TranslatedPart& part, const std::vector<Value>& parameters) = 0;
    virtual long long execute(const TranslatedPart& part, const std::vector<Value>& parameters) = 0;
    // Prepares a statement without running it (checks its syntax and objects).
    virtual void prepare(const TranslatedPart& part) = 0;
    // Runs back-end SQL as written (one or more statements), for schema work.
    virtual void executeNative(const QString& sql) = 0;

    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    // Statements of the open transaction that were held back (Connection::executeWithNext)
    // run before what comes next; a server back-end sends them together with it, in one
    // round trip. The first that fails throws, and nothing after it runs.
    virtual void executeAhead(const std::vector<BoundPart>& ahead) {
        for (const BoundPart& statement : ahead)
            execute(statement.part, statement.values);
    }
    // `ahead`, then `part`; the rows `part` changed.
    virtual long long executeAfter(const std::vector<BoundPart>& ahead, const TranslatedPart& part,
                                   const std::vector<Value>& values) {
        executeAhead(ahead);
        return execute(part, values);
    }
    // `ahead`, then the commit.
    virtual void commitAfter(const std::vector<BoundPart>& ahead) {
        executeAhead(ahead);
        commit();
    }
    // How long a statement waits for another session's lock before it fails as Busy.
    virtual void setLockWait(std::chrono::milliseconds wait) = 0;

    virtual DialectCatalog readCatalog() = 0;
    virtual void createSequence(const QString& schema, const QString& name, long long start) = 0;
    virtual bool isAlive() = 0;
    // Opens the session again after the server dropped it; throws
    // DatabaseError (ConnectionLost) while the server cannot be reached.
    virtual void reconnect() = 0;
    // Registers a C++ routine under `name` (any dotted name); arguments -1 takes any number.
    virtual void registerFunction(const QString& name, int arguments, NativeFunction function) = 0;
};

}  // namespace zavro::db
