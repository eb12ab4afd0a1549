#pragma once

#include <QString>

namespace zavro::db {
class Connection;
class Query;
}  // namespace zavro::db

namespace zavro::session {

// The exit handler's lookup of a lookup edit: the description of the code in
// the record's `codeColumn` (the first `column` of `table` whose `keyColumn`
// equals it and that meets `condition` when one is given; empty when there is
// none) written into the record's `into`. A description that did not change
// is not written, so leaving an edit does not put an unchanged record in edit.
void describeCode(db::Connection& database, db::Query& record, const char* table, const char* column,
                  const char* keyColumn, const char* codeColumn, const char* into, const QString& condition = {});

}  // namespace zavro::session
