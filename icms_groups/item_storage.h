#pragma once

#include <db/update_sql.h>
#include <db/value.h>

#include <QStringList>

#include <utility>
#include <vector>

namespace zavro::db {
class Connection;
class Query;
}  // namespace zavro::db

namespace zavro::icms_groups {

// The items of one group, in the order the group detail lists them; parameter
// `sequencial_grupo_icms`.
QStringList itemsStatement();
// How an item is written: every column of the table, with the empty values
// some columns never keep (they differ between a new item and a changed one).
db::UpdateSql itemUpdates();
// The display formats of the item's numbers, set each time the items open.
void setItemDisplayFormats(db::Query& items);
// The values every rule starts from, column by column, that a new item takes
// besides its key and group.
std::vector<std::pair<QString, db::Value>> newItemDefaults();
// A new item of the group: its key from the sequence, its group, and the
// values every rule starts from.
void applyNewItemDefaults(db::Connection& database, db::Query& items, int groupKey);

}  // namespace zavro::icms_groups
