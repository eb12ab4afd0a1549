#pragma once

#include "column.h"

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

    const QStringList& statement(Kind kind) const;
    // Runs the statement of `kind` for one record of `query`.
    void apply(Connection& connection, Kind kind, const Query& query, const Row& current, const Row& original) const;
};

}  // namespace zavro::db
