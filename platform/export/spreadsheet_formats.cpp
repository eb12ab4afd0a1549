#include "spreadsheet_formats.h"

#include <db/format_settings.h>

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

QString csvNumber(double number) {
    if (!std::isfinite(number))
        return {};
    QString text = QString::number(number, 'g', 15);
    if (text.contains(u'e')) {
        text = QString::number(number, 'f', 15);
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    text.replace(u'.', db::formatSettings().decimalSeparator);
    return text;
}

}  // namespace zavro::exporting
