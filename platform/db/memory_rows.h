#pragma once

#include "backend.h"

namespace zavro::db {

// Rows worked out in code, handed to a dataset as if a statement had
// returned them (Query::openFrom).
class MemoryRows : public RowSource {
public:
    MemoryRows(std::vector<Column> columns, std::vector<Row> rows)
        : columns_(std::move(columns)), rows_(std::move(rows)) {}
    const std::vector<Column>& columns() const override { return columns_; }
    bool fetch(std::vector<Row>& rows, int count) override;

private:
    std::vector<Column> columns_;
    std::vector<Row> rows_;
    std::size_t next_ = 0;
};

}  // namespace zavro::db
