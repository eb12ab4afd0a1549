#pragma once

#include "backend.h"

#include <QString>

namespace zavro::db {

// Opens a PostgreSQL connection from a libpq connection URI.
std::unique_ptr<Backend> openPostgres(const QString& uri);

}  // namespace zavro::db
