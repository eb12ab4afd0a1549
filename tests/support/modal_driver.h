#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace zavro::test {

// A pending act on the next modal dialog; dropping it calls the act off, so
// an act left over from code that never showed its dialog cannot run later.
class PendingModal {
public:
    PendingModal(std::shared_ptr<bool> cancelled, std::shared_ptr<std::function<void()>> poll)
        : cancelled_(std::move(cancelled)), poll_(std::move(poll)) {}
    ~PendingModal() {
        if (cancelled_)
            *cancelled_ = true;
        // The poll holds itself while it waits: letting go of it here frees it
        // even when no event loop runs again to see it called off.
        if (poll_)
            *poll_ = nullptr;
    }
    PendingModal(PendingModal&&) = default;

private:
    std::shared_ptr<bool> cancelled_;
    std::shared_ptr<std::function<void()>> poll_;
};

// Acts on the next modal dialog as a person would: `act` runs with the dialog
// as soon as it is shown (the code under test is blocked in its exec()).
// Gives up after `timeoutMs`, so a dialog that never comes fails the test
// instead of hanging it. A dialog opened from a modal one names that one as `over`.
[[nodiscard]] PendingModal onNextModal(std::function<void(QWidget* dialog)> act, int timeoutMs = 5000,
                                       const QWidget* over = nullptr);

// A child of `dialog` by object name, or by its visible text for buttons.
QWidget* findControl(QWidget* dialog, const QString& nameOrText);

// Saves a picture of the widget; false when it could not be written.
bool grabToPng(QWidget* widget, const QString& path);
// Where a test leaves the picture of a screen to be looked at: the test's working folder.
QString picture(const QString& screen);

}  // namespace zavro::test
