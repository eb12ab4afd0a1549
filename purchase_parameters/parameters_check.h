#pragma once

#include "validation.h"

#include <functional>
#include <vector>

namespace zavro::db {
class Connection;
}

namespace zavro::purchase_parameters {

// A rule one company's stored parameters fail.
struct CompanyFailure {
    int company = 0;
    QString companyName;
    RuleFailure failure;
};

struct ParametersCheck {
    std::vector<CompanyFailure> failures;
    int companies = 0;        // checked
    long long statements = 0;  // sent to the database for the check
    bool cancelled = false;
};

// Runs the rules of a save on the stored parameters of every company the
// session may see, in company order, without a form; `goOn` is told of each
// company checked and may stop the check.
ParametersCheck checkAllCompanies(db::Connection& database, const std::function<bool(int checked)>& goOn = {});

}  // namespace zavro::purchase_parameters
