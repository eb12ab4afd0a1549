#pragma once

#include "item_controls.h"

namespace zavro::db {
class Connection;
class Query;
}  // namespace zavro::db

namespace zavro::icms_groups {

// The checks of a tax benefit before it is stored, in their order: the first
// that fails is told, the focus goes to the benefit form's control when there
// is a form and it can take it, and the post stops (db::SilentAbort). Also
// fills the names of the benefit, history and species it checks.
// `itemName` is the item's nature name the duplicate message names.
void Qr_BeneficioFiscalBeforePost(db::Query& benefit, db::Connection& database, int utiliza_credito_presumido,
                                  const QString& itemName, ItemControls* benefitForm);

}  // namespace zavro::icms_groups
