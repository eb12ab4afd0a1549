#include "form_languages.h"

namespace zavro::framework {

namespace {

i18n::LanguageDispatcher*& current() {
    static i18n::LanguageDispatcher* dispatcher = nullptr;
    return dispatcher;
}

}  // namespace

void setFormLanguages(i18n::LanguageDispatcher* dispatcher) { current() = dispatcher; }

i18n::LanguageDispatcher* formLanguages() { return current(); }

}  // namespace zavro::framework
