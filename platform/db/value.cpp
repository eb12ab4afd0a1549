#include "value.h"

#include <cmath>
#include <cstdio>

namespace zavro::db {

Value::Value(const QString& text) {
    if (!text.isEmpty())
        data_ = text;
}

Value::Value(QString&& text) {
    if (!text.isEmpty())
        data_ = std::move(text);
}

Value::Value(const QDateTime& dateTime) {
    if (dateTime.isValid())
        data_ = WallTime{dateTime.date(), dateTime.time()};
}

Value::Value(const QDate& date, const QTime& time) {
    if (date.isValid())
        data_ = WallTime{date, time.isValid() ? time : QTime(0, 0)};
}

double Value::toDouble(bool* ok) const {
    if (ok)
        *ok = true;
    switch (type()) {
        case Type::Number:
            return std::get<double>(data_);
        case Type::Text: {
            bool converted = false;
            const double number = std::get<QString>(data_).trimmed().toDouble(&converted);
            if (ok)
                *ok = converted;
            return converted ? number : 0.0;
        }
        default:
            if (ok)
                *ok = false;
            return 0.0;
    }
}

QString numberText(double number) {
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15)
        return QString::number(static_cast<long long>(number));
    return QString::number(number, 'g', 15);
}

namespace {

// yyyy-MM-dd HH:mm:ss, written by hand: this runs for every date bound to a
// statement. A year of other than four digits goes through printf, cut as
// it always was.
constexpr int kDateLength = 19;
void writeDate(const QDate& date, const QTime& time, char (&text)[kDateLength + 1]) {
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (year < 0 || year > 9999) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, time.hour(),
                      time.minute(), time.second());
        return;
    }
    const auto put = [&text](int at, int number, int digits) {
        for (int i = digits - 1; i >= 0; --i, number /= 10)
            text[at + i] = static_cast<char>('0' + number % 10);
    };
    put(0, year, 4);
    text[4] = '-';
    put(5, month, 2);
    text[7] = '-';
    put(8, day, 2);
    text[10] = ' ';
    put(11, time.hour(), 2);
    text[13] = ':';
    put(14, time.minute(), 2);
    text[16] = ':';
    put(17, time.second(), 2);
    text[kDateLength] = '\0';
}

}  // namespace

QString Value::toString() const {
    switch (type()) {
        case Type::Null:
            return {};
        case Type::Number:
            return numberText(std::get<double>(data_));
        case Type::Text:
            return std::get<QString>(data_);
        case Type::DateTime: {
            const WallTime& wall = std::get<WallTime>(data_);
            char text[kDateLength + 1];
            writeDate(wall.date, wall.time, text);
            return QString::fromLatin1(text, kDateLength);
        }
        case Type::Blob:
            return QString::fromUtf8(std::get<QByteArray>(data_));
    }
    return {};
}

QByteArray Value::dateBytes() const {
    if (type() != Type::DateTime)
        return {};
    const WallTime& wall = std::get<WallTime>(data_);
    char text[kDateLength + 1];
    writeDate(wall.date, wall.time, text);
    return QByteArray(text, kDateLength);
}

QDate Value::wallDate() const { return type() == Type::DateTime ? std::get<WallTime>(data_).date : QDate(); }

QTime Value::wallTime() const { return type() == Type::DateTime ? std::get<WallTime>(data_).time : QTime(); }

QDateTime Value::toDateTime() const {
    switch (type()) {
        case Type::DateTime: {
            const WallTime& wall = std::get<WallTime>(data_);
            return QDateTime(wall.date, wall.time);
        }
        case Type::Text: {
            const QString& text = std::get<QString>(data_);
            for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd",
                                       "yyyy-MM-dd HH:mm:ss.zzz"}) {
                const QDateTime parsed = QDateTime::fromString(text, QString::fromLatin1(format));
                if (parsed.isValid())
                    return parsed;
            }
            return {};
        }
        default:
            return {};
    }
}

QByteArray Value::toBlob() const {
    if (type() == Type::Blob)
        return std::get<QByteArray>(data_);
    return toString().toUtf8();
}

}  // namespace zavro::db
