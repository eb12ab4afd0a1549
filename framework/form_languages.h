#pragma once

namespace zavro::i18n {
class LanguageDispatcher;
}

namespace zavro::framework {

// The language switch the framework's forms register their texts with; the
// module sets it when it starts (none: the forms keep their Portuguese texts).
void setFormLanguages(i18n::LanguageDispatcher* dispatcher);
i18n::LanguageDispatcher* formLanguages();

}  // namespace zavro::framework
