#include "modal_driver.h"

#include <QAbstractButton>
#include <QDir>
#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>

namespace zavro::test {

PendingModal onNextModal(std::function<void(QWidget* dialog)> act, int timeoutMs, const QWidget* over) {
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    auto cancelled = std::make_shared<bool>(false);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act = std::move(act), started, poll, cancelled, timeoutMs, over]() mutable {
        if (*cancelled) {
            *poll = nullptr;
            return;
        }
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog != nullptr && dialog != over) {
            act(dialog);
            *poll = nullptr;  // breaks the cycle of the shared callback
            return;
        }
        if (started->elapsed() < timeoutMs)
            QTimer::singleShot(10, *poll);
        else
            *poll = nullptr;
    };
    QTimer::singleShot(0, *poll);
    return PendingModal(cancelled, poll);
}

QWidget* findControl(QWidget* dialog, const QString& nameOrText) {
    if (auto* named = dialog->findChild<QWidget*>(nameOrText))
        return named;
    for (auto* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->text() == nameOrText || button->text().remove(u'&') == nameOrText)
            return button;
    }
    return nullptr;
}

bool grabToPng(QWidget* widget, const QString& path) { return widget->grab().save(path, "PNG"); }

QString picture(const QString& screen) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString run = test && test->value_param() && QString::fromUtf8(test->name()).endsWith(u"Postgres")
                            ? QStringLiteral("_postgres")
                            : QStringLiteral("");
    const QDir folder(QStringLiteral(ZAVRO_TEST_PICTURES));
    folder.mkpath(QStringLiteral("."));
    return folder.filePath(screen + run + QStringLiteral(".png"));
}

}  // namespace zavro::test
