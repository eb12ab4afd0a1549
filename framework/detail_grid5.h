#pragma once

#include "base_forms.h"

#include <db/query.h>
#include <i18n/translation_table.h>
#include <ui/grid_view.h>

#include <QDialog>

#include <array>
#include <functional>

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

// The detail form: edits one record of a browse form's query for one
// operation (new, change, delete, view), saves inside a transaction, asks
// before throwing changes away, and locks itself for users who may not change.
class TF_DetailGrid5 : public QDialog {
public:
    explicit TF_DetailGrid5(db::Connection* database, QWidget* parent = nullptr);

    static const i18n::TranslationTable& texts();

    void NovoRegistro(db::Query& MTable);
    void AlteraRegistro(db::Query& MTable);
    void ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno);
    void ConsultaRegistro(db::Query& MTable);

    // Sorts a grid of the concrete form by a column, ascending.
    void CliqueTitulo(ui::DatasetTableView* grid, int column);

    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    void ExecutaOnExit();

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
    // The concrete form lays out its controls here.
    QWidget* clientArea() const { return clientArea_; }
    // The form's show handler; a locked visit detaches it until the next operation.
    virtual void FormShow();
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    QString text(std::size_t index) const;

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
    void restoreSavedStates();
    void lock();
    void B_NovoClick();
    void B_GravaClick();
    // Runs a step inside a transaction of the query's connection; on failure rolls back, runs `undo` and rethrows.
    void inTransaction(const std::function<void()>& step, const std::function<void()>& undo);

    db::Connection* database_;
    QWidget* clientArea_;
    bool showHandlerAttached_ = true;
};

}  // namespace zavro::framework
