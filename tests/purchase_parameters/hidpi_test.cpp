#include "detail_fixture.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>

using namespace zavro;

namespace {

// A control the form lays out itself: not a part of a compound widget (a
// scroll area's viewport and bars, a spin box's edit, a tab widget's bar).
bool laidOutByTheForm(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    if (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_"))
        return false;
    for (const QWidget* up = parent; up != nullptr; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(up) != nullptr)
            return false;
    }
    return true;
}

// What on the shown page sticks out of its parent, or shows its caption cut.
QStringList clippedOn(QWidget* form) {
    QStringList clipped;
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !laidOutByTheForm(widget))
            continue;
        if (!widget->parentWidget()->rect().contains(widget->geometry()))
            clipped << QStringLiteral("%1 outside %2").arg(widget->objectName(), widget->parentWidget()->objectName());
        // A caption on one line needs its whole width.
        const auto* label = qobject_cast<const QLabel*>(widget);
        const bool captioned = (label != nullptr && !label->wordWrap() && !label->text().isEmpty()) ||
                               (qobject_cast<const QAbstractButton*>(widget) != nullptr &&
                                !static_cast<const QAbstractButton*>(widget)->text().isEmpty());
        if (captioned && widget->width() < widget->minimumSizeHint().width())
            clipped << QStringLiteral("%1 cut (%2 of %3 pixels)")
                           .arg(widget->objectName())
                           .arg(widget->width())
                           .arg(widget->minimumSizeHint().width());
    }
    return clipped;
}

using HiDpiTest = test::ParametersDetailTest;

TEST_P(HiDpiTest, NoControlOfTheDetailFormSticksOutOfItsPlace) {
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
    inDetail("B_Altera", 1, [&](Detail& form) {
        for (QTabWidget* pages : form.findChildren<QTabWidget*>()) {
            for (int index = 0; index < pages->count(); ++index) {
                if (!pages->isTabVisible(index))
                    continue;
                showPage(pages->widget(index)->objectName().toLatin1().constData());
                QCoreApplication::processEvents();
                const QString page = pages->widget(index)->objectName();
                EXPECT_EQ(clippedOn(&form), QStringList()) << page.toStdString();
                EXPECT_TRUE(test::grabToPng(&form, test::picture("hidpi_" + page)));
            }
        }
    });
}

ZAVRO_ON_EVERY_SUITE_BACKEND(HiDpiTest);

}  // namespace
