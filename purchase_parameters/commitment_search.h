#pragma once

#include <db/value.h>

#include <QString>

namespace zavro::purchase_parameters {

// The search statement of the commitment lookups: active financial
// commitments; with the unified chart of accounts (flag 1), only those that
// are leaf accounting accounts of the company or of a company it is a branch of.
QString commitmentSearchSql(int planoContasUnificado, const db::Value& companyCode);

}  // namespace zavro::purchase_parameters
