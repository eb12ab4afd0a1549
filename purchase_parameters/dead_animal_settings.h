#pragma once

namespace zavro::db {
class Query;
}

namespace zavro::purchase_parameters {

// Empties the eight destination and quality settings of dead and seized
// animals (the codes and their descriptions).
void clearDeadAnimalSettings(db::Query& record);

// Before a save: a company that does not report dead animals keeps none of
// those settings, so that a stored record holding them under an unchecked
// box is set right without the opening changing anything.
void dropUnreportedDeadAnimalSettings(db::Query& record);

}  // namespace zavro::purchase_parameters
