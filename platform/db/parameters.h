/*
 * Declares a small list of named values in which lookup and presence tests share one linear
 * search.
 */
#pragma once

#include "value.h"

#include <QString>

#include <utility>
#include <vector>

namespace zavro::db {

// Named statement parameters; names compare without regard to case.
class Parameters {
public:
    Parameters() = default;
    Parameters(std::initializer_list<std::pair<QString, Value>> entries);

    void set(const QString& name, const Value& value);
    // Null when the name is absent; the pointer leads into entries_, so adding a name or clearing
    // can invalidate it.
    const Value* find(const QString& name) const;
    bool contains(const QString& name) const { return find(name) != nullptr; }
    const std::vector<std::pair<QString, Value>>& entries() const { return entries_; }
    void clear() { entries_.clear(); }

private:
    std::vector<std::pair<QString, Value>> entries_;
};

}  // namespace zavro::db
