#pragma once

#include <QDate>

namespace zavro::db {
class Connection;
}

namespace zavro::host {

// Prints a company's history of changes, newest first, as tab-separated
// lines on standard output (time, user, company, setting, before, after,
// operation, table, key), from `since` on when it is valid; a tab, a line
// break or a backslash inside a value is written as \t, \n or \\. Needs a
// QApplication: the settings' captions come from the detail form.
int printHistory(db::Connection& database, int company, const QDate& since);

}  // namespace zavro::host
