#pragma once

#include "search_dialog_frame.h"

#include <vector>

class QRadioButton;

namespace zavro::framework {

// The oldest search dialog: the caller writes the dialog's query itself (with
// its own parameters), sets ResultField and WordSearch and calls Open; the
// chosen row's values stay readable through GetResults. A title click orders
// the list, alternating ascending and descending.
class TF_PesquisaGlobal : public SearchDialogFrame {
public:
    explicit TF_PesquisaGlobal(db::Connection* database, QWidget* parent = nullptr);

    int ResultField = 1;
    bool WordSearch = false;
    std::vector<db::Value> Results;

    db::Value Open();
    // A value of the chosen row, by 1-based column.
    db::Value GetResults(int index) const;
    // Orders the grid's query by one of its columns.
    void OrdenaColuna(ui::DatasetTableView* grid, int column);

private:
    void reopenWithWordSearch();
    QString pattern() const;

    ui::Edit* Word_Search;
    QRadioButton* rbConteudo;
    QRadioButton* rbIniciado;
    QRadioButton* rbFinalizado;
    ui::SpeedButton* B_Pesquisa;
    QAction* Pesquisar1;
};

}  // namespace zavro::framework
