/*
 * Tries the lookups of a form whose edits are enabled but read-only: it opens the search with F3,
 * accepts it, leaves by Tab, and expects the record unchanged and the focus gone. Nothing is
 * asserted here; the names tried and the failures go back to the caller, who can also see whether
 * any lookup was tried at all.
 */
#include "locked_lookups.h"

#include "modal_driver.h"

#include <db/query.h>
#include <ui/lookup_link.h>
#include <ui/page_tabs.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace zavro::test {

namespace {

QStringList fieldTexts(const db::Query& record) {
    QStringList texts;
    for (int i = 0; i < record.fieldCount(); ++i)
        texts << record.field(i).fieldName() + QLatin1Char('=') + record.field(i).value().toString();
    return texts;
}

}  // namespace

LockedLookupTrial tryLockedLookups(QWidget* form, const db::Query& record) {
    LockedLookupTrial trial;
    for (ui::LookupLink* link : form->findChildren<ui::LookupLink*>()) {
        ui::Edit* edit = link->edit();
        // A page may lock its edits as it comes into view.
        ui::showPagesOf(edit);
        QCoreApplication::processEvents();
        if (!edit->isEnabled() || !edit->isReadOnly())
            continue;
        edit->setFocus();
        QCoreApplication::processEvents();
        if (QApplication::focusWidget() != edit)
            continue;  // hidden by the configuration, or out of the user's reach
        const QString name = edit->objectName();
        trial.tried << name;
        const QStringList before = fieldTexts(record);
        {
            // Armed before the key press, as a modal search can hold keyClick until it closes; the
            // braces end it before the Tab below.
            const PendingModal choose = onNextModal(
                [](QWidget* search) {
                    if (auto* ok = search->findChild<QAbstractButton*>(QStringLiteral("B_OK")))
                        ok->click();
                },
                1000, form);
            QTest::keyClick(edit, Qt::Key_F3);
            QCoreApplication::processEvents();
        }
        // The search may have taken the activation, and the edit needs the focus back for the Tab
        // to leave it.
        QApplication::setActiveWindow(form);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (QApplication::focusWidget() == edit)
            trial.failures << name + QStringLiteral(": kept the focus");
        const QStringList after = fieldTexts(record);
        // A field that went from 1 to 2 is reported as "F=1 became F=2", after the name of the
        // edit.
        for (int i = 0; i < before.size() && i < after.size(); ++i)
            if (before[i] != after[i])
                trial.failures << name + QStringLiteral(": ") + before[i] + QStringLiteral(" became ") + after[i];
    }
    return trial;
}

}  // namespace zavro::test
