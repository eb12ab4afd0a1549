#pragma once

#include <QString>

#include <array>
#include <map>
#include <vector>

namespace zavro::i18n {

// Languages as the suite numbers them.
enum Language { Portuguese = 1, Spanish = 2, English = 3 };

// A text in the three languages; an empty one falls back to Portuguese.
struct Texts {
    QString portuguese;
    QString spanish;
    QString english;
    QString in(int language) const;
};

// The texts of one form: properties of its controls by object name (the
// form's own name for the form), and numbered strings IDS_0, IDS_1, ...
struct TranslationTable {
    // key: object name + '.' + property, e.g. "B_Novo.text", "F_Erro.windowTitle"
    std::map<QString, Texts> properties;
    std::vector<Texts> strings;
};

}  // namespace zavro::i18n
