#pragma once

#include "browse_parts.h"
#include "entry_grid5.h"

namespace zavro::framework {

// The older browse form: the concrete form sets MainTable (and may set the
// query filter and sorting act on); rights are read once at show; the filter
// is the free-text dialog, remembered between uses; title clicks alternate
// ascending and descending.
class TF_EntryGrid2 : public BrowseForm {
public:
    explicit TF_EntryGrid2(db::Connection* database, QWidget* parent = nullptr);

    db::Query* MainTable = nullptr;
    db::Query* MainTableFiltro = nullptr;
    void SetMaintableFiltro(db::Query* Query) { MainTableFiltro = Query; }

    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QStringList ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }

    void B_FiltroClick() override;
    // Applies an extra condition from code, without showing the dialog.
    void AplicaFiltro(const QString& Condicao);
    // Title click of the concrete form's grid: ascending, then descending, then ascending.
    void OnCliqueTitulo(ui::DatasetTableView* grid, int column);
    // Reads the current row of MainTable again from the database, writing nothing.
    void AtualizaValueFields(const QString& pChaveUnica);

protected:
    void FormShow() override;
    QString listingTitle() const override { return QStringLiteral("Listagem ") + windowTitle(); }
    bool printsGridInOlderListing() const override { return true; }

    QAction* Permisses1;

private:
    void filter(bool hidden, const QString& extraCondition);
};

}  // namespace zavro::framework
