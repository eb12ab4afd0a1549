#include "form_languages.h"

#include <i18n/language_dispatcher.h>
#include <i18n/translation_table.h>

namespace zavro::framework {

namespace {

i18n::LanguageDispatcher*& current() {
    static i18n::LanguageDispatcher* dispatcher = nullptr;
    return dispatcher;
}

}  // namespace

void setFormLanguages(i18n::LanguageDispatcher* dispatcher) { current() = dispatcher; }

i18n::LanguageDispatcher* formLanguages() { return current(); }

QString formString(const i18n::TranslationTable& texts, std::size_t index) {
    const i18n::LanguageDispatcher* languages = formLanguages();
    return languages ? languages->string(texts, index) : texts.strings.at(index).portuguese;
}

QString formText(const i18n::Texts& texts) {
    const i18n::LanguageDispatcher* languages = formLanguages();
    return texts.in(languages ? languages->activeLanguage() : i18n::Portuguese);
}

}  // namespace zavro::framework
