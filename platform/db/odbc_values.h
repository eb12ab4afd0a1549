#pragma once

#include "column.h"
#include "odbc_api.h"
#include "odbc_markers.h"

#include <string>
#include <vector>

namespace zavro::db::odbc {

// The values bound to a statement's markers, kept until it has run. How a
// value travels follows the dialect: PostgreSQL's translations expect every
// parameter as untyped text (as the native back-end sends it), SQLite's whole
// numbers as integers and dates as their stored text; the production database
// gets numbers as NUMBER and dates as date-times.
class BoundParameters {
public:
    BoundParameters(SQLHSTMT statement, const MarkedStatement& marked, const std::vector<Value>& values, Dialect dialect,
                    Dbms dbms, const QString& text);
    BoundParameters(const BoundParameters&) = delete;
    BoundParameters& operator=(const BoundParameters&) = delete;

private:
    struct Slot {
        double number = 0;
        long long integer = 0;
        SQL_TIMESTAMP_STRUCT timestamp{};
        std::u16string text;
        QByteArray bytes;
        SQLLEN indicator = 0;
    };
    static SQLRETURN bind(SQLHSTMT statement, int marker, const Value& value, Dialect dialect, Slot& slot);

    std::vector<Slot> slots_;
};

// How a result column is read.
struct ColumnReading {
    Column column;
    // A column SQLite has no declared type for (an expression): its driver
    // calls it text, and its class comes from its first value, as on the
    // native back-end.
    bool classFromFirstValue = false;
    bool classKnown = false;
};

std::vector<ColumnReading> describeColumns(SQLHSTMT statement, Dbms dbms, const QString& text);

// Reads the cells of the current row in column order.
class CellReader {
public:
    CellReader(SQLHSTMT statement, Dbms dbms, const QString& text) : statement_(statement), dbms_(dbms), text_(text) {}
    // The first value of a column whose class comes from it also settles the class.
    Value read(int column, ColumnReading& reading);

private:
    Value readGuessed(int column, ColumnReading& reading);
    QString readText(int column, bool& isNull);
    Value readBytes(int column);
    [[noreturn]] void fail();

    SQLHSTMT statement_;
    Dbms dbms_;
    const QString& text_;
    std::vector<SQLWCHAR> wide_ = std::vector<SQLWCHAR>(256);
    std::vector<char> bytes_ = std::vector<char>(4096);
};

}  // namespace zavro::db::odbc
