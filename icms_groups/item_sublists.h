#pragma once

#include <db/update_sql.h>

namespace zavro::db {
class Connection;
class Query;
}  // namespace zavro::db

namespace zavro::icms_groups {

// An item's aggregated taxes, in their order; parameter `sequencial_item_grupo_icms`.
QString taxesStatement();
db::UpdateSql taxUpdates();
// A new tax of the item: its key from the sequence, rate 0, the order after the stored ones.
void applyNewTaxDefaults(db::Connection& database, db::Query& taxes, const db::Value& item);
// A tax is stored only with a tax type that exists: the list shows a tax with its type's name.
void checkTaxType(db::Connection& database, db::Query& taxes);

// The products of the item's group whose price-list value is not used;
// parameter `sequencial_item_grupo_icms`. Rows are only added or deleted.
QString priceListExclusionsStatement();
db::UpdateSql priceListExclusionUpdates();
void applyNewPriceListExclusionDefaults(db::Connection& database, db::Query& exclusions, const db::Value& item);
// The product typed must be one of the group's: its key is taken from it.
void checkPriceListProduct(db::Connection& database, db::Query& exclusions, const db::Value& group);

}  // namespace zavro::icms_groups
