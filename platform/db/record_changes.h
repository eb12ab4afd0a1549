#pragma once

#include <QStringList>

namespace zavro::db {

class Query;

// Whether the record being edited or inserted holds a change: a large-object
// field written since, a field of a record in edit whose text differs from
// the one fetched (null and empty text being equal), or any non-null field of
// a record being inserted. False when there is no current record.
bool recordHasChanges(const Query* query);

// The current record's values as texts, in field order: what a form compares
// with to tell whether the record changed since it showed it.
QStringList recordTexts(const Query& query);

}  // namespace zavro::db
