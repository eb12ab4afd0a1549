#include "screenshots.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

namespace zavro::host {

int saveScreenshots(const QString& folder) {
    QDir().mkpath(folder);
    QApplication::processEvents();
    int saved = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        const QString name = window->objectName().isEmpty() ? QStringLiteral("window%1").arg(saved) : window->objectName();
        if (window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")))
            ++saved;
    }
    return saved;
}

}  // namespace zavro::host
