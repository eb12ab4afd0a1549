/*
 * Looks each setting up in the environment and, when the variable is unset or empty, scans the
 * settings file for it, opening that file afresh for each one.
 */
#include "module_settings.h"

#include <QFile>
#include <QTextStream>

namespace zavro::session {

namespace {

QString fromFile(const QString& path, const QString& key) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream lines(&file);
    while (!lines.atEnd()) {
        const QString line = lines.readLine().trimmed();
        const qsizetype equals = line.indexOf(u'=');
        // Only the first '=' splits the line, so "database_url = a=b" gives "a=b". The first
        // matching line ends the search, even when its value is empty.
        if (!line.startsWith(u'#') && equals > 0 && line.left(equals).trimmed() == key)
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

QString setting(const char* variable, const QString& key) {
    const QString value = qEnvironmentVariable(variable);
    return value.isEmpty() ? fromFile(qEnvironmentVariable("ZAVRO_MODULE_CONFIG"), key) : value;
}

}  // namespace

ModuleSettings readModuleSettings() {
    return {setting("ZAVRO_DATABASE_URL", QStringLiteral("database_url")),
            setting("ZAVRO_ROLE_PASSWORD", QStringLiteral("role_password"))};
}

}  // namespace zavro::session
