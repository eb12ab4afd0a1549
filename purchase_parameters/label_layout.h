#pragma once

#include <QString>

namespace zavro::db {
class Connection;
class Query;
}  // namespace zavro::db

namespace zavro::purchase_parameters {

// Whether the record's label layout in `codeColumn` is refused: set, and
// inactive or not registered.
bool inactiveLayout(db::Connection& database, db::Query& record, const char* codeColumn);
// What the user is told of a refused layout.
QString inactiveLayoutMessage(db::Query& record, const char* codeColumn);

// The exit of a label layout's edit: a refused layout is told and kept with
// its previous description; another gets its description in `into`.
void describeActiveLayout(db::Connection& database, db::Query& record, const char* codeColumn, const char* into);

}  // namespace zavro::purchase_parameters
