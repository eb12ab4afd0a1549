// The production dialect's functions and pseudo-columns that SQLite lacks, as
// user functions on every SQLite connection.
#include "database_error.h"
#include "oracle_formats.h"
#include "sqlite_backend.h"

#include <QDateTime>

#include <sqlite3.h>

#include <cmath>
#include <memory>

namespace zavro::db {

namespace {

QString textArg(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? QString::fromUtf8(text, sqlite3_value_bytes(value)) : QString();
}

void resultText(sqlite3_context* context, const QString& text) {
    if (text.isEmpty()) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(context, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context* context, const QString& message) {
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(context, utf8.constData(), static_cast<int>(utf8.size()));
}

bool isNumeric(sqlite3_value* value) {
    const int type = sqlite3_value_numeric_type(value);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

void sysdate(sqlite3_context* context, int, sqlite3_value**) {
    resultText(context, sqliteDateText(QDateTime::currentDateTime()));
}

void user(sqlite3_context* context, int, sqlite3_value**) {
    resultText(context, *static_cast<QString*>(sqlite3_user_data(context)));
}

// A number as the session prints it without a format: a decimal comma, no
// trailing zeros and no zero before the comma (5.101 reads "5,101", 0.5 ",5").
QString sessionNumberText(sqlite3_value* value) {
    if (sqlite3_value_type(value) == SQLITE_INTEGER)
        return QString::number(sqlite3_value_int64(value));
    QString text = QString::number(sqlite3_value_double(value), 'g', 15).replace(u'.', u',');
    if (text.startsWith(QStringLiteral("0,")) || text.startsWith(QStringLiteral("-0,")))
        text.remove(text.indexOf(u'0'), 1);
    return text;
}

void concat(sqlite3_context* context, int count, sqlite3_value** values) {
    QString text;
    for (int i = 0; i < count; ++i) {
        const int type = sqlite3_value_type(values[i]);
        text += type == SQLITE_FLOAT || type == SQLITE_INTEGER ? sessionNumberText(values[i]) : textArg(values[i]);
    }
    resultText(context, text);
}

void truncate(sqlite3_context* context, int count, sqlite3_value** values) {
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    if (sqlite3_value_type(values[0]) == SQLITE_TEXT && looksLikeSqliteDate(textArg(values[0]))) {
        resultText(context, textArg(values[0]).left(10) + QStringLiteral(" 00:00:00"));
        return;
    }
    const double number = sqlite3_value_double(values[0]);
    const int places = count > 1 ? sqlite3_value_int(values[1]) : 0;
    const double scale = std::pow(10.0, places);
    sqlite3_result_double(context, std::trunc(number * scale) / scale);
}

// TO_NUMBER(text): the number the text holds (blanks around it allowed, a
// decimal point); text that holds none is an error, as on the production database.
void toNumber(sqlite3_context* context, int, sqlite3_value** values) {
    sqlite3_value* value = values[0];
    if (sqlite3_value_type(value) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    if (isNumeric(value)) {
        sqlite3_result_double(context, sqlite3_value_double(value));
        return;
    }
    bool ok = false;
    const double number = textArg(value).trimmed().toDouble(&ok);
    if (!ok) {
        sqlite3_result_error(context, "invalid number", -1);
        return;
    }
    sqlite3_result_double(context, number);
}

void toChar(sqlite3_context* context, int count, sqlite3_value** values) {
    sqlite3_value* value = values[0];
    if (sqlite3_value_type(value) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QString format = count > 1 ? textArg(values[1]) : QString();
    if (sqlite3_value_type(value) == SQLITE_TEXT && looksLikeSqliteDate(textArg(value))) {
        const QDateTime dateTime = parseSqliteDate(textArg(value)).toDateTime();
        resultText(context, format.isEmpty() ? dateTime.toString(QStringLiteral("dd/MM/yy"))
                                             : dateTime.toString(qtDateFormat(format)));
        return;
    }
    if (isNumeric(value)) {
        const double number = sqlite3_value_double(value);
        // Without a format the session prints a decimal comma (5.101 reads "5,101").
        resultText(context, format.isEmpty() ? sessionNumberText(value) : formatNumberModel(number, format));
        return;
    }
    resultText(context, textArg(value));
}

QDateTime parseWithFormat(const QString& text, const QString& format) {
    const QDateTime parsed = QDateTime::fromString(text, format);
    return parsed.isValid() ? parsed : QDateTime(QDate::fromString(text, format), QTime(0, 0));
}

QString sameSeparators(QString text) {
    for (QChar& c : text) {
        if (QStringView(u"/-.,;:").contains(c))
            c = u'-';
    }
    return text;
}

void toDate(sqlite3_context* context, int count, sqlite3_value** values) {
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QString text = textArg(values[0]).trimmed();
    QDateTime parsed;
    if (count > 1) {
        const QString format = qtDateFormat(textArg(values[1]));
        parsed = parseWithFormat(text, format);
        // As in the production database, any punctuation separates the parts ('15/03/2024' reads as 'DD-MM-YYYY').
        if (!parsed.isValid())
            parsed = parseWithFormat(sameSeparators(text), sameSeparators(format));
    } else {
        parsed = parseSqliteDate(text).toDateTime();
    }
    if (!parsed.isValid()) {
        resultError(context, QStringLiteral("ORA-01858: a non-numeric character was found where a numeric was expected (\"%1\")").arg(text));
        return;
    }
    resultText(context, sqliteDateText(parsed));
}

void pad(sqlite3_context* context, int count, sqlite3_value** values, bool left) {
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QString text = textArg(values[0]);
    const int width = sqlite3_value_int(values[1]);
    const QString filler = count > 2 ? textArg(values[2]) : QStringLiteral(" ");
    if (width <= 0 || filler.isEmpty()) {
        sqlite3_result_null(context);
        return;
    }
    if (text.size() >= width) {
        resultText(context, text.left(width));
        return;
    }
    QString padding;
    while (padding.size() < width - text.size())
        padding += filler;
    padding.truncate(width - text.size());
    resultText(context, left ? padding + text : text + padding);
}

void rpad(sqlite3_context* context, int count, sqlite3_value** values) { pad(context, count, values, false); }
void lpad(sqlite3_context* context, int count, sqlite3_value** values) { pad(context, count, values, true); }

// Case changes that know accented letters (SQLite's own only know ASCII).
void changeCase(sqlite3_context* context, sqlite3_value** values, bool upper) {
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QString text = textArg(values[0]);
    resultText(context, upper ? text.toUpper() : text.toLower());
}
void toUpper(sqlite3_context* context, int, sqlite3_value** values) { changeCase(context, values, true); }
void toLower(sqlite3_context* context, int, sqlite3_value** values) { changeCase(context, values, false); }

// Sequences live in the table ZV_SEQUENCES, one row per sequence.
void nextValue(sqlite3_context* context, int, sqlite3_value** values, bool advance) {
    sqlite3* db = sqlite3_context_db_handle(context);
    const QByteArray name = textArg(values[0]).toUpper().toUtf8();
    const char* sql = advance
        ? "UPDATE ZV_SEQUENCES SET LAST_VALUE = LAST_VALUE + INCREMENT_BY WHERE NAME = ?1 RETURNING LAST_VALUE"
        : "SELECT LAST_VALUE FROM ZV_SEQUENCES WHERE NAME = ?1";
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        resultError(context, QStringLiteral("sequence %1 does not exist").arg(QString::fromUtf8(name)));
        return;
    }
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
    sqlite3_bind_text(raw, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(raw) != SQLITE_ROW) {
        resultError(context, QStringLiteral("sequence %1 does not exist").arg(QString::fromUtf8(name)));
        return;
    }
    const sqlite3_int64 value = sqlite3_column_int64(raw, 0);
    while (sqlite3_step(raw) == SQLITE_ROW) {
    }
    sqlite3_result_int64(context, value);
}
void nextval(sqlite3_context* context, int count, sqlite3_value** values) { nextValue(context, count, values, true); }
void currval(sqlite3_context* context, int count, sqlite3_value** values) { nextValue(context, count, values, false); }

void deleteUserName(void* data) { std::unique_ptr<QString> owned(static_cast<QString*>(data)); }

Value valueOf(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return Value(sqlite3_value_double(value));
        case SQLITE_TEXT: {
            const QString text = textArg(value);
            return looksLikeSqliteDate(text) ? parseSqliteDate(text) : Value(text);
        }
        case SQLITE_BLOB:
            return Value(QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)));
        default:
            return {};
    }
}

void resultValue(sqlite3_context* context, const Value& value) {
    switch (value.type()) {
        case Value::Type::Null:
            sqlite3_result_null(context);
            break;
        case Value::Type::Number:
            sqlite3_result_double(context, value.toDouble());
            break;
        case Value::Type::Blob: {
            const QByteArray blob = value.toBlob();
            sqlite3_result_blob(context, blob.constData(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            resultText(context, value.toString());
    }
}

void callNative(sqlite3_context* context, int count, sqlite3_value** values) {
    const auto& function = *static_cast<NativeFunction*>(sqlite3_user_data(context));
    std::vector<Value> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(valueOf(values[i]));
    try {
        resultValue(context, function(arguments));
    } catch (const DatabaseError& error) {
        resultError(context, error.message());
    }
}

void deleteNative(void* data) { std::unique_ptr<NativeFunction> owned(static_cast<NativeFunction*>(data)); }

}  // namespace

void registerNativeFunction(sqlite3* db, const QString& name, int arguments, NativeFunction function) {
    const QByteArray utf8 = name.toUpper().toUtf8();
    sqlite3_create_function_v2(db, utf8.constData(), arguments, SQLITE_UTF8,
                               std::make_unique<NativeFunction>(std::move(function)).release(), callNative, nullptr,
                               nullptr, deleteNative);
}

void registerOracleFunctions(sqlite3* db, const QString& userName) {
    struct Function {
        const char* name;
        int arguments;
        void (*call)(sqlite3_context*, int, sqlite3_value**);
        bool deterministic;
    };
    static const Function functions[] = {
        {"ZV_SYSDATE", 0, sysdate, false}, {"ZV_CONCAT", -1, concat, true},
        {"ZV_TRUNC", 1, truncate, true},   {"ZV_TRUNC", 2, truncate, true},
        {"TO_CHAR", 1, toChar, true},      {"TO_CHAR", 2, toChar, true},
        {"TO_DATE", 1, toDate, true},      {"TO_DATE", 2, toDate, true},
        {"TO_NUMBER", 1, toNumber, true},
        {"RPAD", 2, rpad, true},           {"RPAD", 3, rpad, true},
        {"LPAD", 2, lpad, true},           {"LPAD", 3, lpad, true},
        {"UPPER", 1, toUpper, true},       {"LOWER", 1, toLower, true},
        {"ZV_NEXTVAL", 1, nextval, false}, {"ZV_CURRVAL", 1, currval, false},
    };
    for (const Function& function : functions) {
        const int flags = SQLITE_UTF8 | (function.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, function.name, function.arguments, flags, nullptr, function.call,
                                   nullptr, nullptr, nullptr);
    }
    sqlite3_create_function_v2(db, "ZV_USER", 0, SQLITE_UTF8, std::make_unique<QString>(userName.toUpper()).release(), user, nullptr,
                               nullptr, deleteUserName);
}

}  // namespace zavro::db
