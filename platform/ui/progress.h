#pragma once

#include <QString>

#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace zavro::ui {

// The progress of long work on the user-interface thread: a dialog with a
// Cancel button that shows once the work has taken half a second. The work
// tells how far it is through `advance`, which keeps the screen alive and
// says whether to go on.
class Progress {
public:
    // `maximum` 0 when the amount of work is unknown (the bar then runs).
    Progress(const QString& label, int maximum, QWidget* parent = nullptr);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Tells that `done` steps are done; false once the user has cancelled.
    bool advance(int done);
    bool cancelled() const { return cancelled_; }

    // Stands in for the user in tests: asked at every step (label, done,
    // maximum) whether to go on; an empty watcher shows the dialog again.
    using Watcher = std::function<bool(const QString& label, int done, int maximum)>;
    static void setWatcher(Watcher watcher);

private:
    QString label_;
    int maximum_;
    QWidget* parent_;
    std::unique_ptr<QProgressDialog> dialog_;  // made when the work outlasts the wait
    qint64 started_;
    qint64 lastShown_ = 0;
    bool cancelled_ = false;
};

}  // namespace zavro::ui
