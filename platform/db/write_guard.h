#pragma once

#include "column.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace zavro::db {

class Connection;
class Query;

// What keeps a cached update from overwriting another session's change: for
// a plain "UPDATE table SET column = :parameter, ... WHERE ..." the columns it
// writes are read again under a row lock before the write and must still hold
// the values the record was read with (a column set by an expression of one
// parameter, "NVL(:DIAS, 30)", may hold that expression of the value read,
// which the record's own save wrote); a plain UPDATE or
// "DELETE [FROM] table WHERE ..." must reach a row. Other statements (blocks,
// statements without a WHERE) go unguarded.
class WriteGuard {
public:
    static std::optional<WriteGuard> forModify(Connection& connection, const QString& statement, const Query& query);
    static std::optional<WriteGuard> forDelete(const QString& statement);

    // Before the write: throws RecordConflict when a column it writes no
    // longer holds its value as read, or when the record is gone.
    void checkBefore(Connection& connection, const Row& current, const Row& original) const;
    // After the write: throws RecordConflict (RecordGone) when it reached no row.
    void checkAfter(long long changedRows) const;

private:
    struct Column {
        QString name;
        int field;       // the record's field its SET parameter names
        int expression;  // the select's column of its SET expression of the value read; -1 for a parameter alone
    };
    QString statement_;
    QString select_;  // the guarded columns of the rows the statement writes
    std::vector<Column> columns_;
    // The select's parameters: the field each reads and whether its OLD_ value.
    std::vector<std::pair<QString, std::pair<int, bool>>> parameters_;
};

// Whether two values read or written for one column are the same value: a
// number and its text ("1" and 1), an empty text and null, null and the
// number 0 (the statements read an empty flag or amount as 0 and write it
// back so; a text "0" is a value of its own).
bool sameStoredValue(const Value& a, const Value& b);

}  // namespace zavro::db
