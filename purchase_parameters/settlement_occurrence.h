#pragma once

#include <QString>

namespace zavro::db {
class Connection;
}

namespace zavro::purchase_parameters {

// Why an occurrence may not be the settlement's returns occurrence (none
// given, none such, not a debit); empty when it may.
QString settlementOccurrenceProblem(db::Connection& database, const QString& occurrence);

}  // namespace zavro::purchase_parameters
