#pragma once

namespace zavro::db {
class Query;
}

namespace zavro::purchase_parameters {

// Gives a new parameters record its starting values; every other column,
// the company included, stays empty.
void applyNewRecordDefaults(db::Query& record);

}  // namespace zavro::purchase_parameters
