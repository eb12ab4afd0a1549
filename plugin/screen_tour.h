#pragma once

#include <framework/lookup.h>

#include <QString>

namespace zavro::db {
class Connection;
}

namespace zavro::purchase_parameters {
class TF_ParametrosCompraGado;
}

namespace zavro::plugin {

// Opens each screen of the module that is not on screen by itself, on the
// session's data, and saves a picture of it as FOLDER/<object name>.png (and
// each page of its tab tree as FOLDER/<object name>-<page>.png): the detail
// of the parameters list's first record with its settings search open over
// it, the check and comparison of the
// companies' parameters, the search and filter dialogs, the
// ICMS groups and their forms with the listing previews, the error dialog and
// the accounting-inconsistency window.
// Returns how many it saved. The host asks for it with its screenshots.
int saveScreenTour(db::Connection& database, const framework::SearchDialogs& search,
                   purchase_parameters::TF_ParametrosCompraGado& parameters, const QString& folder);

}  // namespace zavro::plugin
