#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace zavro::test {

// Acts on the next modal dialog as a person would: `act` runs with the dialog
// as soon as it is shown (the code under test is blocked in its exec()).
// Gives up after `timeoutMs`, so a dialog that never comes fails the test
// instead of hanging it.
void onNextModal(std::function<void(QWidget* dialog)> act, int timeoutMs = 5000);

// A child of `dialog` by object name, or by its visible text for buttons.
QWidget* findControl(QWidget* dialog, const QString& nameOrText);

// Saves a picture of the widget; false when it could not be written.
bool grabToPng(QWidget* widget, const QString& path);

}  // namespace zavro::test
