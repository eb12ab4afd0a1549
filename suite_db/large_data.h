#pragma once

#include <db/connection.h>

namespace zavro::suite {

// Volumes for benchmarks, with the shape of the demo data.
struct LargeDataSizes {
    int companies = 100;
    int products = 1'000'000;
    int entities = 200'000;
    int icmsItemsInOneGroup = 10'000;
};

// Adds companies (all with parameters, all visible to the current user),
// products and entities after the demo data's own keys, and one ICMS group
// (code 9999) with its items. The database must
// hold the suite schema with its demo data.
void generateLargeData(db::Connection& connection, const LargeDataSizes& sizes);

}  // namespace zavro::suite
