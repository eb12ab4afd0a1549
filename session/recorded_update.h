#pragma once

#include <db/parameters.h>
#include <db/value.h>

#include <QString>

namespace zavro::db {
class Connection;
}

namespace zavro::session {

// A statement that sets one column to one value over the rows a condition
// picks: "UPDATE table SET column = value WHERE condition".
struct ColumnUpdate {
    QString table;        // SCHEMA.TABLE
    QString keyColumn;    // the column that names a row in its history
    QString column;
    db::Value value;
    QString condition;    // over the table's own columns, unqualified
    db::Parameters parameters;  // the condition's
    db::Value company;    // the company its history rows are kept under
};

// Runs the update inside the caller's transaction (or one of its own) and
// records a change for each row whose column it changes, from the value this
// session reads there to the one written. Returns the rows the statement wrote.
long long updateRecorded(db::Connection& database, const ColumnUpdate& update);

}  // namespace zavro::session
