#include "progress.h"

#include "dialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QProgressDialog>

namespace zavro::ui {

namespace {

// The work shows its dialog after this long, and refreshes it this often.
constexpr qint64 kShowAfterMs = 500;
constexpr qint64 kRefreshMs = 50;

Progress::Watcher& watcher() {
    static Progress::Watcher instance;
    return instance;
}

qint64 now() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

void Progress::setWatcher(Watcher replacement) { watcher() = std::move(replacement); }

Progress::Progress(const QString& label, int maximum, QWidget* parent)
    : label_(label), maximum_(maximum), parent_(parent), started_(now()) {}

Progress::~Progress() = default;

bool Progress::advance(int done) {
    if (cancelled_)
        return false;
    if (watcher()) {
        cancelled_ = !watcher()(label_, done, maximum_);
        return !cancelled_;
    }
    const qint64 at = now();
    if (at - started_ < kShowAfterMs || at - lastShown_ < kRefreshMs)
        return true;
    lastShown_ = at;
    if (!dialog_) {
        dialog_ = std::make_unique<QProgressDialog>(label_, Dialogs::buttonText(DialogButton::Cancel), 0,
                                                    maximum_, parent_);
        dialog_->setObjectName(QStringLiteral("ProgressDialog"));
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(0);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
    }
    dialog_->setValue(maximum_ > 0 ? std::min(done, maximum_) : 0);
    QApplication::processEvents();
    cancelled_ = dialog_->wasCanceled();
    return !cancelled_;
}

}  // namespace zavro::ui
