#pragma once

#include <QStringList>

class QWidget;

namespace zavro::db {
class Query;
}

namespace zavro::test {

// What trying every locked lookup edit of a form found.
struct LockedLookupTrial {
    QStringList tried;     // the locked edits the user can reach, by name
    QStringList failures;  // what any of them changed or kept, one line each
};

// Tries every lookup edit of `form` that is locked (read-only) as a user
// would: shows its page, goes into it, presses F3 (taking the first row of
// any search that opens) and leaves it with Tab. None may change a field of
// `record` or keep the focus.
LockedLookupTrial tryLockedLookups(QWidget* form, const db::Query& record);

}  // namespace zavro::test
