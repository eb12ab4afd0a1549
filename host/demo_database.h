#pragma once

#include <QString>

namespace zavro::host {

// URL of the embedded demo database in the user's data folder (created on first use).
QString demoDatabaseUrl();

}  // namespace zavro::host
