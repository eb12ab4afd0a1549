#pragma once

#include <QString>

namespace zavro::exporting {

// A number display format in the spreadsheet's own format code ("#,##0.00"
// reads the same; quoted text stays quoted); empty gives "General".
QString spreadsheetNumberFormat(const QString& displayFormat);
// A date display format ("dd/MM/yyyy HH:mm") as a spreadsheet's ("dd/mm/yyyy
// hh:mm"); empty gives the short date format, with the time when `withTime`.
QString spreadsheetDateFormat(const QString& displayFormat, bool withTime);
// A number as a CSV cell: every significant digit, a decimal comma, no
// thousand separators.
QString csvNumber(double number);

}  // namespace zavro::exporting
