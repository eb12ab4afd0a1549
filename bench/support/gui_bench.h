#pragma once

#include "goals.h"

#include <string>

namespace zavro::bench {

// The summary label of a benchmark's back-end argument (0 SQLite, 1 PostgreSQL).
std::string backendLabel(int backend);

// runWithGoals for benchmarks that show widgets: an offscreen application
// unless a platform is chosen.
int runGuiWithGoals(int argc, char** argv, const std::vector<Goal>& goals);

}  // namespace zavro::bench
