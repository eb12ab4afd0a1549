/*
 * Turns numbers, dates and database values into display text, and typed text back into values.
 * formatNumber cuts its format into sections, parses the one that fits the number's sign and lays
 * the digits out itself. Dates go first through a hand-written writer and fall back on Qt's when
 * it declines the pattern. displayText chooses between these by the value's type. Separators and
 * date formats come from one shared settings object unless the caller passes its own.
 */
#include "display_format.h"

#include "database_error.h"
#include "value.h"

#include <QStringList>

#include <cmath>

namespace zavro::db {

namespace {

// Built on first use, so it is ready even for calls made during static initialisation.
// setFormatSettings assigns into this same object, so references handed out earlier by
// formatSettings see the new values.
FormatSettings& settingsSlot() {
    static FormatSettings settings;
    return settings;
}

// One section in parsed form: "##,##0.0#" gives minimumIntegerDigits 1, minimumDecimals 1,
// maximumDecimals 2 and thousands set.
struct Section {
    QString prefix;
    QString suffix;
    int minimumIntegerDigits = 0;
    int minimumDecimals = 0;
    int maximumDecimals = 0;
    bool thousands = false;
    bool hasDigits = false;
};

// Splits on ';' outside quotes.
QStringList sections(const QString& format) {
    // Starts with one empty part, so the result is never empty and formatNumber can read parts[0]
    // unchecked.
    QStringList parts{QString()};
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            parts << QString();
            continue;
        }
        // Quotes are copied along with the text, because parseSection still needs them to tell
        // literal characters from placeholders.
        parts.last() += c;
    }
    return parts;
}

Section parseSection(const QString& text) {
    Section section;
    bool inDecimals = false;
    // Literal text goes to the prefix until the first placeholder or point, and to the suffix from
    // then on, even when more placeholders follow.
    bool seenDigit = false;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (seenDigit ? section.suffix : section.prefix) += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'0' || c == u'#') {
            seenDigit = section.hasDigits = true;
            if (inDecimals) {
                ++section.maximumDecimals;
                // A '0' also makes the '#' places before it compulsory: "0.#0" has a minimum of 2
                // decimals, "0.0#" a minimum of 1.
                if (c == u'0')
                    section.minimumDecimals = section.maximumDecimals;
            } else if (c == u'0') {
                ++section.minimumIntegerDigits;
            }
        } else if (c == u'.') {
            inDecimals = seenDigit = section.hasDigits = true;
        } else if (c == u',') {
            section.thousands = true;
        } else {
            (seenDigit ? section.suffix : section.prefix) += c;
        }
    }
    return section;
}

