#pragma once

#include <db/connection.h>

#include <utility>
#include <vector>

namespace zavro::host {

// Writes the settings for the module into ZAVRO.ZAVRO_SESSION, in order,
// each name behind the "*BDE*" marker.
void writeHandOverRows(db::Connection& connection, const std::vector<std::pair<QString, QString>>& settings);

}  // namespace zavro::host
