#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <variant>

namespace zavro::db {

// One database value as the module sees it: every number is a double, every
// date a date-time, and empty text is NULL (as on the production database).
class Value {
public:
    enum class Type { Null, Number, Text, DateTime, Blob };

    Value() = default;
    Value(double number) : data_(number) {}
    Value(int number) : data_(static_cast<double>(number)) {}
    Value(long long number) : data_(static_cast<double>(number)) {}
    Value(const QString& text);
    Value(QString&& text);
    Value(const char* text) : Value(QString::fromUtf8(text)) {}
    Value(const QDateTime& dateTime);
    Value(const QDate& date, const QTime& time = QTime(0, 0));
    Value(const QByteArray& blob) : data_(blob) {}

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Conversions follow the production database's implicit rules: text that
    // reads as a number converts, anything else is 0 / empty / invalid.
    double toDouble(bool* ok = nullptr) const;
    QString toString() const;
    QDateTime toDateTime() const;
    // A date-time's wall-clock date and time, read without a time-zone look-up
    // (invalid for any other value).
    QDate wallDate() const;
    QTime wallTime() const;
    QByteArray toBlob() const;
    // A date-time's text as toString gives it, in Latin-1, for a statement's
    // parameter without the detour through a QString (empty for any other value).
    QByteArray dateBytes() const;

    bool operator==(const Value& other) const { return data_ == other.data_; }

private:
    // A date-time is kept as its wall-clock date and time: turning it into a
    // QDateTime (local time) costs a time-zone look-up, paid only when read.
    struct WallTime {
        QDate date;
        QTime time;
        bool operator==(const WallTime& other) const { return date == other.date && time == other.time; }
    };
    std::variant<std::monostate, double, QString, WallTime, QByteArray> data_;
};

// Text of a number as the database prints it: no trailing zeros, '.' decimal point.
QString numberText(double number);

}  // namespace zavro::db
