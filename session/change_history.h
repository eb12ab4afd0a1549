#pragma once

#include <db/change_recorder.h>
#include <db/parameters.h>
#include <db/value.h>

#include <QString>

#include <functional>
#include <map>
#include <vector>

namespace zavro::db {
class Connection;
}

namespace zavro::session {

// What a history row says of one column a save wrote.
struct ColumnChange {
    enum class Kind { Insert, Change, Delete };
    db::Value company = {};  // null for the ICMS groups
    db::Value item = {};     // the ICMS item the row belongs to; null elsewhere
    QString table = {};      // SCHEMA.TABLE
    QString key = {};        // the row's key, "COLUMN=value[, ...]"
    QString column = {};
    Kind kind = Kind::Change;
    db::Value before = {};   // as this session read it
    db::Value after = {};    // as this session wrote it
};

// The fixed text a history row keeps of a value: numbers with a '.' and no
// trailing zeros, dates as yyyy-MM-dd (with " HH:mm:ss" when they hold a
// time), texts as they are, a large object by its size; null for null.
db::Value historyText(const db::Value& value);
// The letter a kind is stored as: I, A, E.
QString kindLetter(ColumnChange::Kind kind);

// Writes one history row per change, stamped with the server's time and the
// database user, on the caller's connection and inside its transaction; the
// rows travel with the transaction's next statement or its commit.
void writeHistory(db::Connection& database, const std::vector<ColumnChange>& changes);

// What the insert of one row records: a change per column given a value (in
// the order given), each with `row`'s company, item, table and key.
std::vector<ColumnChange> insertedColumns(const ColumnChange& row, const db::Parameters& columns);

// The history of one dataset: every record its update object writes adds a
// row per column the statement wrote and changed (for an insert or a
// delete, per non-empty column), in the same transaction. The company is the
// row's CODIGO_EMPRESA, or else `company` (the record the form shows); the
// ICMS item is the row's SEQUENCIAL_ITEM_GRUPO_ICMS.
class ChangeHistory : public db::ChangeRecorder {
public:
    explicit ChangeHistory(std::function<db::Value()> company = {});

    // Records `query`'s writes from now on (one history may watch several datasets).
    void watch(db::Query& query);
    // Records the current record of a watched dataset as deleted, for a
    // deletion its own statement made; the caller holds the transaction.
    void recordDeleted(const db::Query& query);

    void recordWritten(const db::Query& query, db::UpdateSql::Kind kind, const db::UpdateSql::Bound& statement,
                       const db::Row& before, const db::Row& after) override;

private:
    // What a dataset's statements tell once: the table, the key's fields and,
    // for a delete, the fields a row of it holds.
    struct Shape {
        QString table;
        std::vector<int> key;
        std::vector<int> columns;
    };
    const Shape& shapeOf(const db::Query& query);
    void record(const db::Query& query, db::UpdateSql::Kind kind, const std::vector<int>& written,
                const db::Row& before, const db::Row& after);

    std::function<db::Value()> company_;
    std::map<const db::Query*, Shape> shapes_;
};

}  // namespace zavro::session
