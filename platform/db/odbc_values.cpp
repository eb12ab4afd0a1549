/*
 * Carries values across the ODBC boundary in both directions. On the way in, BoundParameters gives
 * each marker a slot that owns the storage the driver reads when the statement runs, so the object
 * has to stay alive until then. On the way out, describeColumns turns the result's metadata into
 * ColumnReadings, and CellReader picks the C type to fetch by the class found there. A SQLite
 * column without a declared type has its class settled by its first cell, so the same
 * ColumnReading must be passed for every row.
 */
#include "odbc_values.h"

#include "oracle_formats.h"
#include "sqlite_backend.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zavro::db::odbc {

namespace {

// Longer text goes as a LOB (a memo): the production database takes at most
// 4000 bytes of VARCHAR2 in SQL, which 1000 characters never pass.
constexpr qsizetype kLongText = 1000;

// The digits a number has after the point as the database prints it (15
// significant ones), for the scale of a NUMBER.
SQLSMALLINT scaleOf(double number) {
    // Works on the printed text, since the binary value of 0.1 has far more digits than the number
    // the user sees.
    const QString text = numberText(number);
    const qsizetype e = text.indexOf(u'e');
    const QString mantissa = e < 0 ? text : text.left(e);
    const int exponent = e < 0 ? 0 : text.mid(e + 1).toInt();
    const qsizetype point = mantissa.indexOf(u'.');
    const auto decimals = static_cast<int>(point < 0 ? 0 : mantissa.size() - point - 1);
    // The exponent shifts the point: "1.5e-7" has one decimal and exponent -7, so its scale is 1 +
    // 7 = 8, while "2.5e20" would give -19 and is held at 0. The upper bound of 38 matches the
    // precision bind() passes along with it.
    return static_cast<SQLSMALLINT>(std::clamp(decimals - exponent, 0, 38));
}

bool isStrictNumber(const QString& text, double& number) {
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return false;
    bool ok = false;
    number = text.toDouble(&ok);
    return ok;
}

// Types not listed, such as plain character types, fall to String and are fetched as text.
// SQL_DATE and SQL_TIMESTAMP are the ODBC 2 codes, which stand beside the newer SQL_TYPE_ ones
// because a driver may report either.
FieldClass classOfType(SQLSMALLINT type) {
    switch (type) {
        case SQL_NUMERIC: case SQL_DECIMAL: case SQL_INTEGER: case SQL_SMALLINT: case SQL_FLOAT:
        case SQL_REAL: case SQL_DOUBLE: case SQL_BIGINT: case SQL_TINYINT: case SQL_BIT:
            return FieldClass::Float;
        case SQL_TYPE_DATE: case SQL_TYPE_TIMESTAMP: case SQL_DATE: case SQL_TIMESTAMP:
            return FieldClass::DateTime;
        case SQL_LONGVARCHAR: case SQL_WLONGVARCHAR:
            return FieldClass::Memo;
        case SQL_BINARY: case SQL_VARBINARY: case SQL_LONGVARBINARY:
            return FieldClass::Blob;
        default:
            return FieldClass::String;
    }
}

}  // namespace

// The slots are created at their final number before the first bind and the vector never grows
// afterwards: the driver keeps the addresses of slot members, and a reallocation would leave it
// with dangling pointers.
BoundParameters::BoundParameters(SQLHSTMT statement, const MarkedStatement& marked, const std::vector<Value>& values,
                                 Dialect dialect, Dbms dbms, const QString& text)
    : slots_(static_cast<std::size_t>(marked.markers())) {
    for (int marker = 0; marker < marked.markers(); ++marker) {
        const int index = marked.valueOf(marker);
        // Several markers may refer to the same value, so the check is made on the value's index,
        // not on the marker's. Surplus values that no marker refers to raise no error.
        if (index < 0 || index >= static_cast<int>(values.size()))
            throw DatabaseError(DatabaseError::Category::Parameter,
                                QStringLiteral("Statement takes %1 parameters, %2 given").arg(index + 1).arg(values.size()),
                                QString(), text);
        const Value& value = values[static_cast<std::size_t>(index)];
        check(bind(statement, marker, value, dialect, slots_[static_cast<std::size_t>(marker)]), SQL_HANDLE_STMT,
              statement, dbms, text);
    }
}

