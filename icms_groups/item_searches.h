#pragma once

#include <framework/lookup.h>

namespace zavro::icms_groups {

// The oldest search dialog: its own query, no word search.
inline framework::LookupSearch oldestSearch(const char* sql, int resultField, bool focusesEdit,
                                            ui::LookupLink::F3 f3 = ui::LookupLink::F3::Always) {
    return {.sql = framework::fixedSql(sql),
            .dialog = framework::LookupSearch::Dialog::Global,
            .resultField = resultField,
            .f3 = f3,
            .focusesEdit = focusesEdit};
}

// The second search dialog: word search, "Contendo", starting on column 2.
inline framework::LookupSearch containingSearch(std::function<QString()> sql, int resultField,
                                                ui::LookupLink::F3 f3 = ui::LookupLink::F3::Always) {
    return {.sql = std::move(sql),
            .dialog = framework::LookupSearch::Dialog::Global2,
            .resultField = resultField,
            .defaultField = 2,
            .defaultOperator = 1,
            .f3 = f3};
}

}  // namespace zavro::icms_groups
