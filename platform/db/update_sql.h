#pragma once

#include "column.h"
#include "dialect.h"
#include "write_guard.h"

#include <QStringList>

namespace zavro::db {

class Connection;
class Query;

// The statements that write a dataset's changed records: parameters are the
// dataset's field names, and OLD_<field> reads the value as fetched.
class UpdateSql {
public:
    enum class Kind { Insert, Modify, Delete };

    QStringList insertSql;
    QStringList modifySql;
    QStringList deleteSql;

    // One statement translated for a dataset, each parameter tied to a field
    // of the record (or to its value as fetched); made once per apply.
    struct Bound {
        TranslatedStatement translated;
        // Per part, per parameter: the field's index and whether the OLD_ value is meant.
        std::vector<std::vector<std::pair<int, bool>>> sources;
        // A modify checked against another session's change, a modify or delete that must reach its row.
        std::optional<WriteGuard> guard;
    };

    const QStringList& statement(Kind kind) const;
    Bound bind(Connection& connection, Kind kind, const Query& query) const;
    // Runs a bound statement for one record; throws RecordConflict when its
    // guard finds the record changed by another session or gone.
    static void apply(Connection& connection, const Bound& bound, const Row& current, const Row& original);
};

}  // namespace zavro::db
