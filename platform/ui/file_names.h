#pragma once

#include <QString>

namespace zavro::ui {

// Where a file the user saves is first offered: the documents folder (the
// home folder when there is none), named after `title` with the characters
// file names may not hold replaced, or after `fallback` when it is blank.
QString suggestedFilePath(const QString& title, const QString& fallback, const QString& extension);

}  // namespace zavro::ui
