#pragma once

#include <db/value.h>

#include <QString>

namespace zavro::db {
class Connection;
class Query;
}  // namespace zavro::db

namespace zavro::icms_groups {

// What the user sets for the copy of an item; the copy takes its group and
// the other copied values from the source item.
struct ItemCopyTarget {
    QString destination;
    double category = 0;  // 0: no category
    db::Value nature;
    QString situation;
    double rate = 0;
};

// Whether the source item's group already holds an item for the target's
// category and destination; an item without a category matches a target
// without one.
bool itemCopyExists(db::Connection& database, db::Query& source, const ItemCopyTarget& target);

// Writes a copy of the source's current item as a new item of its group,
// all of it and its history or nothing.
void insertItemCopy(db::Connection& database, db::Query& source, const ItemCopyTarget& target);

}  // namespace zavro::icms_groups
