#pragma once

#include "backend.h"
#include "odbc_values.h"
#include "row_buffer.h"

#include <memory>

namespace zavro::db::odbc {

// A statement prepared on the connection, kept for its next use by the key
// it was prepared under (its text, and the types given to its markers).
struct PreparedStatement {
    QString key;
    StatementHandle handle;
    std::shared_ptr<const MarkedStatement> marked;
};

class OdbcRows;

// What the rows of a statement need of the session that ran it.
class StatementOwner {
public:
    virtual ~StatementOwner() = default;
    virtual void opened(OdbcRows* rows) = 0;
    // Takes a statement back once its rows are read or abandoned.
    virtual void giveBack(PreparedStatement statement) = 0;
    virtual void closed(OdbcRows* rows) = 0;
    // Notes what an error says of the session (a lost connection) and throws it.
    [[noreturn]] virtual void raise(const DatabaseError& error) = 0;
    virtual Dbms dbms() const = 0;
};

// The rows of one executed statement, fetched from the driver `count` at a
// time as they are asked for; the driver itself reads ahead in blocks (a
// cursor on PostgreSQL, stepping on SQLite, its prefetch on the production
// database), so the first rows of a large result arrive at once.
class OdbcRows final : public RowSource {
public:
    OdbcRows(StatementOwner& owner, PreparedStatement statement, std::unique_ptr<BoundParameters> parameters,
             QString text);
    ~OdbcRows() override;
    const std::vector<Column>& columns() const override { return columns_; }
    bool fetch(std::vector<Row>& rows, int count) override;
    // Reads what is left, so that the statement is free (before a rollback).
    void drain();
    // The session ends: keep what could be read, release the statement.
    void orphan();

private:
    // Reads up to `count` rows; at the end the statement goes back to its owner.
    void read(std::vector<Row>& rows, int count);
    void finish();

    StatementOwner* owner_;
    Dbms dbms_;
    PreparedStatement statement_;
    std::unique_ptr<BoundParameters> parameters_;
    QString text_;
    std::vector<ColumnReading> readings_;
    std::vector<Column> columns_;
    RowBuffer buffered_;
    bool done_ = false;
};

}  // namespace zavro::db::odbc