// SQLBindParameter records addresses and the data is read at execution, so whatever a bound
// pointer refers to must live in `slot`, not in a local. The driver's return code goes back to the
// constructor, which checks it.
SQLRETURN BoundParameters::bind(SQLHSTMT statement, int marker, const Value& value, Dialect dialect, Slot& slot) {
    const auto number = static_cast<SQLUSMALLINT>(marker + 1);
    const auto bindText = [&](const QString& text) {
        slot.text = text.toStdU16String();
        // Lengths are given in bytes here but in characters for the column size: "abc" has an
        // indicator of 6 and a size of 3. Empty text keeps its indicator of 0 while its column
        // size is raised to 1, as a size of 0 can be refused.
        slot.indicator = static_cast<SQLLEN>(slot.text.size() * sizeof(char16_t));
        const SQLSMALLINT type = slot.text.size() > kLongText ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
        return SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_WCHAR, type,
                                std::max<SQLULEN>(1, slot.text.size()), 0, slot.text.data(), slot.indicator,
                                &slot.indicator);
    };
    switch (value.type()) {
        case Value::Type::Null:
            // The indicator alone makes the parameter NULL, so no data pointer is needed. The text
            // type is a neutral choice, because a NULL value carries no type of its own.
            slot.indicator = SQL_NULL_DATA;
            return SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 1, 0, nullptr, 0,
                                    &slot.indicator);
        case Value::Type::Text:
            return bindText(value.toString());
        case Value::Type::Number:
            slot.number = value.toDouble();
            if (dialect == Dialect::Postgres)
                return bindText(numberText(slot.number));
            // The bound of 9e15 lies below 2^53, so each whole double that passes converts to an
            // integer without loss. 5.0 is bound as 5, whereas 5.5 and 1e16 go on to the double
            // binding below.
            if (dialect == Dialect::Sqlite && slot.number == std::trunc(slot.number) && std::fabs(slot.number) < 9e15) {
                // Whole numbers as integers, so that text columns compare them as "5", not "5.0".
                slot.integer = static_cast<long long>(slot.number);
                return SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                                        &slot.integer, 0, nullptr);
            }
            if (dialect == Dialect::Sqlite)
                return SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0,
                                        &slot.number, 0, nullptr);
            // NUMBER with the scale the value needs: the driver converts without the session's decimal comma.
            return SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_NUMERIC, 38,
                                    scaleOf(slot.number), &slot.number, 0, nullptr);
        case Value::Type::DateTime:
            if (dialect != Dialect::Production)
                return bindText(value.toString());
            // The fraction field keeps the zero it was initialised with. That fits the declared
            // size of 19, the length of "yyyy-mm-dd hh:mm:ss", with 0 fractional digits.
            slot.timestamp.year = static_cast<SQLSMALLINT>(value.wallDate().year());
            slot.timestamp.month = static_cast<SQLUSMALLINT>(value.wallDate().month());
            slot.timestamp.day = static_cast<SQLUSMALLINT>(value.wallDate().day());
            slot.timestamp.hour = static_cast<SQLUSMALLINT>(value.wallTime().hour());
            slot.timestamp.minute = static_cast<SQLUSMALLINT>(value.wallTime().minute());
            slot.timestamp.second = static_cast<SQLUSMALLINT>(value.wallTime().second());
            return SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19, 0,
                                    &slot.timestamp, 0, nullptr);
        case Value::Type::Blob:
            // QByteArray shares its data on copying; the non-const data() call below detaches it,
            // so the driver gets a pointer to bytes that belong to this slot.
            slot.bytes = value.toBlob();
            slot.indicator = slot.bytes.size();
            return SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_LONGVARBINARY,
                                    std::max<SQLULEN>(1, static_cast<SQLULEN>(slot.bytes.size())), 0,
                                    slot.bytes.data(), slot.indicator, &slot.indicator);
    }
    // Reached when the type matches none of the cases; the error code then goes through the same
    // check in the constructor as a failed bind.
    return SQL_ERROR;
}

