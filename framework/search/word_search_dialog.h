#pragma once

#include "search_dialog_frame.h"
#include "search_bar.h"

namespace zavro::framework {

// The dialog's presentation: the list alone, or the list under a search bar.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

// The search dialog over a caller's SELECT: the list of its rows, a word
// search on one column and a sort by a title click, both written into the
// wrapped statement; Open returns one column of the chosen row (Null on cancel).
class WordSearchDialog : public SearchDialogFrame {
public:
    // Runs the word search (B_Localiza, F3, Enter in Word_Search).
    // False when the action ended early (an error, or two or more rows found).
    bool search();
    // Orders the list by a column of the grid.
    void sortBy(int column);

protected:
    struct Generation {
        QStringList operators;
        bool choosesSingleHit;
        bool hidesRowId;
        bool selectsTextWhenShown;
    };
    WordSearchDialog(db::Connection* database, QWidget* parent, const Generation& generation);
    db::Value open(const QString& sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                   const QString& orderField);
    void showEvent(QShowEvent* event) override;

    SearchBar* searchBar_ = nullptr;
    QAction* Pesquisar1;
    // The button that runs the search: B_Localiza on the tool bar, or B_Pesquisa on the search bar.
    ui::SpeedButton* searchButton_ = nullptr;

private:
    // Opens the list, reading `firstRows` at first when given.
    void openQuery(int firstRows = 0);
    void enterInSearchText();

    Generation generation_;
    bool wordSearchMode_ = false;
};

// The current search dialog.
class TF_PesquisaGlobal5 : public WordSearchDialog {
public:
    explicit TF_PesquisaGlobal5(db::Connection* database, QWidget* parent = nullptr);
    db::Value Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                   const QString& OrderField);
};

// The search dialog of the ICMS item's lookups: no ordering argument and no
// automatic choice of a single hit.
class TF_PesquisaGlobal2 : public WordSearchDialog {
public:
    explicit TF_PesquisaGlobal2(db::Connection* database, QWidget* parent = nullptr);
    db::Value Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
};

}  // namespace zavro::framework
