#pragma once

#include "base_forms.h"

#include <db/query.h>
#include <i18n/translation_table.h>
#include <ui/grid_view.h>

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

namespace zavro::framework {

// One control state saved while a form is locked.
struct TSavedObject {
    QObject* SavedObject = nullptr;
    QString SavedClass;  // "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool Enabled = false;
    bool ReadOnly = false;
    bool OnShow = false;  // entry 0: whether the form's show handler was attached
};
// Entry 0 is the form itself; entries 1 to 512 the locked controls.
using TSavedObjects = std::array<TSavedObject, 513>;

// How the two detail generations look: their name, size, border and tool-bar texts.
struct DetailFormLook {
    QString name;
    QSize size;
    bool resizable;
    bool separators;
    QString newHint;
    QString saveHint;
    QString exitHint;
    QKeySequence modifyShortcut;
};

// The detail form: edits one record of a browse form's query for one
// operation (new, change, delete, view), saves inside a transaction, asks
// before throwing changes away, and locks itself for users who may not change.
// The two generations differ in the details their classes below add.
class DetailForm : public QDialog {
public:
    void NovoRegistro(db::Query& MTable);
    void AlteraRegistro(db::Query& MTable);
    void ConsultaRegistro(db::Query& MTable);

    virtual void Novo();
    void Altera();
    virtual void Grava();
    void Cancela();
    // Takes the value typed in the focused field into the record.
    virtual void ExecutaOnExit() = 0;
    // Saves the record without closing the form and goes on editing it as a
    // stored record, with the form's change-mode locks (`storedWhileOpen`), so
    // that a child row has a record to belong to. False when the save stopped
    // (told to the user) or the visit may not write: then no child row is added.
    bool saveRecordBeforeChild();
    // Whether this visit may write: not when the user may not change records, nor when only viewing.
    bool mayWrite() const { return !readOnlyVisit_; }

    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    db::Query* MainTable = nullptr;
    QWidget* FirstTabField = nullptr;
    // Runs inside the saving transaction after the changes are applied, before the commit (true: a deletion).
    std::function<void(bool deleting)> OnCommit = [](bool) {};
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

protected:
    DetailForm(db::Connection* database, QWidget* parent, const DetailFormLook& look);
    // The concrete form lays out its controls here.
    QWidget* clientArea() const { return clientArea_; }
    // The form's show handler; a locked visit detaches it until the next operation.
    virtual void FormShow();
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The question asked when closing with changes.
    virtual QString closingQuestion() const = 0;
    // Whether closing must ask: pending updates, or a change to the record
    // (a stored record's since the opening showed it, so that what the
    // opening itself sets is no change the user made).
    virtual bool hasUnsavedChanges() const;
    // The record as it stands now becomes the one closing compares with.
    void takeShownRecord();
    // Whether the typed value is taken before saving from the buttons (closing always takes it).
    virtual bool exitsFieldFirst() const = 0;
    // The record was saved without closing and is now being changed: the
    // concrete form applies what change mode locks.
    virtual void storedWhileOpen() {}
    // A record saved before a child row is added may have values the database
    // gave it (its key); the concrete form reads them back here, before the
    // record goes back into edit. Throwing stops the child row.
    virtual void readBackSaved() {}
    // Rows of the form's own lists still being typed are posted before the
    // record is saved, each written on its own; throwing stops the save.
    virtual void postChildRows() {}
    // The form's own lists whose rows are typed in grids: a row being typed
    // there is a change the closing question asks about ("Não" gives it up).
    virtual std::vector<db::Query*> childRowLists() { return {}; }
    // Sets the saving buttons after a view-only visit.
    virtual void afterViewing(bool couldSave, bool couldAdd);
    // Enter no longer moves to the next field on this form.
    void switchOffEnterMovesFocus();
    // The focused field (any, or only a data-aware edit) gives its text to the
    // record and runs its exit handler exactly once; a refusal stops the caller.
    void leaveFocusedField(bool dataAwareEditOnly);
    // The save of the tool-bar buttons: the typed value taken first (where the generation does so), then Grava.
    void takeFieldAndSave();
    // Deletes the current record inside a transaction.
    void deleteInTransaction(db::Query& MTable);
    // "&Novo": saves, starts a new record and runs the show handler again; false when it stopped on an error.
    virtual bool B_NovoClick();
    // "&Grava": saves and closes; false when it stopped on an error.
    virtual bool B_GravaClick();

    ToolBarStrip* Panel_ToolBar;
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Grava;
    ui::SpeedButton* B_Sair;
    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Grava1;
    QAction* Sair1;
    QMenu* PopupMenu2;
    QAction* Adiciona1;
    QAction* Modifica1;
    QAction* Exclui1;

private:
    void readRights();
    // After the form closes: the record left unsaved, and read again when a save of it was refused as stale.
    void endVisit();
    void restoreSavedStates();
    // The text of a grid cell being typed goes into its row, then postChildRows.
    void postTypedChildRows();
    // The text of a grid cell being typed goes into its row; `post` false keeps the row unposted.
    void takeTypedCell(bool post);
    // Whether a row of the form's own lists is being typed with something in it.
    bool childRowBeingTyped();
    // Asks the closing question when anything changed and does what the answer
    // says; false when the form stays open.
    bool askBeforeClosing();
    void lock();
    // Runs a step inside a transaction of the query's connection; on failure rolls back, runs `undo` and rethrows.
    void inTransaction(const std::function<void()>& step, const std::function<void()>& undo);

    db::Connection* database_;
    QWidget* clientArea_;
    ui::EnterMovesFocus* enterMovesFocus_;
    bool showHandlerAttached_ = true;
    bool readOnlyVisit_ = false;
    bool refusedAsStale_ = false;
    // A stored record's values once the opening showed it (or a save stored it).
    QStringList shownRecord_;
};

// The newer detail form: translated texts, an optional question on delete, a
// title-click sort, and the typed value taken before saving and closing.
class TF_DetailGrid5 : public DetailForm {
public:
    explicit TF_DetailGrid5(db::Connection* database, QWidget* parent = nullptr);

    static const i18n::TranslationTable& texts();

    // Asks IDS_0 when `Pergunta`; otherwise deletes when `Retorno` is 6 (Yes).
    void ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno);
    // Sorts a grid of the concrete form by a column, ascending.
    void CliqueTitulo(ui::DatasetTableView* grid, int column);

    void Novo() final { DetailForm::Novo(); }
    void Grava() final { DetailForm::Grava(); }
    void ExecutaOnExit() override;

protected:
    QString closingQuestion() const override { return text(1); }
    bool exitsFieldFirst() const override { return true; }
    QString text(std::size_t index) const;
};

// The older detail form: Portuguese texts only, always asks before deleting,
// takes the typed value as the first step of its replaceable Grava.
class TF_DetailGrid2 : public DetailForm {
public:
    explicit TF_DetailGrid2(db::Connection* database, QWidget* parent = nullptr);

    void ExcluiRegistro(db::Query& MTable);
    void Grava() override;
    void ExecutaOnExit() override;

protected:
    QString closingQuestion() const override { return QStringLiteral("Dados alterados. Deseja gravar o registro?"); }
    bool exitsFieldFirst() const override { return false; }
    void afterViewing(bool couldSave, bool couldAdd) override;
};

}  // namespace zavro::framework
