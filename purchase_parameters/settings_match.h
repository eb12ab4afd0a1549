#pragma once

#include "settings_catalog.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

namespace zavro::purchase_parameters {

// A text as the search compares it: lower case, without accents, its words
// (letters and digits) one space apart.
QString searchFolded(const QString& text);

// The settings of a form ready to be found by what the user types of their
// names: their captions, the groups and pages around them, their columns.
class SettingsIndex {
public:
    explicit SettingsIndex(const std::vector<Setting>& settings);

    // The positions (in the settings given) of those whose caption, group,
    // pages or column hold every word typed, as the beginning or any part of
    // their words, in any order and whatever the case and accents; best
    // first: the caption named before the group and pages, those before the
    // column, a word's beginning before its middle, the form's order last.
    std::vector<std::size_t> find(const QString& typed) const;

private:
    struct Entry {
        QString caption;  // folded, as the other two
        QString around;   // the group and the pages
        QString column;
    };
    std::vector<Entry> entries_;
};

}  // namespace zavro::purchase_parameters
