#pragma once

#include "translation_table.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace zavro::i18n {

// The one language switch of the module: forms register their translation
// table, and a change of the active language relabels every registered form.
class LanguageDispatcher {
public:
    int activeLanguage() const { return active_; }
    // 1 Portuguese, 2 Spanish, 3 English; anything else is taken as 1.
    void setActiveLanguage(int language);

    // Applies the table to `form` now and on every later switch, for as long as the form lives.
    void registerForm(QWidget* form, const TranslationTable& table);
    // Numbered string of a table in the active language.
    QString string(const TranslationTable& table, std::size_t index) const;

private:
    void apply(QWidget* form, const TranslationTable& table) const;

    struct Registration {
        QPointer<QWidget> form;
        TranslationTable table;
    };
    std::vector<Registration> registrations_;
    int active_ = Portuguese;
};

}  // namespace zavro::i18n
