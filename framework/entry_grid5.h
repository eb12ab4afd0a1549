#pragma once

#include "browse_parts.h"

#include <db/query.h>
#include <db/update_sql.h>
#include <i18n/translation_table.h>
#include <ui/grid_view.h>

#include <QDialog>

class QMenu;

namespace zavro::framework {

// The browse form: the records of one table in a grid under a fixed tool bar
// (new, change, delete, locate, filter, print, exit). It never edits a record
// itself; a concrete form hands MainTable to its detail form. The buttons
// follow the user's rights and whether the list has a current record.
class TF_EntryGrid5 : public BrowseForm {
public:
    explicit TF_EntryGrid5(db::Connection* database, QWidget* parent = nullptr);
    ~TF_EntryGrid5() override;

    // The form's texts in the three languages; IDS_0 is the title prefix of its listing.
    static const i18n::TranslationTable& texts();

    void Ativa_Desativa_Botoes();
    // Sorts the list by a column of the grid, always ascending.
    void CliqueTitulo(ui::DatasetTableView* grid, int column);
    // Sorts a grid-pack list by its current column, ascending unless it is marked so already.
    void CliqueTituloCxGrid(ui::DatasetTableView* pGrid);

    db::Query MainTable;
    db::UpdateSql UPD_MainTable;
    db::Query Q_Criterio_Filtro2;

    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_LocalizaClick();
    void B_FiltroClick() override;
    virtual void MainTableAfterOpen() { Ativa_Desativa_Botoes(); }
    virtual void MainTableAfterPost() { Ativa_Desativa_Botoes(); }
    virtual void MainTableAfterDelete() { Ativa_Desativa_Botoes(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void FormShow() override;
    QString listingTitle() const override;
    bool printsGridInOlderListing() const override { return false; }

    ui::SpeedButton* B_Localiza = nullptr;
    ui::SpeedButton* B_Pesquisa_Principal = nullptr;
};

// Copies every criterion row of one dataset into another (emptied first).
void copyCriteria(db::Query& from, db::Query& to);

}  // namespace zavro::framework
