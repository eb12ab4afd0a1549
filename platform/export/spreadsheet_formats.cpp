#include "spreadsheet_formats.h"

#include <db/format_settings.h>

#include <QLocale>

#include <cmath>

namespace zavro::exporting {

QString spreadsheetNumberFormat(const QString& displayFormat) {
    if (displayFormat.isEmpty())
        return QStringLiteral("General");
    // The display formats' digits, separators, sections and quoted text mean
    // the same to a spreadsheet; a bare text outside quotes would not.
    QString code;
    bool quoted = false;
    for (const QChar c : displayFormat) {
        if (c == u'"' || c == u'\'') {
            quoted = !quoted;
            code += u'"';
            continue;
        }
        if (!quoted && !QStringLiteral("0#,.;%-+() Ee").contains(c)) {
            code += u'\\';
        }
        code += c;
    }
    return code;
}

QString spreadsheetDateFormat(const QString& displayFormat, bool withTime) {
    const db::FormatSettings& settings = db::formatSettings();
    QString format = displayFormat;
    if (format.isEmpty())
        format = withTime ? settings.shortDateFormat + u' ' + settings.timeFormat : settings.shortDateFormat;
    // Qt writes months with M and minutes with m; a spreadsheet writes both
    // with m and tells minutes by the hours or seconds beside them.
    QString code;
    for (const QChar c : format) {
        if (c == u'M')
            code += u'm';
        else if (c == u'H')
            code += u'h';
        else
            code += c;
    }
    return code;
}

QString dateText(const db::Value& value, const QString& displayFormat) {
    const QDate date = value.wallDate();
    const QTime time = value.wallTime();
    if (!date.isValid())
        return {};
    // As a time without a zone: the wall-clock date and time as stored.
    const QDateTime at(date, time, Qt::UTC);
    if (!displayFormat.isEmpty())
        return at.toString(displayFormat);
    const db::FormatSettings& settings = db::formatSettings();
    return time == QTime(0, 0) ? date.toString(settings.shortDateFormat)
                               : at.toString(settings.shortDateFormat + u' ' + settings.timeFormat);
}

QString csvNumber(double number) {
    if (!std::isfinite(number))
        return {};
    // The shortest text that reads back as the same number: a stored 2800.5 stays 2800.5.
    QString text = QString::number(number, 'g', QLocale::FloatingPointShortest);
    if (text.contains(u'e'))
        text = QString::number(number, 'f', QLocale::FloatingPointShortest);
    text.replace(u'.', db::formatSettings().decimalSeparator);
    return text;
}

}  // namespace zavro::exporting
