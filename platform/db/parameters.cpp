/*
 * Keeps the values in a plain list searched from the front; set() overwrites a match in place, so
 * a name occurs once and keeps its first position and spelling, whatever case later calls use.
 */
#include "parameters.h"

namespace zavro::db {

Parameters::Parameters(std::initializer_list<std::pair<QString, Value>> entries) {
    for (const auto& [name, value] : entries)
        set(name, value);
}

void Parameters::set(const QString& name, const Value& value) {
    for (auto& entry : entries_) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return;
        }
    }
    entries_.emplace_back(name, value);
}

const Value* Parameters::find(const QString& name) const {
    for (const auto& entry : entries_) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return &entry.second;
    }
    return nullptr;
}

}  // namespace zavro::db
