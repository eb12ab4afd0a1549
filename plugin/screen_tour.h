#pragma once

#include <framework/lookup.h>

#include <QString>

namespace zavro::db {
class Connection;
}

namespace zavro::plugin {

// Opens each screen of the module that is not on screen by itself, on the
// session's data, and saves a picture of it as FOLDER/<object name>.png;
// returns how many it saved. The host asks for it with its screenshots.
int saveScreenTour(db::Connection& database, const framework::SearchDialogs& search, const QString& folder);

}  // namespace zavro::plugin
