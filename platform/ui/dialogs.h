#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace zavro::i18n {
class LanguageDispatcher;
}

namespace zavro::ui {

enum class DialogKind { Warning, Error, Information, Confirmation, MessageBox, Input, SaveFile };
enum class DialogIcon { None, Warning, Error, Information, Question };
enum class DialogButton { None, Yes, No, Cancel, Ok, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help };

// What a dialog asks: shown to the user, or handed to a test's responder.
struct DialogRequest {
    DialogKind kind;
    QString caption;
    QString text;
    DialogIcon icon;
    std::vector<DialogButton> buttons;
    std::vector<QString> buttonTexts;  // as shown, in the active language
    QString defaultValue;              // input boxes; the suggested path of a file to save
    QString fileTypes;                 // files to save: the filter, e.g. "Arquivo CSV (*.csv)"
};

struct DialogAnswer {
    DialogButton button = DialogButton::None;
    QString text;  // input boxes; the chosen path of a file to save
};

// Every message, confirmation and input box of the module goes through here,
// with captions and button texts of the active language.
class Dialogs {
public:
    using Responder = std::function<DialogAnswer(const DialogRequest&)>;

    static void setLanguageSource(const i18n::LanguageDispatcher* dispatcher);
    // Replaces the user: every dialog goes to `responder` instead of the screen
    // (an empty responder shows dialogs again).
    static void setResponder(Responder responder);

    // The standard message dialog of the kind (caption and icon from the kind).
    static DialogButton messageDialog(const QString& text, DialogKind kind, const std::vector<DialogButton>& buttons);
    // The system message box with its own caption and icon.
    static DialogButton messageBox(const QString& text, const QString& caption, DialogIcon icon,
                                   const std::vector<DialogButton>& buttons);
    // A text typed by the user, or nothing when cancelled.
    static std::optional<QString> inputBox(const QString& caption, const QString& prompt, const QString& defaultValue);
    // The path of a file to write, chosen in the save dialog, or nothing when cancelled.
    static std::optional<QString> saveFileName(const QString& caption, const QString& suggestedPath,
                                               const QString& fileTypes);

    static QString buttonText(DialogButton button);
    static QString captionOf(DialogKind kind);
};

}  // namespace zavro::ui
