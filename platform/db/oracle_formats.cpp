/*
 * Translates date and number formats of the production dialect and reads and writes the date text
 * stored by SQLite. The overloads taking raw bytes do the work, and those taking a QString convert
 * to Latin-1 and call them. parseSqliteDate looks at the length but not at the characters, so the
 * text's shape has to be tested before it is called.
 */
#include "oracle_formats.h"

#include <cmath>

namespace zavro::db {

QString qtDateFormat(const QString& oracleFormat) {
    struct Mapping {
        const char* oracle;
        const char* qt;
    };
    // The first match wins, so a longer model must stand before its own prefix: with YY ahead of
    // YYYY, a four-digit year would become "yyyy" by two separate matches, and HH ahead of HH24
    // would leave "24" behind as literal text.
    static const Mapping mappings[] = {{"YYYY", "yyyy"}, {"HH24", "HH"}, {"HH12", "hh"}, {"YY", "yy"},
                                       {"MM", "MM"},     {"DD", "dd"},   {"HH", "hh"},   {"MI", "mm"},
                                       {"SS", "ss"}};
    QString result;
    const QString upper = oracleFormat.toUpper();
    for (qsizetype i = 0; i < upper.size();) {
        bool matched = false;
        for (const Mapping& mapping : mappings) {
            const QLatin1String oracle(mapping.oracle);
            if (QStringView(upper).mid(i).startsWith(oracle)) {
                result += QLatin1String(mapping.qt);
                i += oracle.size();
                matched = true;
                break;
            }
        }
        if (!matched) {
            const QChar c = oracleFormat[i];
            // Letters that belong to no model are quoted, or Qt would take them for format codes;
            // the original case is kept, as in 'T' between a date and a time.
            result += c.isLetter() ? QStringLiteral("'%1'").arg(c) : QString(c);
            ++i;
        }
    }
    return result;
}

QString sqliteDateText(const QDateTime& dateTime) {
    return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool looksLikeSqliteDate(const char* text, int length) {
    if (length != 19 && length != 10)
        return false;
    static const char pattern[] = "dddd-dd-dd dd:dd:dd";
    for (int i = 0; i < length; ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A digit must stand exactly where the pattern has a 'd', and every other place must match
        // literally. Ranges are not tested, so "2024-13-45" passes. A text of 10 characters is
        // compared with the date part alone.
        if ((pattern[i] == 'd') != digit || (pattern[i] != 'd' && text[i] != pattern[i]))
            return false;
    }
    return true;
}

bool hasDateSeparators(const char* text, int length) {
    if (length != 19 && length != 10)
        return false;
    return text[4] == '-' && text[7] == '-' && (length == 10 || (text[10] == ' ' && text[13] == ':' && text[16] == ':'));
}

bool looksLikeSqliteDate(const QString& text) {
    const QByteArray latin = text.toLatin1();
    return looksLikeSqliteDate(latin.constData(), static_cast<int>(latin.size()));
}

// Dates are read by the million: fixed positions, no format parsing.
Value parseSqliteDate(const char* text, int length) {
    // Characters are taken for digits without a check.
    const auto number = [&](int at, int digits) {
        int value = 0;
        for (int i = at; i < at + digits; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    if (length < 10)
        return {};
    // The last position read is 9, hence the minimum length of 10. Lengths from 10 to 18 give the
    // date at midnight.
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time = length >= 19 ? QTime(number(11, 2), number(14, 2), number(17, 2)) : QTime(0, 0);
    return Value(date, time);
}

Value parseSqliteDate(const QString& text) {
    const QByteArray latin = text.toLatin1();
    return parseSqliteDate(latin.constData(), static_cast<int>(latin.size()));
}

QString formatNumberModel(double number, const QString& model) {
    const qsizetype point = model.indexOf(u'.');
    // Only the model's length and the place of its point count. '990.00' means 2 decimals and a
    // width of 7: 5 becomes "5.00" padded with three spaces, and 12345.6 is too wide and becomes
    // seven '#'.
    const int decimals = point < 0 ? 0 : static_cast<int>(model.size() - point - 1);
    QString digits = QString::number(std::fabs(number), 'f', decimals);
    const qsizetype width = model.size() + 1;  // one place for the sign, as the database prints it
    if (digits.size() + 1 > width)
        return QString(width, u'#');
    const QString sign = number < 0 ? QStringLiteral("-") : QString();
    return (sign + digits).rightJustified(width, u' ');
}

}  // namespace zavro::db
