/*
 * Keeps the list of entry categories of one company, each with an operation nature for inside and
 * one for outside the state. A ChildList loads and writes the rows, the grid edits them in place,
 * and the grid's add and delete keys share the handlers of the buttons. A row may be filled cell
 * by cell: the check before a post silently holds back an incomplete one, and
 * GravaNaturezaOperacao later posts, drops or reports what is still pending. Refusals throw
 * db::SilentAbort, which stops the post or the save that led to them.
 */
#include "operation_natures.h"

#include "column_controls.h"

#include <framework/detail_form.h>
#include <session/helpers.h>

#include <db/database_error.h>
#include <ui/control_kinds.h>
#include <ui/dialogs.h>
#include <ui/error_reporting.h>
#include <ui/grid_view.h>

#include <QBoxLayout>
#include <QHeaderView>

namespace zavro::purchase_parameters {

namespace {

// These serve both as field names of the rows and as names of the grid's columns, so the
// comparisons in the cell handlers rely on them being the same.
const QString kCategory = QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA");
const QString kInside = QStringLiteral("NATUREZA_DENTRO_ESTADO");
const QString kOutside = QStringLiteral("NATUREZA_FORA_ESTADO");
const char* const kNatureSearch =
    "SELECT /*PRG #6102*/ NOP.CODIGO_NATUREZA_OPERACAO \"Código\", NOP.Nome \"Descrição\" FROM "
    "ZAVRO_MAT.NATUREZA_OPERACAO NOP ";

// Shows the warning and then throws, so the code after a call is never reached.
[[noreturn]] void refuse(const QString& message) {
    ui::Dialogs::messageDialog(message, ui::DialogKind::Warning, {ui::DialogButton::Ok});
    throw db::SilentAbort();
}

}  // namespace

// Looks the code up and warns, under the caller's name for the field, when there is no such
// nature. The SQL parameter is named after the inside column but takes the value of either one. A
// null nature equals no row in SQL and is therefore reported as not registered.
bool ValidaNaturezaOperacao(db::Connection& database, const db::Value& nature, const QString& fieldName) {
    const auto found = db::openQuery(database,
                                     {QStringLiteral(" SELECT NOP.NOME FROM ZAVRO_MAT.NATUREZA_OPERACAO NOP WHERE "
                                                     "NOP.CODIGO_NATUREZA_OPERACAO = :NATUREZA_DENTRO_ESTADO")},
                                     {{QStringLiteral("NATUREZA_DENTRO_ESTADO"), nature}});
    if (!found->isEmpty())
        return true;
    ui::Dialogs::messageDialog(fieldName + QStringLiteral(" Não Cadastrada! Por Favor Verifique"),
                               ui::DialogKind::Warning, {ui::DialogButton::Ok});
    return false;
}

// Sets the statements and hooks first and builds the grid last, so the rows are fully prepared
// when the grid is attached. The page is the QObject parent and deletes this object with itself;
// the connection, record and form are not owned and must live as long.
OperationNatures::OperationNatures(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                                   framework::DetailForm& form, QWidget* page)
    : QObject(page),
      database_(database),
      record_(record),
      search_(search),
      form_(form),
      natures_(database, QStringLiteral("CODIGO_EMPRESA")) {
    db::Query& rows = natures_.rows;
    // The two tables are joined by equality, so a row whose category is missing from
    // CATEGORIA_NOTA_ENTRADA is not listed.
    rows.setSql(QStringLiteral(
        "SELECT /*PRG #6102*/ PNO.ID_PARAMETROS_NAT_OPERACAO, PNO.CODIGO_EMPRESA, PNO.SEQUENCIAL_CATEGORIA_ENTRADA, "
        "CNE.DESCRICAO DESCRICAO_CATEGORIA, PNO.NATUREZA_DENTRO_ESTADO, PNO.NATUREZA_FORA_ESTADO, PNO.GERA_FINANCEIRO "
        "FROM ZAVRO_PEC.PARAMETROS_NATUREZA_OPERACAO PNO, ZAVRO_MAT.CATEGORIA_NOTA_ENTRADA CNE WHERE "
        "PNO.SEQUENCIAL_CATEGORIA_ENTRADA = CNE.SEQUENCIAL_CATEGORIA_ENTRADA AND PNO.CODIGO_EMPRESA = "
        ":CODIGO_EMPRESA"));
    natures_.updates.insertSql = QStringList{QStringLiteral(
        "insert into ZAVRO_PEC.PARAMETROS_NATUREZA_OPERACAO (ID_PARAMETROS_NAT_OPERACAO, CODIGO_EMPRESA, "
        "SEQUENCIAL_CATEGORIA_ENTRADA, NATUREZA_DENTRO_ESTADO, NATUREZA_FORA_ESTADO, GERA_FINANCEIRO) values "
        "(:ID_PARAMETROS_NAT_OPERACAO, :CODIGO_EMPRESA, :SEQUENCIAL_CATEGORIA_ENTRADA, :NATUREZA_DENTRO_ESTADO, "
        ":NATUREZA_FORA_ESTADO, :GERA_FINANCEIRO)")};
    // The id is among the columns being set, so the row is found by its OLD_ value and not by the
    // new one.
    natures_.updates.modifySql = QStringList{QStringLiteral(
        "update ZAVRO_PEC.PARAMETROS_NATUREZA_OPERACAO set ID_PARAMETROS_NAT_OPERACAO = :ID_PARAMETROS_NAT_OPERACAO, "
        "CODIGO_EMPRESA = :CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA, "
        "NATUREZA_DENTRO_ESTADO = :NATUREZA_DENTRO_ESTADO, NATUREZA_FORA_ESTADO = :NATUREZA_FORA_ESTADO, "
        "GERA_FINANCEIRO = :GERA_FINANCEIRO where ID_PARAMETROS_NAT_OPERACAO = :OLD_ID_PARAMETROS_NAT_OPERACAO")};
    natures_.updates.deleteSql = QStringList{QStringLiteral(
        "delete from ZAVRO_PEC.PARAMETROS_NATUREZA_OPERACAO where ID_PARAMETROS_NAT_OPERACAO = "
        ":OLD_ID_PARAMETROS_NAT_OPERACAO and SEQUENCIAL_CATEGORIA_ENTRADA = :OLD_SEQUENCIAL_CATEGORIA_ENTRADA")};
    // Completes a new row before the user sees it: the id comes from the sequence, the company
    // from the parameters record, and the financial flag starts at 0. The company has to be in the
    // record by then, which is why the add button saves the record first. The buttons are
    // refreshed here because the event list below does not include inserting.
    rows.afterInsert = [this](db::Query& added) {
        added.fieldByName(QStringLiteral("ID_PARAMETROS_NAT_OPERACAO"))
            .setValue(
                session::ProximoValorSequencia(*database_, QStringLiteral("zavro_pec.sq_parametros_nat_operacao")));
        added.fieldByName(QStringLiteral("CODIGO_EMPRESA"))
            .setValue(record_->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
        added.fieldByName(QStringLiteral("GERA_FINANCEIRO")).setValue(0);
        followRows();
    };
    natures_.codeColumns = {{kCategory, QStringLiteral("ZAVRO_MAT.CATEGORIA_NOTA_ENTRADA"), kCategory,
                             QStringLiteral("Categoria Entrada não cadastrada!")}};
    natures_.beforePost = [this] { Q_Paramentros_Natureza_OperacaoBeforePost(); };
    // One handler serves the four events after which the current row or its state may differ.
    for (db::Query::Event* event : {&rows.afterOpen, &rows.afterScroll, &rows.afterCancel, &rows.afterEdit})
        *event = [this](db::Query&) { followRows(); };
    natures_.afterWrite = [this] { followRows(); };
    layOut(page);
}

void OperationNatures::layOut(QWidget* page) {
    cxGrid2 = new ui::CxGrid(page);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    ui::GridTableView* view = cxGrid2->view();
    view->setWidensToTitles(true);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Makes the button handler for a cell from its search SQL and its target column. The SQL is
    // captured as a bare pointer, so it must outlive the grid; the literals used here do.
    const auto searchIn = [this](const char* sql, const QString& column) {
        return [this, sql, column] { ui::runAction([this, sql, column] { chooseInCell(sql, column); }); };
    };
    view->setColumns(
        {{.name = kCategory,
          .fieldName = kCategory,
          .caption = QStringLiteral("Categoria Entrada"),
          .width = 110,
          .readOnly = false,
          .onButton = searchIn("SELECT /*PRG #6102*/ CNE.SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", CNE.DESCRICAO "
                               "\"Descrição\" FROM ZAVRO_MAT.CATEGORIA_NOTA_ENTRADA CNE ",
                               kCategory)},
         {.name = QStringLiteral("DESCRICAO_CATEGORIA"),
          .fieldName = QStringLiteral("DESCRICAO_CATEGORIA"),
          .caption = QStringLiteral("Descrição"),
          .width = 250,
          .focusable = false},
         {.name = kInside,
          .fieldName = kInside,
          .caption = QStringLiteral("CFOP Dentro Estado"),
          .width = 120,
          .readOnly = false,
          .onButton = searchIn(kNatureSearch, kInside)},
         {.name = kOutside,
          .fieldName = kOutside,
          .caption = QStringLiteral("CFOP Fora Estado"),
          .width = 120,
          .readOnly = false,
          .onButton = searchIn(kNatureSearch, kOutside)},
         {.name = QStringLiteral("GERA_FINANCEIRO"),
          .fieldName = QStringLiteral("GERA_FINANCEIRO"),
          .caption = QStringLiteral("Gerar Financeiro"),
          .width = 100,
          .checkBox = true,
          .readOnly = false}});
    view->setDataset(&natures_.rows);
    // A confirmed cell is posted at once; a category typed in brings its description.
    view->datasetModel()->postsCellChanges = true;
    view->datasetModel()->onCellWritten = [this, view](int column) {
        if (view->columnAt(column)->fieldName == kCategory)
            describeCategory();
    };
    // The grid's own Insert and Ctrl+Del go through the buttons: a row is added only to a saved record.
    view->onAddRow = [this] { ui::runAction([this] { SpeedButton17Click(); }); };
    view->onDeleteRow = [this] { ui::runAction([this] { SpeedButton19Click(); }); };
    view->addsRowBelowLast = false;

    SpeedButton17 = listButton(page, "SpeedButton17", QStringLiteral("Adiciona"), QStringLiteral("Adiciona categoria"));
    SpeedButton18 = listButton(page, "SpeedButton18", QStringLiteral("Altera"), QStringLiteral("Altera categoria"));
    SpeedButton19 = listButton(page, "SpeedButton19", QStringLiteral("Exclui"), QStringLiteral("Exclui categoria"));
    // Change and delete start disabled and stay so until followRows finds a row to work on.
    SpeedButton18->setEnabled(false);
    SpeedButton19->setEnabled(false);
    static_cast<QBoxLayout*>(page->layout())
        ->addLayout(listWithButtons(cxGrid2, {SpeedButton17, SpeedButton18, SpeedButton19}));
    onClick(SpeedButton17, this, [this] { SpeedButton17Click(); });
    onClick(SpeedButton18, this, [this] { SpeedButton18Click(); });
    onClick(SpeedButton19, this, [this] { SpeedButton19Click(); });
}

void OperationNatures::openFor(const db::Value& company) {
    natures_.openFor(company);
}

// Enables change and delete when the form may write and there is a row. The insert state is
// accepted by itself, so the first row of an empty list can be removed while it is still being
// typed.
void OperationNatures::followRows() {
    const bool rows = form_.mayWrite() && natures_.rows.isActive() &&
                      (natures_.rows.state() == db::Query::State::Insert || !natures_.rows.isEmpty());
    SpeedButton18->setEnabled(rows);
    SpeedButton19->setEnabled(rows);
}

void OperationNatures::SpeedButton17Click() {
    // The button's state is checked again because the grid's add key arrives here without going
    // through the button. The save comes next, and a record that could not be saved gets no new
    // row.
    if (!SpeedButton17->isEnabled() || !form_.saveRecordBeforeChild())
        return;
    natures_.rows.insert();
    cxGrid2->view()->setFocus();
}

void OperationNatures::SpeedButton18Click() {
    if (!SpeedButton18->isEnabled() || !form_.saveRecordBeforeChild())
        return;
    // A row already being added or changed is left in its state; edit starts from browsing alone,
    // and on a row that exists.
    if (natures_.rows.state() == db::Query::State::Browse && !natures_.rows.isEmpty())
        natures_.rows.edit();
}

void OperationNatures::SpeedButton19Click() {
    if (!SpeedButton19->isEnabled())
        return;
    db::Query& rows = natures_.rows;
    // A row being inserted may be removed even from an otherwise empty list; with nothing to
    // delete the click is ignored.
    if (rows.state() != db::Query::State::Insert && rows.isEmpty())
        return;
    rows.deleteRecord();
}

// Puts the code chosen in the search into the given cell and tries to post the row. In a new row
// the first two choices fill their cells but the post is held back silently as incomplete; the
// third completes the row and it goes on to the other checks.
void OperationNatures::chooseInCell(const char* sql, const QString& column) {
    const db::Value chosen = framework::runLookupSearch(search_, {.sql = framework::fixedSql(sql)});
    // Nothing was chosen: the row is left untouched and is not put into edit.
    if (chosen.isNull())
        return;
    db::Query& rows = natures_.rows;
    // A row already in insert or edit keeps that state and what has been typed in it.
    if (rows.state() == db::Query::State::Browse)
        rows.edit();
    rows.fieldByName(column).setValue(chosen.toDouble());
    // The value is set on the field and not typed into the cell, so the description has to be
    // asked for here, before the row is posted.
    if (column == kCategory)
        describeCategory();
    rows.post();
}

// The code column has the same name in the rows and in the category table, so it is passed twice.
void OperationNatures::describeCategory() {
    natures_.describe(kCategory, QStringLiteral("ZAVRO_MAT.CATEGORIA_NOTA_ENTRADA"), kCategory,
                      QStringLiteral("DESCRICAO_CATEGORIA"));
}

// The three codes are required; the description and the financial flag do not count.
bool OperationNatures::complete() {
    for (const QString& column : {kCategory, kInside, kOutside})
        if (natures_.rows.fieldByName(column).asString().isEmpty())
            return false;
    return true;
}

// Settles the row still open when the record is saved or closed. A complete row is posted and so
// passes the checks before a post, an untouched new row is dropped, and anything else stops the
// caller. For example, a new row with a category but no natures is reported, and so is an existing
// row whose category was cleared.
void OperationNatures::GravaNaturezaOperacao() {
    db::Query& rows = natures_.rows;
    if (!natures_.pending())
        return;
    if (complete()) {
        rows.post();
        return;
    }
    const bool empty = rows.fieldByName(kCategory).asString().isEmpty() &&
                       rows.fieldByName(kInside).asString().isEmpty() &&
                       rows.fieldByName(kOutside).asString().isEmpty();
    // Just a new row is dropped this way; an existing row with its three codes cleared falls
    // through to the message, so emptying it does not pass for undoing the change.
    if (rows.state() == db::Query::State::Insert && empty) {
        rows.cancel();
        return;
    }
    // Kept unposted while being typed, an incomplete row stops a save or a closing with its reason.
    ui::Dialogs::messageBox(QStringLiteral("Linha incompleta em Outras Operações: informe a Categoria Entrada, o CFOP "
                                           "Dentro Estado e o CFOP Fora Estado."),
                            QStringLiteral("Atenção"), ui::DialogIcon::Warning, {ui::DialogButton::Ok});
    // Brings the user back to the row, which stays open with what was typed.
    cxGrid2->view()->setFocus();
    throw db::SilentAbort();
}

// Checks a row from the cheapest test to the dearest: completeness, a category repeated in the
// list, a category used by the record's own settings, then the two natures. The first failure
// throws and the row is not written.
void OperationNatures::Q_Paramentros_Natureza_OperacaoBeforePost() {
    db::Query& rows = natures_.rows;
    // Silent because confirming a cell posts at once, and a message would appear after each of the
    // first cells of a new row.
    if (!complete())
        throw db::SilentAbort();
    const db::Field& categoryField = rows.fieldByName(kCategory);
    const db::Value category = categoryField.value();
    // A new row, or a changed one whose category changed: the stored row then
    // holds the old category and cannot match itself.
    const bool categoryIsNew = rows.state() == db::Query::State::Insert ||
                               category.toString() != categoryField.oldValue().toString();
    // Changing a row from category 7 to 9 looks for another row with 9. Changing just a nature in
    // the row with 7 skips the query, which would find that same row and refuse it. The search is
    // limited to the row's company, so another company may use the same category.
    if (categoryIsNew && !db::openQuery(*database_,
                                        {QStringLiteral("select 1 reg from zavro_pec.parametros_natureza_operacao p where "
                                                        "p.sequencial_categoria_entrada = :sequencial_categoria_entrada "
                                                        "and p.codigo_empresa = :codigo_empresa ")},
                                        {{QStringLiteral("sequencial_categoria_entrada"), category},
                                         {QStringLiteral("codigo_empresa"),
                                          rows.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value()}})
                               ->isEmpty()) {
        ui::Dialogs::messageBox(QStringLiteral("Esta Categoria Entrada ja está parametrizada!"),
                                QStringLiteral("Atenção"), ui::DialogIcon::Warning, {ui::DialogButton::Ok});
        throw db::SilentAbort();
    }
    // The settings of the parameters record that reserve a category, each with the two lines of
    // its message. They are read from the record as it stands in memory, including changes not yet
    // saved.
    const struct {
        const char* column;
        const char* first;
        const char* second;
    } taken[] = {
        {"CATEGORIA_A_PRAZO", "Categoria já cadastrada Para Faturamento Entrada - A Prazo. ",
         "Na Aba Faturamento -  Natureza da Operação / Categoria - Faturamento Entrada - Grupo Categoria - Campo A "
         "Prazo. "},
        {"CATEGORIA_A_VISTA", "Categoria já cadastrada Para Faturamento Entrada - A Vista. ",
         "Na Aba Faturamento -  Natureza da Operação / Categoria - Faturamento Entrada - Grupo Categoria - A Vista. "},
        {"CATEGORIA_DEVOLUCAO_ENTRADA", "Categoria já cadastrada Para Devolução - NF Entrada. ",
         "Na Aba Faturamento -  Natureza da Operação / Categoria - Devolução - Grupo Categoria - NF Entrada. "},
    };
    for (const auto& setting : taken) {
        const db::Field& used = record_->fieldByName(QLatin1String(setting.column));
        // An unset setting reserves nothing and is passed over before its number is compared.
        if (!used.isNull() && used.asFloat() == category.toDouble())
            refuse(QString::fromUtf8(setting.first) + QLatin1Char('\r') + QString::fromUtf8(setting.second));
    }
    // The second nature is looked up after the first is found, so with both wrong the user gets
    // one message at a time. The function has already shown it, so the throw needs none.
    if (!ValidaNaturezaOperacao(*database_, rows.fieldByName(kInside).value(),
                                QStringLiteral("CFOP Dentro do Estado")) ||
        !ValidaNaturezaOperacao(*database_, rows.fieldByName(kOutside).value(), QStringLiteral("CFOP Fora do Estado")))
        throw db::SilentAbort();
}

}  // namespace zavro::purchase_parameters
