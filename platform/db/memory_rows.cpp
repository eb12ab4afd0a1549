#include "memory_rows.h"

#include <algorithm>

namespace zavro::db {

bool MemoryRows::fetch(std::vector<Row>& rows, int count) {
    const std::size_t end = std::min(rows_.size(), next_ + static_cast<std::size_t>(std::max(count, 0)));
    for (; next_ < end; ++next_)
        rows.push_back(std::move(rows_[next_]));
    return next_ < rows_.size();
}

}  // namespace zavro::db
