#pragma once

#include <exception>
#include <functional>

namespace zavro::plugin {

// Catches what an event handler or slot of the user-interface thread throws,
// so that no error escapes into the host's event loop: a silent abort is
// dropped, any other error goes to `handler`. Installing again replaces the
// handler; removing leaves events to Qt alone.
void installExceptionGuard(std::function<void(const std::exception&)> handler);
void removeExceptionGuard();

}  // namespace zavro::plugin
