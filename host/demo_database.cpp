#include "demo_database.h"

#include <QDir>
#include <QStandardPaths>

namespace zavro::host {

QString demoDatabaseUrl() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/zavro");
    QDir().mkpath(folder);
    return QStringLiteral("sqlite:") + folder + QStringLiteral("/demo.db");
}

}  // namespace zavro::host
