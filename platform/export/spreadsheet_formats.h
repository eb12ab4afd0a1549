#pragma once

#include <db/value.h>

#include <QString>

namespace zavro::exporting {

// A number display format in the spreadsheet's own format code ("#,##0.00"
// reads the same; quoted text stays quoted); empty gives "General".
QString spreadsheetNumberFormat(const QString& displayFormat);
// A date display format ("dd/MM/yyyy HH:mm") as a spreadsheet's ("dd/mm/yyyy
// hh:mm"); empty gives the short date format, with the time when `withTime`.
QString spreadsheetDateFormat(const QString& displayFormat, bool withTime);
// A date-time as it shows through a display format (the short date format,
// with the time when it has one, when empty), read without a time-zone look-up.
QString dateText(const db::Value& value, const QString& displayFormat);
// A number as a CSV cell: the shortest text that reads back as the same
// number, a decimal comma, no thousand separators, no exponent.
QString csvNumber(double number);

}  // namespace zavro::exporting
