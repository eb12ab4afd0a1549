#pragma once

namespace zavro::db {
class Connection;
}

namespace zavro::host {

// Prints, for every company the session may see, each rule of the parameters
// its stored record fails, as tab-separated lines on standard output
// (company, name, rule, message, page); 1 when any fails, 0 otherwise.
int printParametersCheck(db::Connection& database);

}  // namespace zavro::host
