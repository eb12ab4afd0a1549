#pragma once

class QWidget;

namespace zavro::db {
class Connection;
class Query;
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
};

// Leaving a tax-type edit (or choosing a type in its search): an empty code
// empties the description; a missing type, one that is not an entry type or
// one of the types 1 to 4 is told, its description emptied (the code too for
// the types 1 to 4), the focus put back in the edit and the action ended
// (db::SilentAbort); otherwise the type's name becomes the description.
void checkTaxType(db::Connection& database, db::Query& record, const TaxTypeEdit& edit, QWidget* editWidget);

}  // namespace zavro::purchase_parameters
