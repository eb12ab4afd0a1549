#pragma once

#include "table_export.h"

#include <db/query.h>

#include <QStringList>

namespace zavro::exporting {

// The rows of a dataset. A dataset over a statement is read again
// forward-only on the same connection: the dataset (and the grid on it) keeps
// its place and its loaded rows, and a table of any size goes through one
// batch at a time. A dataset over rows worked out in code is read as it holds them.
class DatasetRows : public RowReader {
public:
    // The cells are the named fields, in their order (a name the dataset
    // lacks reads null).
    DatasetRows(db::Query& dataset, const QStringList& fieldNames);
    bool next(std::vector<db::Value>& cells) override;

private:
    db::Query* held_ = nullptr;  // a dataset over rows in code
    int nextHeld_ = 0;
    db::Query query_;
    std::vector<int> indexes_;
    bool started_ = false;
};

}  // namespace zavro::exporting
