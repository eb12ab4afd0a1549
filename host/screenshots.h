#pragma once

#include <QString>

namespace zavro::host {

// Saves every visible top-level window as FOLDER/<object name>.png; returns how many.
int saveScreenshots(const QString& folder);

}  // namespace zavro::host