QString groupThousands(const QString& digits, QChar separator) {
    QString grouped;
    const qsizetype count = digits.size();
    for (qsizetype i = 0; i < count; ++i) {
        // count - i is the number of digits still to write, so "1234567" gets separators before i
        // = 1 and i = 4. The input must be digits only; a sign would be counted as one.
        if (i > 0 && (count - i) % 3 == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

// Appends the date and time through `pattern` when the pattern holds only
// two-digit days, months, hours, minutes and seconds, four-digit years and
// plain separators, as Qt would write them; false (and `text` as it may
// stand) for any other pattern, or a year Qt writes otherwise. This runs for
// every date exported, and Qt's pattern reader takes twice as long.
bool appendPlainDate(QString& text, const QDate& date, const QTime& time, QStringView pattern) {
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);  // one calendar reckoning for the three
    if (!date.isValid() || !time.isValid() || year < 1 || year > 9999)
        return false;
    for (qsizetype at = 0; at < pattern.size();) {
        const char16_t c = pattern[at].unicode();
        qsizetype run = 1;
        while (at + run < pattern.size() && pattern[at + run] == c)
            ++run;
        int number = -1;
        int digits = 2;
        switch (c) {
            case u'd': number = day; break;
            case u'M': number = month; break;
            case u'y':
                number = year;
                digits = 4;
                break;
            case u'H': number = time.hour(); break;
            case u'm': number = time.minute(); break;
            case u's': number = time.second(); break;
            case u'/': case u'-': case u'.': case u':': case u',': case u' ':
                text.append(pattern.mid(at, run));
                at += run;
                continue;
            default:
                return false;
        }
        // Other run lengths, such as "d" or "yy", have their own meaning in Qt, so the whole
        // pattern is left to it.
        if (run != digits)
            return false;
        // Four places are enough because the year was limited to 9999 above. Filling from the
        // right pads with zeros: month 7 becomes "07".
        char written[4];
        for (int i = digits - 1; i >= 0; --i, number /= 10)
            written[i] = static_cast<char>('0' + number % 10);
        text.append(QLatin1StringView(written, digits));
        at += run;
    }
    return true;
}

// Midnight stands for "no time given", so a value at exactly 00:00 is shown as a date alone.
bool hasTime(const QTime& time) { return time != QTime(0, 0); }

QString shortDatePattern(bool withTime, const FormatSettings& settings) {
    return withTime ? settings.shortDateFormat + u' ' + settings.timeFormat : settings.shortDateFormat;
}

// The short date format's writing, by hand where the formats allow it.
std::optional<QString> plainShortDate(const QDate& date, const QTime& time, const FormatSettings& settings) {
    QString text;
    if (!appendPlainDate(text, date, time, settings.shortDateFormat))
        return std::nullopt;
    if (hasTime(time)) {
        text += u' ';
        if (!appendPlainDate(text, date, time, settings.timeFormat))
            return std::nullopt;
    }
    return text;
}

}  // namespace

const FormatSettings& formatSettings() { return settingsSlot(); }
void setFormatSettings(const FormatSettings& settings) { settingsSlot() = settings; }

QString formatNumber(double number, const QString& format, const FormatSettings& settings) {
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as 0.3. Very large or small
    // numbers come out with an exponent.
    if (format.isEmpty())
        return QString::number(number, 'g', 15).replace(u'.', settings.decimalSeparator);
    const QStringList parts = sections(format);
    Section section = parseSection(parts[0]);
    bool negativeSection = false;
    const double magnitude = std::fabs(number);
    // An empty negative section falls back on the first one, with a minus sign. A filled one
    // carries its own sign: "0.00;(0.00)" writes -5 as (5.00).
    if (number < 0 && parts.size() > 1 && !parts[1].isEmpty()) {
        section = parseSection(parts[1]);
        negativeSection = true;
    }
    // Rounding comes before the zero test, so -0.001 through "0.00" counts as zero and shows no
    // minus. The digits are then written again, as the zero section may have another number of
    // decimals.
    QString digits = QString::number(magnitude, 'f', section.maximumDecimals);
    if (number == 0 || digits.toDouble() == 0) {
        if (parts.size() > 2 && !parts[2].isEmpty()) {
            section = parseSection(parts[2]);
            negativeSection = true;  // the zero section carries its own sign, none
        }
        digits = QString::number(0.0, 'f', section.maximumDecimals);
    }
    if (!section.hasDigits)
        return section.prefix + section.suffix;
    QString integer = digits.section(u'.', 0, 0);
    QString decimals = digits.section(u'.', 1);
    // Drops only the optional zeros: 1.5 through "0.0##" starts as "500" and stops at "5".
    while (decimals.size() > section.minimumDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);
    if (integer == u"0" && section.minimumIntegerDigits == 0)
        integer.clear();
    // Padding precedes grouping, so the added zeros are grouped too. Longer numbers are not cut.
    integer = integer.rightJustified(section.minimumIntegerDigits, u'0');
    if (section.thousands)
        integer = groupThousands(integer, settings.thousandSeparator);
    QString text = integer;
    if (!decimals.isEmpty())
        text += settings.decimalSeparator + decimals;
    const bool showSign = number < 0 && !negativeSection && digits.toDouble() != 0;
    return (showSign ? QStringLiteral("-") : QString()) + section.prefix + text + section.suffix;
}

std::optional<double> parseNumber(const QString& text, const FormatSettings& settings) {
    QString cleaned = text.trimmed();
    if (cleaned.isEmpty())
        return std::nullopt;
    if (cleaned.contains(settings.decimalSeparator)) {
        // Thousand separators must go first: where they are '.', removing them after the next step
        // would also take out the new decimal point.
        cleaned.remove(settings.thousandSeparator);
        cleaned.replace(settings.decimalSeparator, u'.');
    }
    bool ok = false;
    const double number = cleaned.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

Value commaDecimalValue(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    bool ok = false;
    const double number = QString(trimmed).replace(u',', u'.').toDouble(&ok);
    // Looks for '.' in the text as typed, since the converted copy has one whenever a comma was
    // entered. "12,5" gives 12.5, while "12.5" is refused.
    if (!ok || trimmed.contains(u'.'))
        throw DatabaseError(DatabaseError::Category::Parameter,
                            QStringLiteral("'%1' não é um valor numérico válido").arg(text));
    return number;
}

std::optional<QDateTime> parseDate(const QString& text, const FormatSettings& settings) {
    const QString trimmed = text.trimmed();
    // The longer pattern goes first; text without a time fails it and is then read as a date at
    // midnight.
    QDateTime withTime = QDateTime::fromString(trimmed, settings.shortDateFormat + u' ' + settings.timeFormat);
    if (withTime.isValid())
        return withTime;
    const QDate date = QDate::fromString(trimmed, settings.shortDateFormat);
    if (date.isValid())
        return QDateTime(date, QTime(0, 0));
    return std::nullopt;
}

QString formatDateTime(const QDateTime& value, const FormatSettings& settings) {
    if (!value.isValid())
        return {};
    if (std::optional<QString> text = plainShortDate(value.date(), value.time(), settings))
        return *text;
    return value.toString(shortDatePattern(hasTime(value.time()), settings));
}

QString formatWallDateTime(const QDate& date, const QTime& time, const QString& pattern,
                           const FormatSettings& settings) {
    if (!date.isValid())
        return {};
    // An empty pattern has to be caught here, because appendPlainDate would accept it and write
    // nothing.
    if (pattern.isEmpty()) {
        if (std::optional<QString> text = plainShortDate(date, time, settings))
            return *text;
    } else if (QString text; appendPlainDate(text, date, time, pattern)) {
        return text;
    }
    // UTC has no daylight-saving jumps, so a wall-clock time that a local zone skips is written
    // unchanged.
    const QDateTime at(date, time, Qt::UTC);
    return at.toString(pattern.isEmpty() ? shortDatePattern(hasTime(time), settings) : pattern);
}

QString displayText(const Value& value, const QString& displayFormat) {
    switch (value.type()) {
        case Value::Type::Null:
            return {};
        case Value::Type::Number:
            return formatNumber(value.toDouble(), displayFormat);
        case Value::Type::DateTime:
            return displayFormat.isEmpty() ? formatDateTime(value.toDateTime()) : value.toDateTime().toString(displayFormat);
        default:
            return value.toString();
    }
}

double roundDecimal(double number, int places) {
    if (!std::isfinite(number) || number == 0)
        return number;
    // d.dddddddddddddde±x: the 15 digits the number is written with.
    const QString written = QString::number(std::fabs(number), 'e', 14);
    const QString digits = written.left(1) + written.mid(2, 14);
    const int exponent = written.mid(written.indexOf(QLatin1Char('e')) + 1).toInt();
    // The count of leading digits that survive. 308.6419725 to 6 places has exponent 2, so kept is
    // 9: "308641972" is followed by '5' and becomes 308641973, giving 308.641973.
    const int kept = exponent + 1 + places;
    // The places asked for reach beyond the 15 digits, so nothing is left to round; this also
    // keeps digits.at(kept) in range.
    if (kept >= digits.size())
        return number;
    // With kept at 0 the first digit alone decides: 0.6 to 0 places gives 1. Below 0 the number is
    // too small to round up and gives 0.
    long long whole = kept > 0 ? digits.left(kept).toLongLong() : 0;
    if (kept >= 0 && digits.at(kept) >= QLatin1Char('5'))
        ++whole;
    const double rounded = static_cast<double>(whole) / std::pow(10.0, places);
    return number < 0 ? -rounded : rounded;
}

}  // namespace zavro::db
