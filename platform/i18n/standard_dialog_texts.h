#pragma once

#include <QString>

namespace zavro::i18n {

// Captions of the standard message dialogs and their buttons in a language.
struct StandardDialogTexts {
    QString confirmation, error, information, warning;
    QString yes, no, cancel, ok, abort, retry, ignore, all, noToAll, yesToAll, help;
};

StandardDialogTexts standardDialogTexts(int language);

}  // namespace zavro::i18n
