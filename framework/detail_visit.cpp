// A detail form's visit of one record: how it starts (new, change, view,
// delete), the rights it reads and the locks it sets.
#include "detail_form.h"

#include "browse_parts.h"

#include <db/connection.h>
#include <ui/dialogs.h>
#include <ui/grid_view.h>

#include <QAction>

#include <typeinfo>

namespace zavro::framework {

void DetailForm::readRights() {
    const UserRights rights = readUserRights(database_);
    NO_Insert = rights.noInsert;
    NO_Update = rights.noUpdate;
    NO_Delete = rights.noDelete;
}

void DetailForm::restoreSavedStates() {
    if (SavedObjectsCount <= 0)
        return;
    showHandlerAttached_ = SavedObjects[0].OnShow;
    for (int i = 1; i < SavedObjectsCount; ++i) {
        const TSavedObject& saved = SavedObjects[static_cast<std::size_t>(i)];
        if (auto* button = qobject_cast<QToolButton*>(saved.SavedObject))
            button->setEnabled(saved.Enabled);
        else if (auto* item = qobject_cast<QAction*>(saved.SavedObject))
            item->setEnabled(saved.Enabled);
        else if (auto* grid = dynamic_cast<ui::DatasetTableView*>(saved.SavedObject))
            grid->setReadOnly(saved.ReadOnly);
    }
}

void DetailForm::NovoRegistro(db::Query& MTable) {
    MainTable = &MTable;
    readOnlyVisit_ = false;
    readRights();
    restoreSavedStates();
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
    Novo();
    exec();
    endVisit();
}

void DetailForm::AlteraRegistro(db::Query& MTable) {
    MainTable = &MTable;
    readRights();
    if (!showHandlerAttached_ && SavedObjectsCount > 0)
        showHandlerAttached_ = SavedObjects[0].OnShow;
    SaveObjectsNow = NO_Update;
    readOnlyVisit_ = NO_Update;
    Altera();
    exec();
    endVisit();
}

void DetailForm::lock() {
    SavedObjects[0] = {this, QStringLiteral("TForm"), true, false, showHandlerAttached_};
    showHandlerAttached_ = false;
    SavedObjectsCount = 1;
    const auto save = [this](QObject* object, const char* kind, bool enabled, bool readOnly) {
        // The first 512 are locked; any beyond the capacity are left as they are.
        if (SavedObjectsCount >= static_cast<int>(SavedObjects.size()))
            return false;
        SavedObjects[static_cast<std::size_t>(SavedObjectsCount++)] = {object, QString::fromLatin1(kind), enabled,
                                                                       readOnly, false};
        return true;
    };
    for (QObject* component : findChildren<QObject*>()) {
        if (typeid(*component) == typeid(ui::SpeedButton) && component != B_Sair) {
            auto* button = static_cast<ui::SpeedButton*>(component);
            if (save(button, "TSpeedButton", button->isEnabled(), false))
                button->setEnabled(false);
        } else if (typeid(*component) == typeid(QAction) && component != Sair1 &&
                   !static_cast<QAction*>(component)->isSeparator()) {
            auto* item = static_cast<QAction*>(component);
            if (save(item, "TMenuItem", item->isEnabled(), false))
                item->setEnabled(false);
        } else if (auto* grid = dynamic_cast<ui::DatasetTableView*>(component)) {
            // Every data grid, the grid pack's views too: a ticked cell would be written at once.
            if (save(grid, "TDBGrid", true, grid->isReadOnly()))
                grid->setReadOnly(true);
        }
    }
    SaveObjectsNow = false;
}

void DetailForm::deleteInTransaction(db::Query& MTable) {
    MainTable = &MTable;
    inTransaction(
        [this] {
            MainTable->deleteRecord();
            MainTable->applyUpdates();
            OnCommit(true);
        },
        [this] { Cancela(); });
    MainTable->commitUpdates();
}

void TF_DetailGrid5::ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno) {
    if (Pergunta) {
        const ui::DialogButton answer = ui::Dialogs::messageDialog(text(0), ui::DialogKind::Confirmation,
                                                                   {ui::DialogButton::Yes, ui::DialogButton::No});
        Retorno = answer == ui::DialogButton::Yes ? 6 : 7;
    }
    if (Retorno == 6)
        deleteInTransaction(MTable);
}

void TF_DetailGrid2::ExcluiRegistro(db::Query& MTable) {
    if (ui::Dialogs::messageDialog(QStringLiteral("Deseja excluir registro?"), ui::DialogKind::Confirmation,
                                   {ui::DialogButton::Yes, ui::DialogButton::No}) == ui::DialogButton::Yes)
        deleteInTransaction(MTable);
}

void DetailForm::ConsultaRegistro(db::Query& MTable) {
    MainTable = &MTable;
    readOnlyVisit_ = true;
    const bool saving = Grava1->isEnabled();
    const bool adding = Novo1->isEnabled();
    for (QObject* control : std::initializer_list<QObject*>{B_Grava, B_Novo})
        static_cast<QWidget*>(control)->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    exec();
    afterViewing(saving, adding);
}

void DetailForm::afterViewing(bool couldSave, bool couldAdd) {
    B_Grava->setEnabled(couldSave);
    Grava1->setEnabled(couldSave);
    B_Novo->setEnabled(couldAdd);
    Novo1->setEnabled(couldAdd);
}

void TF_DetailGrid2::afterViewing(bool, bool) { DetailForm::afterViewing(true, true); }

}  // namespace zavro::framework
