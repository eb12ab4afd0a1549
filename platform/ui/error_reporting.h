#pragma once

#include <exception>
#include <functional>

namespace zavro::ui {

// Where an error that no one handled goes: the module installs its error
// dialog; until then the message is shown in an error box.
using ErrorReporter = std::function<void(const std::exception& error)>;
void setErrorReporter(ErrorReporter reporter);
void reportError(const std::exception& error);

// Runs a user action: a silent abort just ends it, any other error is
// reported. False when the action did not run to its end.
bool runAction(const std::function<void()>& action);

}  // namespace zavro::ui
