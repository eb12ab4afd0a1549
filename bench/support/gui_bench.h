#pragma once

#include "goals.h"

#include <string>

namespace zavro::bench {

// The summary label of a benchmark's back-end argument (0 SQLite, 1 PostgreSQL).
std::string backendLabel(int backend);

// Timed by the benchmark itself, in milliseconds, repeated and reported by
// the least disturbed repetition ("<name>/…/repeats:N/manual_time_min").
void manualTimeMin(benchmark::internal::Benchmark* benchmark, int repetitions);

// runWithGoals for benchmarks that show widgets: an offscreen application
// unless a platform is chosen.
int runGuiWithGoals(int argc, char** argv, const std::vector<Goal>& goals);

}  // namespace zavro::bench
