#pragma once

#include "table_export.h"

#include <db/query.h>

#include <QStringList>

namespace zavro::exporting {

// The rows of a dataset's statement, read again forward-only on the same
// connection: the dataset (and the grid on it) keeps its place and its loaded
// rows, and a table of any size goes through one batch at a time.
class DatasetRows : public RowReader {
public:
    // Opens the statement with the dataset's parameters; the cells are the
    // named fields, in their order (a name the statement lacks reads null).
    DatasetRows(const db::Query& dataset, const QStringList& fieldNames);
    bool next(std::vector<db::Value>& cells) override;

private:
    db::Query query_;
    std::vector<int> indexes_;
    bool started_ = false;
};

}  // namespace zavro::exporting
