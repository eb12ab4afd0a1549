#include "exception_guard.h"

#include <db/database_error.h>

#include <QCoreApplication>
#include <QThread>

namespace zavro::plugin {

namespace {

std::function<void(const std::exception&)>& installedHandler() {
    static std::function<void(const std::exception&)> handler;
    return handler;
}

// Qt asks this before it delivers any event, nested ones included: data holds
// the receiver, the event and where the result goes. Returning true means
// "delivered"; the event is then delivered here, inside a try block.
bool deliverGuarded(void** data) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || !installedHandler() || QThread::currentThread() != application->thread())
        return false;
    auto* receiver = static_cast<QObject*>(data[0]);
    auto* event = static_cast<QEvent*>(data[1]);
    auto* result = static_cast<bool*>(data[2]);
    try {
        *result = application->notify(receiver, event);
    } catch (const db::SilentAbort&) {
        *result = true;
    } catch (const std::exception& error) {
        *result = true;
        installedHandler()(error);
    }
    return true;
}

}  // namespace

void installExceptionGuard(std::function<void(const std::exception&)> handler) {
    const bool first = !installedHandler();
    installedHandler() = std::move(handler);
    if (first)
        QInternal::registerCallback(QInternal::EventNotifyCallback, deliverGuarded);
}

void removeExceptionGuard() {
    if (!installedHandler())
        return;
    QInternal::unregisterCallback(QInternal::EventNotifyCallback, deliverGuarded);
    installedHandler() = nullptr;
}

}  // namespace zavro::plugin
