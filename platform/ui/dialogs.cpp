#include "dialogs.h"

#include <i18n/language_dispatcher.h>
#include <i18n/standard_dialog_texts.h>

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <map>

namespace zavro::ui {

namespace {

struct State {
    const i18n::LanguageDispatcher* language = nullptr;
    Dialogs::Responder responder;
};

State& state() {
    static State instance;
    return instance;
}

i18n::StandardDialogTexts texts() {
    return i18n::standardDialogTexts(state().language ? state().language->activeLanguage() : i18n::Portuguese);
}

QMessageBox::Icon qtIcon(DialogIcon icon) {
    switch (icon) {
        case DialogIcon::Warning: return QMessageBox::Warning;
        case DialogIcon::Error: return QMessageBox::Critical;
        case DialogIcon::Information: return QMessageBox::Information;
        case DialogIcon::Question: return QMessageBox::Question;
        case DialogIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

DialogIcon iconOf(DialogKind kind) {
    switch (kind) {
        case DialogKind::Warning: return DialogIcon::Warning;
        case DialogKind::Error: return DialogIcon::Error;
        case DialogKind::Information: return DialogIcon::Information;
        case DialogKind::Confirmation: return DialogIcon::Question;
        default: return DialogIcon::None;
    }
}

DialogButton show(const DialogRequest& request) {
    if (state().responder)
        return state().responder(request).button;
    QMessageBox box(qtIcon(request.icon), request.caption, request.text);
    std::map<QAbstractButton*, DialogButton> pressed;
    for (std::size_t i = 0; i < request.buttons.size(); ++i) {
        const DialogButton button = request.buttons[i];
        const auto role = button == DialogButton::Cancel || button == DialogButton::No || button == DialogButton::Abort
                              ? QMessageBox::RejectRole
                              : QMessageBox::AcceptRole;
        QPushButton* widget = box.addButton(request.buttonTexts[i], role);
        pressed[widget] = button;
        if (i == 0)
            box.setDefaultButton(widget);
        if (role == QMessageBox::RejectRole)
            box.setEscapeButton(widget);
    }
    box.exec();
    const auto found = pressed.find(box.clickedButton());
    return found == pressed.end() ? DialogButton::Cancel : found->second;
}

DialogRequest request(DialogKind kind, const QString& caption, const QString& text, DialogIcon icon,
                      const std::vector<DialogButton>& buttons) {
    DialogRequest request{kind, caption, text, icon, buttons, {}, {}, {}};
    for (DialogButton button : buttons)
        request.buttonTexts.push_back(Dialogs::buttonText(button));
    return request;
}

}  // namespace

void Dialogs::setLanguageSource(const i18n::LanguageDispatcher* dispatcher) { state().language = dispatcher; }

void Dialogs::setResponder(Responder responder) { state().responder = std::move(responder); }

QString Dialogs::buttonText(DialogButton button) {
    const i18n::StandardDialogTexts t = texts();
    switch (button) {
        case DialogButton::Yes: return t.yes;
        case DialogButton::No: return t.no;
        case DialogButton::Cancel: return t.cancel;
        case DialogButton::Ok: return t.ok;
        case DialogButton::Abort: return t.abort;
        case DialogButton::Retry: return t.retry;
        case DialogButton::Ignore: return t.ignore;
        case DialogButton::All: return t.all;
        case DialogButton::NoToAll: return t.noToAll;
        case DialogButton::YesToAll: return t.yesToAll;
        case DialogButton::Help: return t.help;
        case DialogButton::None: break;
    }
    return {};
}

QString Dialogs::captionOf(DialogKind kind) {
    const i18n::StandardDialogTexts t = texts();
    switch (kind) {
        case DialogKind::Warning: return t.warning;
        case DialogKind::Error: return t.error;
        case DialogKind::Information: return t.information;
        case DialogKind::Confirmation: return t.confirmation;
        default: return {};
    }
}

DialogButton Dialogs::messageDialog(const QString& text, DialogKind kind, const std::vector<DialogButton>& buttons) {
    return show(request(kind, captionOf(kind), text, iconOf(kind), buttons));
}

DialogButton Dialogs::messageBox(const QString& text, const QString& caption, DialogIcon icon,
                                 const std::vector<DialogButton>& buttons) {
    return show(request(DialogKind::MessageBox, caption, text, icon, buttons));
}

std::optional<QString> Dialogs::inputBox(const QString& caption, const QString& prompt, const QString& defaultValue) {
    DialogRequest asked = request(DialogKind::Input, caption, prompt, DialogIcon::None, {DialogButton::Ok, DialogButton::Cancel});
    asked.defaultValue = defaultValue;
    if (state().responder) {
        const DialogAnswer answer = state().responder(asked);
        if (answer.button != DialogButton::Ok)
            return std::nullopt;
        return answer.text;
    }
    QInputDialog dialog;
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultValue);
    dialog.setOkButtonText(buttonText(DialogButton::Ok));
    dialog.setCancelButtonText(buttonText(DialogButton::Cancel));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> Dialogs::saveFileName(const QString& caption, const QString& suggestedPath,
                                             const QString& fileTypes) {
    DialogRequest asked = request(DialogKind::SaveFile, caption, {}, DialogIcon::None, {DialogButton::Ok, DialogButton::Cancel});
    asked.defaultValue = suggestedPath;
    asked.fileTypes = fileTypes;
    if (state().responder) {
        const DialogAnswer answer = state().responder(asked);
        if (answer.button != DialogButton::Ok || answer.text.isEmpty())
            return std::nullopt;
        return answer.text;
    }
    const QString path = QFileDialog::getSaveFileName(nullptr, caption, suggestedPath, fileTypes);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

}  // namespace zavro::ui
