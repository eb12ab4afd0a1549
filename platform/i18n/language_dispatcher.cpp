#include "language_dispatcher.h"

#include <QVariant>

namespace zavro::i18n {

QString Texts::in(int language) const {
    const QString& chosen = language == Spanish ? spanish : language == English ? english : portuguese;
    return chosen.isEmpty() ? portuguese : chosen;
}

void LanguageDispatcher::setActiveLanguage(int language) {
    active_ = (language == Spanish || language == English) ? language : Portuguese;
    std::erase_if(registrations_, [](const Registration& r) { return r.form.isNull(); });
    for (const Registration& registration : registrations_)
        apply(registration.form, registration.table);
}

void LanguageDispatcher::registerForm(QWidget* form, const TranslationTable& table) {
    registrations_.push_back({form, table});
    apply(form, table);
}

QString LanguageDispatcher::string(const TranslationTable& table, std::size_t index) const {
    return index < table.strings.size() ? table.strings[index].in(active_) : QString();
}

void LanguageDispatcher::apply(QWidget* form, const TranslationTable& table) const {
    for (const auto& [key, texts] : table.properties) {
        const QString objectName = key.section(u'.', 0, 0);
        const QByteArray property = key.section(u'.', 1).toLatin1();
        QObject* target = form->objectName() == objectName ? form : form->findChild<QObject*>(objectName);
        if (target)
            target->setProperty(property.constData(), texts.in(active_));
    }
}

}  // namespace zavro::i18n
