#pragma once

#include <goals.h>

// Goals of the suite database's creation and of the large-data generator.
std::vector<zavro::bench::Goal> suiteDataGoals();
