#pragma once

#include <QChar>
#include <QString>

namespace zavro::db {

// The user's number and date formatting, as the module's formatting settings
// hold them: Brazilian separators and the short date format "dd/mm/yyyy".
struct FormatSettings {
    QChar decimalSeparator = u',';
    QChar thousandSeparator = u'.';
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");
    QString timeFormat = QStringLiteral("HH:mm:ss");
};

const FormatSettings& formatSettings();
void setFormatSettings(const FormatSettings& settings);

}  // namespace zavro::db
