#pragma once

#include <QString>

#include <cstddef>

namespace zavro::i18n {
class LanguageDispatcher;
struct TranslationTable;
struct Texts;
}  // namespace zavro::i18n

namespace zavro::framework {

// The language switch the framework's forms register their texts with; the
// module sets it when it starts (none: the forms keep their Portuguese texts).
void setFormLanguages(i18n::LanguageDispatcher* dispatcher);
i18n::LanguageDispatcher* formLanguages();
// A numbered string of a form's texts (IDS_<index>) in the active language.
QString formString(const i18n::TranslationTable& texts, std::size_t index);
// A text in the active language.
QString formText(const i18n::Texts& texts);

}  // namespace zavro::framework
