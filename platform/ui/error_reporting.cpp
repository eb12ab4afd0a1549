#include "error_reporting.h"

#include "dialogs.h"

#include <db/database_error.h>

namespace zavro::ui {

namespace {

ErrorReporter& installed() {
    static ErrorReporter reporter;
    return reporter;
}

}  // namespace

void setErrorReporter(ErrorReporter reporter) { installed() = std::move(reporter); }

void reportError(const std::exception& error) {
    if (installed()) {
        installed()(error);
        return;
    }
    const auto* database = dynamic_cast<const db::DatabaseError*>(&error);
    Dialogs::messageDialog(database ? database->message() : QString::fromUtf8(error.what()), DialogKind::Error,
                           {DialogButton::Ok});
}

bool runAction(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const db::SilentAbort&) {
        return false;
    } catch (const std::exception& error) {
        reportError(error);
        return false;
    }
}

}  // namespace zavro::ui
