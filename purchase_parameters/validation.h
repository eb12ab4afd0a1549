#pragma once

#include "open_detail_form.h"

namespace zavro::db {
class Connection;
class Query;
}  // namespace zavro::db

namespace zavro::purchase_parameters {

// The checks of a parameters record before it is posted, in order: the first
// that fails is told to the user and stops the post silently (db::SilentAbort).
// Also derives SEQUENCIAL_GRUPO_ICMS, FORMA_IMPRESSAO_ETIQUETA and the
// automatic carcass classification's API. `detail` is null when no detail
// form is open.
void MainTableBeforePost(db::Query& record, db::Connection& database, OpenDetailForm* detail);

}  // namespace zavro::purchase_parameters
