#pragma once

#include <db/query.h>
#include <ui/control_kinds.h>
#include <ui/grid_view.h>

#include <QDialog>

class QAction;
class QMenu;
class QToolBar;
class QVBoxLayout;

namespace zavro::framework {

// What every search dialog is made of: a tool bar with OK and Cancel, a
// search bar (filled by each dialog), the list of the dialog's query, and
// the pop-up menu whose shortcuts act while the dialog has the focus
// (F3 searches, Enter confirms, Escape cancels).
class SearchDialogFrame : public QDialog {
public:
    // The list is a classic data grid (DBGrid1) or the grid pack's (cxGrid1).
    enum class ListKind { DataGrid, GridPack };
    SearchDialogFrame(db::Connection* database, QWidget* parent, ListKind listKind = ListKind::DataGrid);

    db::Query& query() { return query_; }

protected:
    // Confirms the current row, as B_OK does.
    void confirm();
    // A double click on the list confirms.
    virtual void listDoubleClicked() { confirm(); }
    // Adds a tool button to the tool bar.
    ui::SpeedButton* addToolButton(const QString& name, const QString& text);
    // A tool-bar button shows and hides through its place on the bar.
    void setToolButtonVisible(ui::SpeedButton* button, bool visible);
    // The window shortcut of a pop-up menu item.
    QAction* addMenuItem(const QString& name, const QString& text, const QKeySequence& shortcut);
    // Enter in this edit runs `action` instead of confirming.
    void searchOnEnter(QLineEdit* edit, std::function<void()> action);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A search that counts its rows opens the query reading only this many
    // (two meaning "two or more"); the list reads on as it shows.
    static constexpr int kCountedRows = 2;
    // The count of a query so opened; opening stands on its first row.
    int openedCount() const { return std::min(query_.loadedCount(), kCountedRows); }
    // Runs a search or sort; its errors are reported and the dialog stays open.
    bool runSearchAction(const std::function<void()>& action);

    db::Query query_;
    QToolBar* toolBar_;
    QVBoxLayout* layout_;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    QWidget* Panel1;
    ui::Grid* DBGrid1 = nullptr;
    ui::CxGrid* cxGrid1 = nullptr;
    // The view of the list, whichever its kind.
    ui::DatasetTableView* listView_;
    QMenu* PopupMenu1;
    QAction* OK1;
    QAction* Cancela1;

private:
    QLineEdit* searchEdit_ = nullptr;
    std::function<void()> searchOnEnter_;
};

}  // namespace zavro::framework
