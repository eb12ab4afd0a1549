#include "standard_dialog_texts.h"

#include "translation_table.h"

namespace zavro::i18n {

StandardDialogTexts standardDialogTexts(int language) {
    const auto t = [language](const char* portuguese, const char* spanish, const char* english) {
        return Texts{QString::fromUtf8(portuguese), QString::fromUtf8(spanish), QString::fromUtf8(english)}.in(language);
    };
    StandardDialogTexts texts;
    texts.confirmation = t("Confirmação", "", "Confirm");
    texts.error = t("Erro", "Error", "Error");
    texts.information = t("Informação", "Informacíon", "Information");
    texts.warning = t("Advertência", "", "Warning");
    texts.yes = t("&Sim", "&Si", "&Yes");
    texts.no = t("&Não", "&No", "&No");
    texts.cancel = t("Cancela", "Cancela", "Cancel");
    texts.ok = QStringLiteral("OK");
    texts.abort = t("&Aborta", "", "&Abort");
    texts.retry = QStringLiteral("&Retry");
    texts.ignore = QStringLiteral("&Ignore");
    texts.all = QStringLiteral("&All");
    texts.noToAll = QStringLiteral("N&o to All");
    texts.yesToAll = QStringLiteral("Yes to &All");
    texts.help = QStringLiteral("&Help");
    return texts;
}

}  // namespace zavro::i18n
