#pragma once

#include "value.h"

#include <QDateTime>
#include <QString>

namespace zavro::db {

// Date format models of the production dialect (DD/MM/YYYY HH24:MI:SS) in Qt's notation.
QString qtDateFormat(const QString& oracleFormat);

// Storage text of a date-time on SQLite (and PostgreSQL's text form of a
// timestamp), and its reading back.
QString sqliteDateText(const QDateTime& dateTime);
Value parseSqliteDate(const QString& text);
// The same from the database's own bytes (no text is built on the way).
Value parseSqliteDate(const char* text, int length);
bool looksLikeSqliteDate(const char* text, int length);
// The quick test for the values of a column declared as a date, read once per
// row: the shape by length and separators only.
bool hasDateSeparators(const char* text, int length);
bool looksLikeSqliteDate(const QString& text);

// TO_CHAR of a number with a model such as '99999999' or '990.00'.
QString formatNumberModel(double number, const QString& model);

}  // namespace zavro::db