// A statement that returns no result set has a column count of 0 and gives an empty vector. ODBC
// numbers columns from 1, the vector from 0.
std::vector<ColumnReading> describeColumns(SQLHSTMT statement, Dbms dbms, const QString& text) {
    SQLSMALLINT count = 0;
    check(SQLNumResultCols(statement, &count), SQL_HANDLE_STMT, statement, dbms, text);
    std::vector<ColumnReading> columns;
    for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(count); ++i) {
        std::array<SQLWCHAR, 256> name{};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        check(SQLDescribeColW(statement, i, name.data(), static_cast<SQLSMALLINT>(name.size()), &nameLength, &type,
                              &size, &digits, &nullable),
              SQL_HANDLE_STMT, statement, dbms, text);
        ColumnReading reading;
        // The driver reports the full length of the name even when it had to cut it, so the length
        // is capped at 255 characters, the last place of the buffer being the terminator.
        reading.column.name = fromWide(name.data(), std::min<qsizetype>(nameLength, name.size() - 1));
        reading.column.fieldClass = classOfType(type);
        if (dbms == Dbms::Sqlite) {
            // The class follows the declared type, as on the native back-end; SQLite's
            // driver names the type of a column without a declared one "varchar".
            std::array<SQLWCHAR, 64> typeName{};
            SQLSMALLINT typeLength = 0;
            // Unlike SQLDescribeColW, this call takes and returns lengths in bytes, hence sizeof
            // here and the division by 2 below: 14 bytes are the 7 characters of "varchar". If it
            // fails, the class found from the SQL type stays.
            if (SQL_SUCCEEDED(SQLColAttributeW(statement, i, SQL_DESC_TYPE_NAME, typeName.data(),
                                               static_cast<SQLSMALLINT>(sizeof typeName), &typeLength, nullptr))) {
                const QString declared = fromWide(typeName.data(), std::min<qsizetype>(typeLength / 2, typeName.size() - 1));
                reading.classFromFirstValue = declared == u"varchar";
                if (!reading.classFromFirstValue)
                    reading.column.fieldClass = sqliteClassOfDeclared(declared.toLatin1().constData());
            }
        }
        columns.push_back(reading);
    }
    return columns;
}

// `column` counts from 0. Each cell is to be read once and from left to right, since ODBC does not
// oblige a driver to let SQLGetData go back to an earlier column.
Value CellReader::read(int column, ColumnReading& reading) {
    const auto number = static_cast<SQLUSMALLINT>(column + 1);
    SQLLEN indicator = 0;
    if (reading.classFromFirstValue)
        return readGuessed(column, reading);
    switch (reading.column.fieldClass) {
        case FieldClass::Float: {
            double value = 0;
            if (!SQL_SUCCEEDED(SQLGetData(statement_, number, SQL_C_DOUBLE, &value, 0, &indicator)))
                fail();
            // `value` starts at 0, so the indicator is what tells a NULL from a real 0.
            return indicator == SQL_NULL_DATA ? Value() : Value(value);
        }
        case FieldClass::DateTime: {
            SQL_TIMESTAMP_STRUCT stamp{};
            if (!SQL_SUCCEEDED(SQLGetData(statement_, number, SQL_C_TYPE_TIMESTAMP, &stamp, sizeof stamp, &indicator)))
                fail();
            if (indicator == SQL_NULL_DATA)
                return {};
            // Fractions of a second are dropped. A pure date converted to a timestamp has a time
            // of midnight.
            return Value(QDate(stamp.year, stamp.month, stamp.day), QTime(stamp.hour, stamp.minute, stamp.second));
        }
        case FieldClass::Blob:
            return readBytes(column);
        case FieldClass::String:
        case FieldClass::Memo:
            break;
    }
    bool isNull = false;
    QString text = readText(column, isNull);
    return isNull ? Value() : Value(std::move(text));
}

