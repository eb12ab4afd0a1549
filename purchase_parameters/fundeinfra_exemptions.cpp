/*
 * Keeps two lists of Fundeinfra exemptions, one of entry categories and one of suppliers, in a
 * single table whose rows differ by the code column they fill. A constant per list supplies SQL,
 * names and messages, so the same methods serve both. The constructor prepares the queries and
 * their handlers, then builds the tabs over them; openFor later loads a company's rows. A code
 * comes in through the search in add or by typing over a cell, which is posted at once and read
 * again from the event loop. Loading, scrolling and writing all lead to followRows, which decides
 * afresh whether the remove button can be used.
 */
#include "fundeinfra_exemptions.h"

#include "column_controls.h"

#include <framework/detail_form.h>
#include <session/helpers.h>

#include <db/record_reread.h>

#include <ui/control_kinds.h>
#include <ui/dialogs.h>
#include <ui/error_reporting.h>
#include <ui/grid_view.h>

#include <QBoxLayout>
#include <QGroupBox>
#include <QTabWidget>

namespace zavro::purchase_parameters {

// What tells one exemption list from the other.
struct ExemptionKind {
    // Object names and column names are read as Latin-1, so they must stay ASCII; captions,
    // statements and messages are read as UTF-8 and may hold accents.
    const char* tab;
    const char* tabCaption;
    const char* grid;
    const char* insert;
    const char* remove;
    // One string serves as table column, as bound parameter and as grid field, so the list
    // statement has to return the column under exactly this name.
    const char* codeColumn;
    const char* descriptionColumn;
    // Must take the company as :codigo_empresa and return id_parametros_fundeinfra, which the
    // update and delete statements use as their key.
    const char* statement;
    // The search of the ones not yet exempt; %1 is the company.
    const char* search;
    // The table a typed code must name, and what a code that names nothing is told with.
    const char* codeTable;
    const char* codeKey;
    const char* unknown;
};

namespace {

// The join also keeps the two lists apart: a row inserted for a supplier leaves
// categoria_entrada_isenta unset, and null equals no category key. The search offers categories
// with ativa = 1, visibilidade 'F' and IMPRIME_NOTA_DEVOLUCAO = 1; NVL makes a null flag count as
// 0, so such a category is left out.
const ExemptionKind kCategories{
    "tsCategoriaEntrada",
    " Categoria Entrada ",
    "cxGridCategoriaEntrada",
    "btnInsertCategoriaEntrada",
    "btnDeleteCategoriaEntrada",
    "categoria_entrada_isenta",
    "descricao_Categoria",
    "SELECT f.id_parametros_fundeinfra, f.codigo_empresa, f.categoria_entrada_isenta, c.descricao "
    "descricao_Categoria FROM zavro_pec.parametros_fundeinfra f, zavro_mat.categoria_nota_entrada c WHERE "
    "c.sequencial_categoria_entrada = f.categoria_entrada_isenta and f.codigo_empresa = :codigo_empresa order by "
    "f.id_parametros_fundeinfra",
    "SELECT c.sequencial_categoria_entrada \"Código\", c.descricao \"Descrição\" FROM zavro_mat.categoria_nota_entrada "
    "c WHERE NVL(c.ativa,0) = 1 AND c.visibilidade = 'F' AND NVL(C.IMPRIME_NOTA_DEVOLUCAO,0) = 1 AND NOT EXISTS "
    "(SELECT 1 FROM zavro_pec.parametros_fundeinfra f WHERE f.categoria_entrada_isenta = "
    "c.sequencial_categoria_entrada AND f.codigo_Empresa = %1)",
    "ZAVRO_MAT.CATEGORIA_NOTA_ENTRADA",
    "SEQUENCIAL_CATEGORIA_ENTRADA",
    "Categoria Entrada não cadastrada!"};

// The search offers suppliers whose situacao is 'A', while the list has no such condition: an
// exempt supplier stays listed when its situacao changes.
const ExemptionKind kSuppliers{
    "tsFornecedor",
    " Fornecedor ",
    "cxGridFornecedor",
    "btnInsertFornecedor",
    "btnDeleteFornecedor",
    "codigo_fornecedor_isento",
    "razao_social",
    "SELECT f.id_parametros_fundeinfra, f.codigo_empresa, f.codigo_fornecedor_isento, fo.razao_social FROM "
    "zavro_pec.parametros_fundeinfra f, zavro_mat.fornecedor fo WHERE fo.codigo_fornecedor = "
    "f.codigo_fornecedor_isento and f.codigo_empresa = :codigo_empresa order by f.id_parametros_fundeinfra",
    "SELECT fo.codigo_fornecedor \"Código\", fo.razao_social \"Razão Social\" FROM zavro_mat.fornecedor fo WHERE "
    "fo.situacao = 'A' AND NOT EXISTS (SELECT 1 FROM zavro_pec.parametros_fundeinfra f WHERE "
    "f.codigo_fornecedor_isento = fo.codigo_fornecedor AND f.codigo_Empresa = %1)",
    "ZAVRO_MAT.FORNECEDOR",
    "CODIGO_FORNECEDOR",
    "Fornecedor não cadastrado!"};

const QString kCompanyParameter = QStringLiteral("codigo_empresa");

}  // namespace

// The page becomes the Qt parent and so deletes this object with itself. The order of lists_ is
// fixed: the header's accessors and click methods take index 0 for categories and index 1 for
// suppliers.
FundeinfraExemptions::FundeinfraExemptions(db::Connection* database, db::Query* record,
                                           const framework::SearchDialogs& search, framework::DetailForm& form,
                                           QWidget* page)
    : QObject(page),
      database_(database),
      record_(record),
      search_(search),
      form_(form),
      lists_{{{kCategories, ChildList(database, kCompanyParameter)},
              {kSuppliers, ChildList(database, kCompanyParameter)}}} {
    // The handlers set here hand over the remove button that layOut makes, so no list may be
    // opened before both steps are done.
    for (Exemptions& exemptions : lists_) prepare(exemptions);
    layOut(page);
}

void FundeinfraExemptions::prepare(Exemptions& exemptions) {
    const ExemptionKind& kind = exemptions.kind;
    ChildList& list = exemptions.list;
    list.rows.setSql(QString::fromUtf8(kind.statement));
    const QString code = QString::fromLatin1(kind.codeColumn);
    // arg replaces both places of %1, so for suppliers the column is codigo_fornecedor_isento and
    // its value :codigo_fornecedor_isento.
    list.updates.insertSql = QStringList{
        QStringLiteral("insert into zavro_pec.parametros_fundeinfra (id_parametros_fundeinfra, codigo_empresa, %1) "
                       "values (:id_parametros_fundeinfra, :codigo_empresa, :%1)")
            .arg(code)};
    // The key is bound twice, as the new value in the set list and under its old_ name in the
    // where clause, so the row is found by the key it had before the change.
    list.updates.modifySql = QStringList{
        QStringLiteral("update zavro_pec.parametros_fundeinfra set id_parametros_fundeinfra = :id_parametros_fundeinfra, "
                       "codigo_empresa = :codigo_empresa, %1 = :%1 where id_parametros_fundeinfra = "
                       ":old_id_parametros_fundeinfra")
            .arg(code)};
    list.codeColumns = {{code, QString::fromLatin1(kind.codeTable), QString::fromLatin1(kind.codeKey),
                         QString::fromUtf8(kind.unknown)}};
    list.updates.deleteSql = QStringList{QStringLiteral(
        "delete zavro_pec.parametros_fundeinfra where id_parametros_fundeinfra = :old_id_parametros_fundeinfra")};
    // Runs on rows.insert() and fills what the user doesn't choose: the company comes from the
    // record as it stands at that moment, the key from the sequence. The code column is left for
    // add to fill.
    list.rows.afterInsert = [this](db::Query& rows) {
        rows.fieldByName(QStringLiteral("codigo_empresa"))
            .setValue(record_->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
        rows.fieldByName(QStringLiteral("id_parametros_fundeinfra"))
            .setValue(session::ProximoValorSequencia(*database_, QStringLiteral("ZAVRO_PEC.SQ_PARAMETROS_FUNDEINFRA")));
    };
    // The reference stays good because the captured element of lists_ itself owns the query that
    // holds this handler.
    list.rows.afterScroll = [this, &exemptions](db::Query&) { followRows(exemptions); };
    // A code typed over is read again, so that its description follows: once
    // the grid has closed the cell's editor, which the list read again would take away.
    list.afterWrite = [this, &exemptions] {
        followRows(exemptions);
        // With this as context, a call still waiting in the queue is dropped when the object is
        // destroyed, so the captured query can't be used after its end.
        QMetaObject::invokeMethod(
            this,
            [&rows = exemptions.list.rows] {
                // Between the write and this call the list may have been closed, emptied or put
                // into editing again. Only a row that is merely being browsed is read again, so
                // that typing in progress isn't disturbed.
                if (rows.isActive() && rows.state() == db::Query::State::Browse && !rows.isEmpty())
                    ui::runAction([&rows] { db::readRecordAgain(rows); });
            },
            Qt::QueuedConnection);
    };
}

void FundeinfraExemptions::layOut(QWidget* page) {
    auto* group = new QGroupBox(QStringLiteral(" Isenções Fundeinfra "), page);
    group->setObjectName(QStringLiteral("gbIsencoesFundeinfra"));
    auto* pages = new QTabWidget(group);
    pages->setObjectName(QStringLiteral("pgcIsencoesFundeinfra"));
    (new QVBoxLayout(group))->addWidget(pages);
    for (Exemptions& exemptions : lists_) {
        const ExemptionKind& kind = exemptions.kind;
        auto* tab = new QWidget(pages);
        tab->setObjectName(QLatin1String(kind.tab));
        pages->addTab(tab, QString::fromUtf8(kind.tabCaption));
        exemptions.grid = new ui::CxGrid(tab);
        exemptions.grid->setObjectName(QLatin1String(kind.grid));
        ui::GridTableView* view = exemptions.grid->view();
        view->setColumns({{.name = QString::fromLatin1(kind.codeColumn),
                           .fieldName = QString::fromLatin1(kind.codeColumn),
                           .caption = QStringLiteral("Código"),
                           .width = 70,
                           .readOnly = false},
                          {.name = QString::fromLatin1(kind.descriptionColumn),
                           .fieldName = QString::fromLatin1(kind.descriptionColumn),
                           .caption = QStringLiteral("Descrição"),
                           .width = 400}});
        view->setDataset(&exemptions.list.rows);
        // A code typed over is written at once.
        view->datasetModel()->postsCellChanges = true;
        exemptions.insert =
            listButton(tab, kind.insert, QStringLiteral("Adiciona"), QStringLiteral("Adiciona isenção"));
        exemptions.remove = listButton(tab, kind.remove, QStringLiteral("Exclui"), QStringLiteral("Exclui isenção"));
        // Stays disabled until a list is opened and followRows has judged its rows.
        exemptions.remove->setEnabled(false);
        auto* column = new QVBoxLayout(tab);
        column->addLayout(listWithButtons(exemptions.grid, {exemptions.insert, exemptions.remove}));
        onClick(exemptions.insert, this, [this, &exemptions] { add(exemptions); });
        onClick(exemptions.remove, this, [this, &exemptions] { remove(exemptions); });
    }
    // The page must already carry a box layout, as the cast is not checked. Stretch 1 gives the
    // group the spare room.
    static_cast<QBoxLayout*>(page->layout())->addWidget(group, 1);
}

// followRows is called outright after each opening, so the button is right even if opening an
// empty list reports no scroll.
void FundeinfraExemptions::openFor(const db::Value& company) {
    for (Exemptions& exemptions : lists_) {
        exemptions.list.openFor(company);
        followRows(exemptions);
    }
}

// Combines what the list knows of its rows with the form's right to write.
void FundeinfraExemptions::followRows(Exemptions& exemptions) {
    exemptions.list.enableRemove(exemptions.remove, form_.mayWrite());
}

// The header's click methods also get here without a real click, so the button's state and the
// right to write are both tested.
void FundeinfraExemptions::add(Exemptions& exemptions) {
    if (!exemptions.insert->isEnabled() || !form_.mayWrite())
        return;
    // The search takes finished SQL text instead of bound parameters, so the company is put in as
    // a number: company 3 ends the text with "f.codigo_Empresa = 3)".
    const QString sql = QString::fromUtf8(exemptions.kind.search)
                            .arg(companyNumber(record_->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value()));
    // Fields count from 1 in these two-column lists: the code is what comes back, and the
    // description is the field searched by default.
    const db::Value chosen = framework::runLookupSearch(
        search_, {.sql = [sql] { return sql; }, .resultField = 1, .defaultField = 2, .defaultOperator = 1});
    // The order of the two tests matters: when the search is given up, the record is not saved for
    // nothing. A row needs its saved record first.
    if (chosen.isNull() || !form_.saveRecordBeforeChild())
        return;
    db::Query& rows = exemptions.list.rows;
    // afterInsert has set the company and the key by the time this returns, so only the code is
    // missing before the post.
    rows.insert();
    rows.fieldByName(QString::fromLatin1(exemptions.kind.codeColumn)).setValue(chosen.toDouble());
    rows.post();
    // Read again for the description, for the company the record now holds.
    exemptions.list.openFor(record_->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    followRows(exemptions);
}

// The right to write is not asked again here: followRows has already worked it into the button's
// enabled state.
void FundeinfraExemptions::remove(Exemptions& exemptions) {
    if (!exemptions.remove->isEnabled())
        return;
    if (ui::Dialogs::messageDialog(QStringLiteral("Deseja excluir registro?"), ui::DialogKind::Confirmation,
                                   {ui::DialogButton::Yes, ui::DialogButton::No}) != ui::DialogButton::Yes)
        return;
    exemptions.list.rows.deleteRecord();
}

}  // namespace zavro::purchase_parameters
