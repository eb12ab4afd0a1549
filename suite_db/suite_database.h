#pragma once

#include <db/connection.h>

namespace zavro::suite {

// The version of the suite schema that this build creates and expects.
constexpr int kSchemaVersion = 6;

enum class SchemaState { Empty, Current, OtherVersion };

SchemaState schemaState(db::Connection& connection);
int installedSchemaVersion(db::Connection& connection);

// Creates the suite's schemas, tables, sequences and routines and loads the
// demo data, in one transaction. Refuses a database that is not empty.
void createSuiteDatabase(db::Connection& connection);

}  // namespace zavro::suite
