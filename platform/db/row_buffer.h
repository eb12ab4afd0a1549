#pragma once

#include "column.h"

#include <vector>

namespace zavro::db {

// Rows a result read ahead of its caller (its first row, or the rest of it
// drained to free the connection); they are handed out before any other.
class RowBuffer {
public:
    // Moves up to `count` rows into `rows`; returns how many.
    int takeInto(std::vector<Row>& rows, int count) {
        int taken = 0;
        while (taken < count && next_ < rows_.size()) {
            rows.push_back(std::move(rows_[next_++]));
            ++taken;
        }
        if (next_ == rows_.size()) {
            rows_.clear();
            next_ = 0;
        }
        return taken;
    }

    bool empty() const { return next_ == rows_.size(); }

    // Where rows read ahead go (the ones already handed out are dropped first).
    std::vector<Row>& appendTarget() {
        rows_.erase(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(next_));
        next_ = 0;
        return rows_;
    }

private:
    std::vector<Row> rows_;
    std::size_t next_ = 0;
};

}  // namespace zavro::db
