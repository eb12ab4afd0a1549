#pragma once

#include <bench_database.h>

namespace zavro::bench {

// The benchmarks' list of cattle: `rows` animals with an ear tag, breed,
// farm, lot, weight, value and entry date, filled by the database itself.
void createAnimals(db::Connection& connection, BackendKind kind, int rows);

}  // namespace zavro::bench
