#pragma once

#include <framework/lookup.h>

class QWidget;

namespace zavro::db {
class Connection;
class Query;
class Value;
}  // namespace zavro::db

namespace zavro::purchase_parameters {

// A tax-type edit of the parameters form: the columns of its code and
// description and what it tells of a type that is missing, not an entry type,
// or one of the types 1 to 4.
struct TaxTypeEdit {
    const char* codeColumn;
    const char* descriptionColumn;
    const char* notRegistered;
    const char* notEntry;
    const char* invalid = "Tipo Imposto inválido !";
    // The statement carries the origin comment of the invoicing tab.
    bool commented = true;
    // One of the types 1 to 4 empties the description and leaves the code.
    bool keepsInvalidCode = false;
};

// Leaving a tax-type edit (or choosing a type in its search): an empty code
// empties the description; a missing type, one that is not an entry type or
// one of the types 1 to 4 is told, its description emptied (for the types 1
// to 4 the code instead, unless the edit keeps it), the focus put back in the
// edit and the action ended
// (db::SilentAbort); otherwise the type's name becomes the description.
void checkTaxType(db::Connection& database, db::Query& record, const TaxTypeEdit& edit, QWidget* editWidget);

// Whether a tax-type code is one the check takes: a type that exists, is an
// entry type and is none of the types 1 to 4.
bool acceptedTaxType(db::Connection& database, const db::Value& code);

// Ties a tax-type edit and its button to the search of the entry tax types
// other than 1 to 4 (returning the code; the statement carries the origin
// comment as `check.commented` says) and to the check on leaving.
void connectTaxTypeLookup(ui::DBEdit* edit, ui::SpeedButton* button, const framework::SearchDialogs& search,
                          db::Connection& database, db::Query& record, const TaxTypeEdit& check,
                          ui::LookupLink::F3 f3 = ui::LookupLink::F3::WhenButtonEnabled);

}  // namespace zavro::purchase_parameters
