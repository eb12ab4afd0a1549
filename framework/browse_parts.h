#pragma once

#include "base_forms.h"

#include <i18n/translation_table.h>

namespace zavro::db {
class Connection;
class Query;
}

namespace zavro::ui {
class CxGrid;
class DatasetTableView;
class GridTableView;
}  // namespace zavro::ui

#include <QDialog>

#include <functional>
#include <initializer_list>

namespace zavro::framework {

// What the user may not do in this session, as the session package tells.
struct UserRights {
    bool noInsert = false;
    bool noUpdate = false;
    bool noDelete = false;
};
UserRights readUserRights(db::Connection* database);

// What both browse generations are made of: the tool-bar strip with the
// record buttons, filter, print and exit; the pop-up menu whose items click
// them; the client area for the concrete form's grid; the show handler.
class BrowseForm : public QDialog {
public:
    virtual void B_FiltroClick() = 0;
    virtual void B_SairClick() { close(); }
    // Prints the list the concrete form names (a data grid first, then a
    // grid-pack view, then a banded view) through a listing in its preview.
    virtual void B_PrintClick();
    // Takes the list the form prints to a CSV or XLSX file the user names.
    void exportList(bool csv);

    // The user's rights, read at each show.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // The list to print, when the concrete form sets one.
    ui::DatasetTableView* Grid = nullptr;
    ui::GridTableView* cxGridTV = nullptr;
    ui::CxGrid* cxGridBandTV = nullptr;

protected:
    BrowseForm(db::Connection* database, QWidget* parent);
    // Fills the tool bar (record buttons, a divider, the form's own buttons
    // added by `ownButtons`, filter, print, a divider, exit), the menu and the
    // layout, with the strip inside a 41-pixel Template_Panel1 when asked.
    void buildToolBarAndMenu(const QString& exitHint, const std::function<void()>& ownButtons, bool inTemplatePanel);
    // The concrete form lays out its grid here.
    QWidget* clientArea() const { return clientArea_; }
    void showEvent(QShowEvent* event) override;
    virtual void FormShow() = 0;
    // Reads the user's rights into NO_Insert, NO_Update and NO_Delete. When
    // they cannot be read the record buttons and items are disabled, the list
    // closes, and the error goes on to the user.
    void readRightsOrClose();
    // The title of the printed list: a prefix followed by the form's caption.
    virtual QString listingTitle() const = 0;
    // The older generation prints a data grid through the older listing.
    virtual bool printsGridInOlderListing() const = 0;

    db::Connection* database_;
    ToolBarStrip* Panel_ToolBar;
    ui::SpeedButton* B_Novo = nullptr;
    ui::SpeedButton* B_Altera = nullptr;
    ui::SpeedButton* B_Exclui = nullptr;
    ui::SpeedButton* B_Filtro = nullptr;
    ui::SpeedButton* B_Print = nullptr;
    ui::SpeedButton* B_Sair = nullptr;
    QMenu* PopupMenu1;
    QAction* Novo1 = nullptr;
    QAction* Altera1 = nullptr;
    QAction* Exclui1 = nullptr;
    QAction* Filtro1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* Sair1 = nullptr;
    QAction* ExportaCSV1 = nullptr;
    QAction* ExportaXLSX1 = nullptr;

private:
    // The grid the form prints and exports, or null.
    ui::DatasetTableView* listedView() const;

    QWidget* clientArea_;
};

// Reopens a query with new statement lines under the hourglass; a failure is reported.
void reopenUnderHourglass(db::Query& query, const QStringList& lines);
// The statement's lines without its ordering: those before the ORDER BY
// anchor line (or, in a statement of one line, the text before the anchor),
// or the whole statement wrapped as a derived table when it has none.
QStringList unorderedStatement(const QStringList& lines);
// Sorts a grid's query by the clicked column, always ascending, keeping the
// query's parameters; a failure is reported.
void sortAscendingByTitle(ui::DatasetTableView* grid, int column);

// A form's texts: the same caption for several controls, and the numbered strings.
struct ControlTexts {
    std::initializer_list<const char*> controls;
    i18n::Texts texts;
};
i18n::TranslationTable textTable(std::initializer_list<ControlTexts> labels, std::vector<i18n::Texts> strings);

}  // namespace zavro::framework
