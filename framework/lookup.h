#pragma once

#include "search/word_search_dialog.h"

#include <db/parameters.h>
#include <db/value.h>
#include <ui/lookup_link.h>

#include <QString>

#include <functional>

namespace zavro::framework {

class TF_PesquisaGlobal;

// The module's search dialogs; a lookup opens one of them.
struct SearchDialogs {
    TF_PesquisaGlobal* global = nullptr;
    TF_PesquisaGlobal2* global2 = nullptr;
    TF_PesquisaGlobal5* global5 = nullptr;
};

// How a lookup edit searches its codes. The defaults are the most common
// lookup: F_PesquisaGlobal5 with word search, returning column 1 and starting
// on column 1 with "Iniciado"; F3 searches whatever the button's state; the
// button first gives the edit the focus.
struct LookupSearch {
    enum class Dialog { Global, Global2, Global5 };

    std::function<QString()> sql;
    // The statement's parameters, for the oldest dialog, which runs it as its own query.
    std::function<db::Parameters()> params = {};
    Dialog dialog = Dialog::Global5;
    int resultField = 1;
    int defaultField = 1;
    int defaultOperator = 1;  // the dialog's own number (F_PesquisaGlobal5: 1 "Iniciado", 3 "Contendo")
    pgStyle style = pgWordSearch;
    ui::LookupLink::F3 f3 = ui::LookupLink::F3::Always;
    bool focusesEdit = true;
};

// A search statement that does not change.
std::function<QString()> fixedSql(const char* sql);

// Opens the lookup's search dialog: the chosen value, or Null when cancelled.
// The oldest dialog runs the statement as its own query, without word search.
// A dialog the module has not made is an error, not a crash.
db::Value runLookupSearch(const SearchDialogs& dialogs, const LookupSearch& search);

// Ties an edit and its button to the lookup protocol: the button (and F3, as
// `search.f3` says) focuses the edit when it can take the focus, opens the
// search, hands a chosen value to `write` and runs `exit`; a cancelled search
// changes nothing. Leaving the edit runs `exit` too.
ui::LookupLink* connectLookup(ui::Edit* edit, ui::SpeedButton* button, const SearchDialogs& dialogs,
                              LookupSearch search, std::function<void(const db::Value& chosen)> write,
                              std::function<void()> exit);
// The same over an edit bound to a column: a chosen value is written into the column.
ui::LookupLink* connectLookup(ui::DBEdit* edit, ui::SpeedButton* button, const SearchDialogs& dialogs,
                              LookupSearch search, std::function<void()> exit);

}  // namespace zavro::framework
