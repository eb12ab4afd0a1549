#pragma once

#include <db/value.h>
#include <ui/lookup_link.h>

#include <QString>

#include <functional>

namespace zavro::db {
class Connection;
class Query;
}
namespace zavro::framework {
class TF_PesquisaGlobal5;
}

namespace zavro::purchase_parameters {

// How a lookup edit of the parameters form searches its codes: the search
// dialog, its statement, and whether the button first gives the edit the focus.
struct LookupSearch {
    framework::TF_PesquisaGlobal5* dialog;
    std::function<QString()> sql;
    bool focusesEdit = true;
};

// Ties an edit and its button to the lookup protocol of the parameters form:
// F3 searches whatever the button's state; a chosen code is written into the
// edit's column and the exit handler runs; a cancelled search changes nothing.
// The search returns the first column, starting on the first column with
// "Iniciado", in the dialog with the word search.
ui::LookupLink* connectLookup(ui::DBEdit* edit, ui::SpeedButton* button, const LookupSearch& search,
                              std::function<void()> exit);

// The exit handler's lookup: the description of the code in the record's
// `codeColumn` (the first `column` of `table` whose `keyColumn` equals it,
// empty when there is none) written into the record's `into`.
void describeCode(db::Connection& database, db::Query& record, const char* table, const char* column,
                  const char* keyColumn, const char* codeColumn, const char* into);

}  // namespace zavro::purchase_parameters
