#pragma once

#include "search_bar.h"
#include "search_dialog_frame.h"
#include "word_search_dialog.h"

#include <optional>

class QCheckBox;

namespace zavro::framework {

// The arguments of the multi-select search, reset after every use.
struct TParametrosPesquisa {
    QString Sql;
    int ResultField = 1;
    int DefaultField = 2;
    int DefaultOperator = 3;
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

// The search dialog of report filters: it may return several ticked rows
// (the caller's first column SEL feeds the ticks) and may narrow the list to
// active or inactive rows.
class TF_PesquisaGlobal5Report : public SearchDialogFrame {
public:
    explicit TF_PesquisaGlobal5Report(db::Connection* database, QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    // The chosen value (single mode) or every ticked one, as texts; nothing when cancelled or failed.
    std::optional<QStringList> Open();
    // Runs the search (B_Localiza, F3, Enter in the search text, a click on either active box).
    bool search();
    void selectAll();
    void selectNone();
    void invertSelection();

protected:
    void showEvent(QShowEvent* event) override;
    void listDoubleClicked() override;

private:
    QStringList baseStatement() const;
    void bindColumns();
    QStringList chosenValues();
    void setTicks(const std::function<QString(const QString&)>& tick);
    bool isMultiSelect() const { return parametrosPesquisa.utilizaMultiplasSelecao; }
    bool activeFilterShown() const { return !parametrosPesquisa.nomeCampoAtivo.isEmpty(); }

    SearchBar* searchBar_;
    ui::SpeedButton* B_Localiza;
    QAction* Pesquisar1;
    QWidget* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QWidget* pnlMultiplasSelecao;
    bool firstSearch_ = false;
};

}  // namespace zavro::framework
