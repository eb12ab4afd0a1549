#pragma once

#include <db/connection.h>

namespace zavro::suite {

// The version of the suite schema that this build creates and expects.
constexpr int kSchemaVersion = 7;
// The oldest version an upgrade brings to this one.
constexpr int kOldestUpgradableVersion = 6;

// Upgradable: an older version that upgradeSuiteDatabase brings to this one.
enum class SchemaState { Empty, Current, Upgradable, OtherVersion };

SchemaState schemaState(db::Connection& connection);
int installedSchemaVersion(db::Connection& connection);

// Creates the suite's schemas, tables, sequences and routines and loads the
// demo data, in one transaction. Refuses a database that is not empty.
void createSuiteDatabase(db::Connection& connection);

// Brings an upgradable database to this version in one transaction: creates
// the objects the versions since added and records the version; the rows it
// holds stay. Returns the version it found.
int upgradeSuiteDatabase(db::Connection& connection);

}  // namespace zavro::suite
