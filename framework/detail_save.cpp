// A detail form's saving: the field being left, the typed child rows, the
// transaction, and what the toolbar's buttons save first.
#include "detail_form.h"

#include "browse_parts.h"

#include <db/connection.h>
#include <db/database_error.h>
#include <db/record_changes.h>
#include <db/record_reread.h>
#include <ui/error_reporting.h>
#include <ui/grid_view.h>
#include <ui/keyboard.h>
#include <ui/lookup_link.h>

#include <QApplication>

#include <algorithm>
#include <utility>

namespace zavro::framework {

void DetailForm::Novo() { MainTable->append(); }

void DetailForm::Altera() {
    if (MainTable->state() == db::Query::State::Browse)
        MainTable->edit();
}

void DetailForm::Cancela() {
    MainTable->cancel();
    MainTable->cancelUpdates();
}

void DetailForm::inTransaction(const std::function<void()>& step, const std::function<void()>& undo) {
    db::Connection* connection = MainTable->connection();
    if (!connection->inTransaction())
        connection->startTransaction();
    try {
        step();
        if (connection->inTransaction())
            connection->commit();
    } catch (...) {
        if (connection->inTransaction())
            connection->rollback();
        undo();
        throw;
    }
}

void DetailForm::Grava() {
    // A post takes what every control shows: the focused one may hold a change it has yet to write.
    QWidget* focus = QApplication::focusWidget();
    if (auto* focused = dynamic_cast<ui::DataAware*>(focus);
        focused && isAncestorOf(focus) && !focused->binding().commit())
        throw db::SilentAbort();
    postTypedChildRows();
    try {
        inTransaction(
            [this] {
                MainTable->post();
                MainTable->applyUpdates();
                OnCommit(false);
            },
            [this] { Altera(); });
    } catch (const db::RecordConflict&) {
        // The user's values stay on screen; once the form closes, the list shows what is stored.
        refusedAsStale_ = true;
        throw;
    }
    MainTable->commitUpdates();
}

void DetailForm::endVisit() {
    if (MainTable->isEditing())
        MainTable->cancel();
    if (std::exchange(refusedAsStale_, false))
        ui::runAction([this] { db::readRecordAgain(*MainTable); });
}

void TF_DetailGrid2::Grava() {
    ExecutaOnExit();
    DetailForm::Grava();
}

void TF_DetailGrid2::ExecutaOnExit() { leaveFocusedField(true); }

void TF_DetailGrid5::ExecutaOnExit() { leaveFocusedField(false); }

void DetailForm::leaveFocusedField(bool dataAwareEditOnly) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !isAncestorOf(focused))
        return;
    if (dataAwareEditOnly && dynamic_cast<ui::DBEdit*>(focused) == nullptr)
        return;
    ui::LookupLink* lookup = ui::LookupLink::of(focused);
    std::function<void()> handler;
    if (lookup)
        std::swap(handler, lookup->onExit);
    struct GiveBack {
        ui::LookupLink* lookup;
        std::function<void()>& handler;
        QWidget* focused;
        ~GiveBack() {
            if (lookup)
                lookup->onExit = handler;
            if (ui::canTakeFocus(focused))
                focused->setFocus();
        }
    } giveBack{lookup, handler, focused};
    // Leaving the field writes its text into the record; its exit handler is
    // detached meanwhile, so that it runs once, here, before the save goes on.
    focused->clearFocus();
    // A locked edit's value is not the user's to change: its handler stays out of it.
    if (handler && lookup->editWritable())
        handler();
}

void DetailForm::takeTypedCell(bool post) {
    for (QWidget* inside = QApplication::focusWidget(); inside != nullptr && isAncestorOf(inside);
         inside = inside->parentWidget()) {
        if (auto* grid = dynamic_cast<ui::DatasetTableView*>(inside)) {
            grid->commitEditor(post);
            return;
        }
    }
}

void DetailForm::postTypedChildRows() {
    takeTypedCell(true);
    postChildRows();
}

bool DetailForm::childRowBeingTyped() {
    const std::vector<db::Query*> lists = childRowLists();
    return std::any_of(lists.begin(), lists.end(),
                       [](const db::Query* list) { return list->isEditing() && db::recordHasChanges(list); });
}

void DetailForm::takeFieldAndSave() {
    if (exitsFieldFirst())
        ExecutaOnExit();
    Grava();
}

bool DetailForm::B_NovoClick() {
    return ui::runAction([this] {
        takeFieldAndSave();
        Novo();
        FormShow();
        takeShownRecord();
    });
}

bool DetailForm::saveRecordBeforeChild() {
    if (!mayWrite())
        return false;
    return ui::runAction([this] {
        takeFieldAndSave();
        readBackSaved();
        Altera();
        storedWhileOpen();
        takeShownRecord();
    });
}

bool DetailForm::B_GravaClick() {
    if (!ui::runAction([this] { takeFieldAndSave(); }))
        return false;
    accept();
    return true;
}

}  // namespace zavro::framework