// SQLite's text of a value: a number or a date where the first value was one,
// as the native back-end reads a column without a declared type.
Value CellReader::readGuessed(int column, ColumnReading& reading) {
    bool isNull = false;
    QString text = readText(column, isNull);
    if (isNull) {
        // A NULL in the first row settles the class too, leaving the one describeColumns found. A
        // later "5" then comes back as a number only if that class is Float.
        reading.classKnown = true;
        return {};
    }
    double number = 0;
    const bool isNumber = isStrictNumber(text, number);
    const bool isDate = !isNumber && looksLikeSqliteDate(text);
    if (!reading.classKnown) {
        reading.column.fieldClass = isNumber ? FieldClass::Float : isDate ? FieldClass::DateTime : FieldClass::String;
        reading.classKnown = true;
    }
    // The class holds for the column, yet each value must still fit it: after a first "7" has made
    // the column Float, a later "n/a" is returned as text and not forced into a number.
    if (reading.column.fieldClass == FieldClass::Float && isNumber)
        return Value(number);
    if (reading.column.fieldClass == FieldClass::DateTime && isDate)
        return parseSqliteDate(text);
    return Value(std::move(text));
}

// Text arrives in pieces as long as the driver says there is more (01004);
// a memo of any length is read whole.
QString CellReader::readText(int column, bool& isNull) {
    // `isNull` is set for a NULL and otherwise left alone, so the caller has to start it at false.
    // An empty string is no NULL: it arrives with an indicator of 0.
    const auto number = static_cast<SQLUSMALLINT>(column + 1);
    QString text;
    for (;;) {
        SQLLEN indicator = 0;
        const auto capacity = static_cast<SQLLEN>(wide_.size() * sizeof(SQLWCHAR));
        const SQLRETURN code = SQLGetData(statement_, number, SQL_C_WCHAR, wide_.data(), capacity, &indicator);
        if (code == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(code))
            fail();
        if (indicator == SQL_NULL_DATA) {
            isNull = true;
            return {};
        }
        const bool whole = code == SQL_SUCCESS;
        // A piece that was cut fills the buffer except for its last place, which holds the
        // terminator. For the last piece the indicator gives the exact length in bytes.
        const qsizetype chars = whole ? indicator / 2 : static_cast<qsizetype>(wide_.size()) - 1;
        text += fromWide(wide_.data(), chars);
        if (whole)
            break;
        // The indicator counts what was left before this call. With 256 places and a text of 1000
        // characters, the first call yields 255, so 745 remain and the buffer grows to 746 to take
        // them in one go; it keeps that size for later cells. When the driver cannot tell the
        // total, the buffer stays as it is and the loop goes on piece by piece.
        const SQLLEN remaining = indicator == SQL_NO_TOTAL ? 0 : indicator / 2 - chars;
        if (remaining + 1 > static_cast<SQLLEN>(wide_.size()))
            wide_.resize(static_cast<std::size_t>(remaining + 1));
    }
    return text;
}

// Binary data has no terminator, so a cut piece fills the whole buffer, which is never enlarged
// here: 10000 bytes arrive as 4096, 4096 and 1808.
Value CellReader::readBytes(int column) {
    const auto number = static_cast<SQLUSMALLINT>(column + 1);
    QByteArray bytes;
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN code = SQLGetData(statement_, number, SQL_C_BINARY, bytes_.data(),
                                          static_cast<SQLLEN>(bytes_.size()), &indicator);
        if (code == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(code))
            fail();
        if (indicator == SQL_NULL_DATA)
            return {};
        const bool whole = code == SQL_SUCCESS;
        bytes.append(bytes_.data(), whole ? static_cast<qsizetype>(indicator) : static_cast<qsizetype>(bytes_.size()));
        if (whole)
            break;
    }
    return Value(bytes);
}

// The qualified name is needed because this member hides the namespace's function. Being noreturn,
// it lets callers go on after a failed check without a return of their own.
void CellReader::fail() { odbc::fail(SQL_HANDLE_STMT, statement_, dbms_, text_); }

}  // namespace zavro::db::odbc
