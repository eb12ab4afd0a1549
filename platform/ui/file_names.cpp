#include "file_names.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace zavro::ui {

QString suggestedFilePath(const QString& title, const QString& fallback, const QString& extension) {
    QString name = title.trimmed();
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    if (name.isEmpty())
        name = fallback;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(name + u'.' + extension);
}

}  // namespace zavro::ui
