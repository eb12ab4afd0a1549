#pragma once

#include "format_settings.h"
#include "value.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace zavro::db {

// A number through a display format such as "##,###,##0.00": '0' a digit
// always shown, '#' a digit shown when significant, ',' anywhere before the
// point groups thousands, '.' the decimal point, text in quotes as written, and
// up to three sections "positive;negative;zero". Separators come from `settings`.
QString formatNumber(double number, const QString& format, const FormatSettings& settings = formatSettings());

// A number rounded to `places` decimal places, halves away from zero, as its
// decimal writing says (15 significant digits): 308.6419725 gives 308.642
// where its nearest binary value, a shade below, would give 308.6419.
double roundDecimal(double number, int places);

// A number as typed by the user: the decimal separator of `settings` (or '.'
// when the text has no such separator), thousand separators ignored.
std::optional<double> parseNumber(const QString& text, const FormatSettings& settings = formatSettings());

// A number typed with a decimal comma whatever the settings ("12,5"; "." is
// typed as "," in such edits): empty text is NULL; text that is no number is
// refused with the message the user sees for any such value.
Value commaDecimalValue(const QString& text);

// A date typed in the short date format (with or without the time).
std::optional<QDateTime> parseDate(const QString& text, const FormatSettings& settings = formatSettings());
QString formatDateTime(const QDateTime& value, const FormatSettings& settings = formatSettings());
// A wall-clock date and time (no zone) through a date pattern such as
// "dd/MM/yyyy", as QDateTime::toString writes it; an empty pattern writes it
// as formatDateTime does. Empty for an invalid date.
QString formatWallDateTime(const QDate& date, const QTime& time, const QString& pattern,
                           const FormatSettings& settings = formatSettings());

class Value;
// A value as a control shows it, through a field's display format.
QString displayText(const Value& value, const QString& displayFormat);

}  // namespace zavro::db
