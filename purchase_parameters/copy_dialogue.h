#pragma once

#include "validation.h"

#include <QString>

#include <optional>
#include <vector>

namespace zavro::db {
class Connection;
}

namespace zavro::purchase_parameters {

// The two companies of "Novo a partir de…".
struct CopyRequest {
    int source;
    int company;
};

// Asks for the source company (offering `suggested`) and the new one, in the
// user's language. Refuses, with a warning, a source the user may not see or
// that has no parameters, and a new company that is not registered, that the
// user may not see or that has parameters already.
std::optional<CopyRequest> askCopyRequest(db::Connection& database, const QString& suggested);

// Tells, before the copy is reviewed, that the child lists go with its save,
// and the rules the copy still fails.
void tellCopyReview(const std::vector<RuleFailure>& failures);

}  // namespace zavro::purchase_parameters
