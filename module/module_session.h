#pragma once

#include <db/connection.h>

#include <QStringList>

namespace zavro::module {

// What the module keeps between the host's calls: its database component,
// attached to the host's connection, and the settings handed over with it.
struct ModuleSession {
    db::Connection database;
    QStringList parameters;  // NAME=VALUE lines, in hand-over order
    int language = 1;        // 1 Portuguese, 2 Spanish, 3 English
};

ModuleSession& moduleSession();
void releaseModuleSession();

// Reads the hand-over rows (consuming them) as NAME=VALUE lines.
QStringList readHandOverRows(db::Connection& connection);
// The value of NAME in such lines (the first line that names it), or a null string.
QString parameterValue(const QStringList& lines, const QString& name);

}  // namespace zavro::module
