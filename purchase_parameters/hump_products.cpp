/*
 * Keeps the list of products flagged PRODUTO_CUPIM = 1 and the cattle species each comes from.
 * Adding or removing a product only switches that flag through a recorded update, after which
 * open() reads the list again. A species is written differently, by posting the grid's row through
 * the list's own update statement. The detail form decides whether writing is allowed and supplies
 * the company for the history. The constructor builds the controls, and open() must follow to load
 * the rows and apply the rights.
 */
#include "hump_products.h"

#include "column_controls.h"

#include <framework/detail_form.h>
#include <session/helpers.h>
#include <session/recorded_update.h>

#include <ui/control_kinds.h>
#include <ui/data_controls.h>
#include <ui/dialogs.h>
#include <ui/error_reporting.h>
#include <ui/grid_view.h>

#include <QBoxLayout>
#include <QGroupBox>

namespace zavro::purchase_parameters {

namespace {

// The query, the grid, the code check and the description all find their fields by these two
// names, so they must match the columns the select returns.
const QString kSpecies = QStringLiteral("ID_ESPECIE_GADO_CUPIM");
const QString kSpeciesName = QStringLiteral("DESCRICAO_ESPECIE");

}  // namespace

// The page becomes the QObject parent and so deletes this object. The row callbacks use the remove
// button, which layOut() creates, so the rows must not be opened before the constructor has
// finished.
HumpProducts::HumpProducts(db::Connection* database, const framework::SearchDialogs& search,
                           framework::DetailForm& form, QWidget* page)
    : QObject(page), database_(database), search_(search), form_(form), products_(database) {
    // The outer join, marked (+), keeps products that have no species yet. With a plain join a
    // product just added without one would not appear, and its species could not be filled in.
    products_.rows.setSql(QStringLiteral(
        "SELECT P.SEQUENCIAL_PRODUTO ,P.CODIGO_PRODUTO ,P.DESCRICAO ,P.ID_ESPECIE_GADO_CUPIM ,E.DESCRICAO "
        "DESCRICAO_ESPECIE FROM ZAVRO_VEN.PRODUTO P ,ZAVRO_PEC.ESPECIE_GADO E WHERE P.PRODUTO_CUPIM = 1 AND "
        "P.ID_ESPECIE_GADO_CUPIM = E.ID_ESPECIE_GADO(+) ORDER BY P.CODIGO_PRODUTO"));
    // Only the species is saved here. DESCRICAO_ESPECIE comes from the joined table and serves for
    // display.
    products_.updates.modifySql =
        QStringList{QStringLiteral("update zavro_ven.produto set id_especie_gado_cupim = :id_especie_gado_cupim where "
                                   "sequencial_produto = :old_sequencial_produto")};
    // Ties the species column to the table and key its code must exist in, with the message for a
    // code that does not.
    products_.codeColumns = {
        {kSpecies, QStringLiteral("ZAVRO_PEC.ESPECIE_GADO"), QStringLiteral("ID_ESPECIE_GADO"), QStringLiteral("Espécie Origem não cadastrada!")}};
    products_.rows.afterScroll = [this](db::Query&) { followRows(); };
    products_.afterWrite = [this] { followRows(); };
    layOut(page);
}

void HumpProducts::layOut(QWidget* page) {
    auto* removal = columnControl<ui::DBRadioGroup>(page, "rgRemocaoCupim", "REMOCAO_CUPIM");
    removal->setItems(
        {QStringLiteral("Remoção Cupim antes da Balança Abate"), QStringLiteral("Remoção Cupim após Balança Abate")},
        {QStringLiteral("A"), QStringLiteral("P")});
    removal->setColumns(2);

    auto* group = new QGroupBox(QStringLiteral("Produtos Cupim"), page);
    group->setObjectName(QStringLiteral("grbProdutosCupim"));
    grdProdutoCupim = new ui::CxGrid(group);
    grdProdutoCupim->setObjectName(QStringLiteral("grdProdutoCupim"));
    ui::GridTableView* view = grdProdutoCupim->view();
    view->setColumns(
        {{.name = QStringLiteral("CODIGO_PRODUTO"),
          .fieldName = QStringLiteral("CODIGO_PRODUTO"),
          .caption = QStringLiteral("Código"),
          .width = 80},
         {.name = QStringLiteral("DESCRICAO"),
          .fieldName = QStringLiteral("DESCRICAO"),
          .caption = QStringLiteral("Descrição"),
          .width = 250},
         {.name = kSpecies,
          .fieldName = kSpecies,
          .caption = QStringLiteral("Espécie Origem"),
          .width = 100,
          .readOnly = false,
          .onButton = [this] { ui::runAction([this] { cxRemocaoCupimIDEspeciePropertiesButtonClick(); }); }},
         {.name = kSpeciesName, .fieldName = kSpeciesName, .caption = QStringLiteral("Descrição"), .width = 200}});
    view->setWidensToTitles(true);
    view->setDataset(&products_.rows);
    // A species typed in brings its description and is written at once.
    view->datasetModel()->onCellWritten = [this](int) {
        // The description is filled in before the post, while the row is still being edited.
        describeSpecies();
        products_.rows.post();
    };
    btnIncluirProduto =
        listButton(group, "btnIncluirProduto", QStringLiteral("Adiciona"), QStringLiteral("Inclui Produto"));
    btnExcluiProduto =
        listButton(group, "btnExcluiProduto", QStringLiteral("Exclui"), QStringLiteral("Exclui Produto"));
    (new QVBoxLayout(group))->addLayout(listWithButtons(grdProdutoCupim, {btnIncluirProduto, btnExcluiProduto}));
    onClick(btnIncluirProduto, this, [this] { btnIncluirProdutoClick(); });
    onClick(btnExcluiProduto, this, [this] { btnExcluiProdutoClick(); });

    // The cast is unchecked: the page must already have a box layout when the constructor runs.
    // The stretch of 1 gives the spare room to the product group rather than to the radio buttons.
    auto* layout = static_cast<QBoxLayout*>(page->layout());
    layout->addWidget(removal);
    layout->addWidget(group, 1);
}

// Called again after each change of a flag, since that moves a product into or out of the query's
// result. The write permission is asked anew each time, and the remove button comes last because
// it depends on the rows just read.
void HumpProducts::open() {
    products_.readAgain();
    grdProdutoCupim->view()->setReadOnly(!form_.mayWrite());
    btnIncluirProduto->setEnabled(form_.mayWrite());
    followRows();
}

// Shared by open(), scrolling and the callback after a write, so the remove button stays in step
// with the current row.
void HumpProducts::followRows() {
    products_.enableRemove(btnExcluiProduto, form_.mayWrite());
}

// Takes 1 to put a product on the list and 0 to take it off. The product is selected by its code,
// while SEQUENCIAL_PRODUTO is named as the key column. Without an open main table the company is
// passed as an empty value instead of reading a field from a closed dataset.
void HumpProducts::MarcaProdutoCupim(int flag, double product) {
    // The products are every company's; their history goes under the company shown.
    session::updateRecorded(*database_, {.table = QStringLiteral("ZAVRO_VEN.PRODUTO"),
                                         .keyColumn = QStringLiteral("SEQUENCIAL_PRODUTO"),
                                         .column = QStringLiteral("PRODUTO_CUPIM"),
                                         .value = flag,
                                         .condition = QStringLiteral("CODIGO_PRODUTO = :CODIGO_PRODUTO"),
                                         .parameters = {{QStringLiteral("CODIGO_PRODUTO"), product}},
                                         .company = form_.MainTable != nullptr && form_.MainTable->isActive()
                                                        ? form_.MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value()
                                                        : db::Value()});
}

void HumpProducts::btnIncluirProdutoClick() {
    // The button's state carries the write permission set by open(), so a direct call to this
    // method is held to it as well.
    if (!btnIncluirProduto->isEnabled())
        return;
    // Only products flagged 0 are offered, so one already on the list cannot be picked again. A
    // null result means nothing was chosen, and nothing is written.
    const db::Value product = framework::runLookupSearch(
        search_, {.sql = framework::fixedSql("SELECT CODIGO_PRODUTO \"Código\", DESCRICAO \"Descrição\" FROM "
                                             "ZAVRO_VEN.PRODUTO WHERE PRODUTO_CUPIM = 0"),
                  .defaultField = 2,
                  .defaultOperator = 3});
    if (product.isNull())
        return;
    MarcaProdutoCupim(1, product.toDouble());
    open();
}

void HumpProducts::btnExcluiProdutoClick() {
    db::Query& rows = products_.rows;
    if (!btnExcluiProduto->isEnabled() || rows.isEmpty())
        return;
    if (ui::Dialogs::messageDialog(QStringLiteral("Deseja excluir registro?"), ui::DialogKind::Confirmation,
                                   {ui::DialogButton::Yes, ui::DialogButton::No}) != ui::DialogButton::Yes)
        return;
    // The product itself is not deleted. Its species is left as it was, so adding the product
    // again brings that species back with it.
    MarcaProdutoCupim(0, rows.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asFloat());
    open();
}

void HumpProducts::cxRemocaoCupimIDEspeciePropertiesButtonClick() {
    db::Query& rows = products_.rows;
    if (!form_.mayWrite() || rows.isEmpty())
        return;
    // The search offers active species only, sorted by description.
    const db::Value species = framework::runLookupSearch(
        search_, {.sql = framework::fixedSql("SELECT id_especie_gado \"Código\", descricao \"Descrição\" FROM "
                                             "zavro_pec.especie_gado where ativo = 1 order by descricao"),
                  .defaultField = 2,
                  .defaultOperator = 3});
    if (species.isNull())
        return;
    // The row may already be in edit when the button is pressed, for instance after typing in the
    // cell, so edit() is called only from browsing.
    if (rows.state() == db::Query::State::Browse)
        rows.edit();
    rows.fieldByName(kSpecies).setValue(species.toDouble());
    // Same order as for a typed species: describe, then post.
    describeSpecies();
    rows.post();
}

// Works on the current row: with species 3 it looks up id_especie_gado = 3 and puts the
// description found into DESCRICAO_ESPECIE. That text is not saved; the next reading gets it from
// the join.
void HumpProducts::describeSpecies() {
    products_.describe(kSpecies, QStringLiteral("zavro_pec.especie_gado"), QStringLiteral("id_especie_gado"),
                       kSpeciesName);
}

}  // namespace zavro::purchase_parameters
