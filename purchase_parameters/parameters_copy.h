#pragma once

#include <i18n/translation_table.h>

#include <QStringList>

#include <vector>

namespace zavro::db {
class Connection;
class Query;
}  // namespace zavro::db

namespace zavro::purchase_parameters {

// A child list of the parameters: its table, key, key sequence, the columns
// it holds besides the key and the company, those of them that tell one row
// of a company's list from another, and its name for the user.
struct ChildTable {
    const char* table;
    const char* key;
    const char* sequence;
    const char* columns;
    const char* identity;
    i18n::Texts caption;
};
// The lists a copy carries, then the one it does not (the weighing users).
const std::vector<ChildTable>& childTables();

// The settings that belong to one company and are not carried to another:
// its chart accounts, cost objects and accounting history, warehouse, label
// layouts, receiving place, scale and invoice series.
const QStringList& companySpecificColumns();

// Fills a record being inserted with the stored parameters of `source` for
// `company`: every setting but the company-specific ones, which stay empty.
// Throws when `source` has no parameters.
void copyParametersInto(db::Query& record, db::Connection& database, int source, int company);

// Completes a copy being saved, inside the save's transaction, once the
// record's own statements have run: writes the reviewed record's settings that
// the insert of a new row leaves out, and copies the source's child lists
// (natures of operation, Fundeinfra exemptions, TFSA rates, Fundesa values,
// tares) to the record's company, each row with a key of its own. A list the
// company has rows of already is left as it is, so a second save of the copy
// adds nothing. The users allowed to change weighings are not copied: a user
// is listed for one company only. All it writes goes into the history as
// part of the record's insert.
void completeCopy(db::Connection& database, db::Query& record, int source);

}  // namespace zavro::purchase_parameters
