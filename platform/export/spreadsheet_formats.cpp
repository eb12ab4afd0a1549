#include "spreadsheet_formats.h"

#include <db/display_format.h>
#include <db/format_settings.h>

#include <QLocale>

#include <charconv>
#include <cmath>

namespace zavro::exporting {

namespace {

// One section of a number format. A display format groups thousands when a
// comma stands anywhere in its whole part (",0.00"); a spreadsheet only when
// the comma stands between digits ("#,##0.00"). A bare "%" is text to the
// display format, and would multiply by 100 in a spreadsheet; so is an "e"
// that is no exponent ("E+" or "E-").
QString sectionCode(const QString& section) {
    QString code;
    QChar quote;  // the quote that opened the text being copied, or none
    bool inFraction = false;
    bool grouped = false;
    int wholeStart = -1;  // where the whole part's digits begin in `code`
    int wholeEnd = -1;
    int wholeZeros = 0;
    for (qsizetype at = 0; at < section.size(); ++at) {
        const QChar c = section[at];
        if (!quote.isNull()) {
            if (c == quote) {
                quote = QChar();
                code += u'"';
            } else {
                // A double quote in single-quoted text: close the text, the quote escaped, open it again.
                code += c == u'"' ? QStringLiteral("\"\\\"\"") : QString(c);
            }
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            code += u'"';
            continue;
        }
        const bool exponent = (c == u'E' || c == u'e') && at + 1 < section.size() &&
                              (section[at + 1] == u'+' || section[at + 1] == u'-');
        if (c == u'.' || exponent)
            inFraction = true;
        if (!inFraction && (c == u'#' || c == u'0' || c == u',')) {
            if (wholeStart < 0)
                wholeStart = static_cast<int>(code.size());
            grouped = grouped || c == u',';
            wholeZeros += c == u'0' ? 1 : 0;
            code += c;
            wholeEnd = static_cast<int>(code.size());
            continue;
        }
        if (!exponent && !QStringLiteral("0#.-+() ").contains(c))
            code += u'\\';
        code += c;
    }
    if (!quote.isNull())
        code += u'"';
    if (grouped) {
        const QString whole = wholeZeros <= 1 ? (wholeZeros == 1 ? QStringLiteral("#,##0") : QStringLiteral("#,###"))
                              : wholeZeros < 4 ? QStringLiteral("#,") + QString(3 - wholeZeros, u'#') + QString(wholeZeros, u'0')
                                               : QStringLiteral("0,") + QString(wholeZeros - 1, u'0');
        code.replace(wholeStart, wholeEnd - wholeStart, whole);
    }
    return code;
}

}  // namespace

QString spreadsheetNumberFormat(const QString& displayFormat) {
    if (displayFormat.isEmpty())
        return QStringLiteral("General");
    // Digits, separators, sections and quoted text mean the same to a
    // spreadsheet; a bare text outside quotes is escaped.
    QStringList sections;
    QString section;
    QChar quote;
    for (const QChar c : displayFormat) {
        if (quote.isNull() && (c == u'"' || c == u'\''))
            quote = c;
        else if (c == quote)
            quote = QChar();
        if (c == u';' && quote.isNull()) {
            sections << sectionCode(section);
            section.clear();
        } else {
            section += c;
        }
    }
    sections << sectionCode(section);
    // An empty section for negatives or zero takes the first one's, as the
    // display format does (negatives with their sign); a spreadsheet would hide them.
    for (qsizetype i = 1; i < sections.size() && i < 3; ++i)
        if (sections[i].isEmpty())
            sections[i] = i == 1 ? u'-' + sections[0] : sections[0];
    return sections.join(u';');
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
    return db::formatWallDateTime(value.wallDate(), value.wallTime(), displayFormat);
}

QString csvNumber(double number) {
    if (!std::isfinite(number))
        return {};
    // The shortest text that reads back as the same number, without an
    // exponent: a stored 2800.5 stays 2800.5. The library writes it quicker
    // than Qt, and alike below 1e15 (above, Qt writes zeros for the digits
    // past the 17th); a zero is written without a sign.
    QString text;
    char written[64];
    if (const auto [end, error] = std::to_chars(written, written + sizeof written, number == 0 ? 0.0 : number,
                                                std::chars_format::fixed);
        error == std::errc() && std::fabs(number) < 1e15)
        text = QString::fromLatin1(written, end - written);
    else
        text = QString::number(number, 'f', QLocale::FloatingPointShortest);
    text.replace(u'.', db::formatSettings().decimalSeparator);
    return text;
}

}  // namespace zavro::exporting
