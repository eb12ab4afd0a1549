/*
 * Runs the Fundesa page: a switch, the index and tax type held in the parameters record, and a
 * grid with a value in index units for each species group. Leaving the index edit stores the
 * index's name, sign and value of today in the record, and the hook before a row's post multiplies
 * by that stored value. Adding a group or changing a row saves the record first, because the rows
 * belong to its company. The switch locks or unlocks the whole group, after which a visit without
 * the right to write has the list locked again.
 */
#include "fundesa_tab.h"

#include "column_controls.h"
#include "tax_type_check.h"
#include "ui_detail_frame.h"

#include <framework/detail_form.h>
#include <session/helpers.h>

#include <db/display_format.h>
#include <db/query.h>
#include <ui/control_colours.h>
#include <ui/data_controls.h>
#include <ui/error_reporting.h>
#include <ui/grid_view.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace zavro::purchase_parameters {

namespace {

const QString kValueColumn = QStringLiteral("VALOR_INDICE");
const QString kCompany = QStringLiteral("CODIGO_EMPRESA");

}  // namespace

// The database, record and form are kept by address and must outlive the tab, while the search
// dialogs are copied. The frame is used only during construction, for the page to build on.
FundesaTab::FundesaTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                       framework::DetailForm& form, Ui::ParametersDetailFrame& frame, QObject* parent)
    : QObject(parent), database_(database), record_(record), search_(search), form_(form), values_(database, kCompany) {
    db::Query& rows = values_.rows;
    // The value per head is worked out by the database with the index value of today, to 4 places:
    // 2.5 units at 10.12345 give 25.308625, shown as 25.3086. The joins drop a row whose species
    // group doesn't exist.
    rows.setSql(QStringLiteral(
        "SELECT PF.* ,G.DESCRICAO DESCRICAO_GRUPO_ESPECIE ,ROUND(PF.VALOR_INDICE * ZAVRO_FIN.VALOR_INDICE "
        "(P.FUNDESA_CODIGO_INDICE,TRUNC(SYSDATE)),4) VALOR_CABECA FROM ZAVRO_PEC.PARAMETROS_FUNDESA PF "
        ",ZAVRO_PEC.PARAMETROS P ,ZAVRO_PEC.GRUPO_ESPECIE G WHERE PF.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND "
        "PF.ID_GRUPO_ESPECIE = G.ID_GRUPO_ESPECIE AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY G.ID_GRUPO_ESPECIE"));
    // The group's description and the value per head come from the select alone, so neither this
    // statement nor the update writes them.
    values_.updates.insertSql = QStringList{QStringLiteral(
        "insert into zavro_pec.parametros_fundesa (id_parametros_fundesa , codigo_empresa , id_grupo_especie , "
        "valor_indice) values (:id_parametros_fundesa, :codigo_empresa, :id_grupo_especie, :valor_indice)")};
    values_.updates.modifySql = QStringList{QStringLiteral(
        "update zavro_pec.parametros_fundesa set id_parametros_fundesa = :id_parametros_fundesa, codigo_empresa = "
        ":codigo_empresa, id_grupo_especie = :id_grupo_especie, valor_indice = :valor_indice where "
        "id_parametros_fundesa = :old_id_parametros_fundesa")};
    values_.updates.deleteSql = QStringList{
        QStringLiteral("delete zavro_pec.parametros_fundesa where id_parametros_fundesa = :old_id_parametros_fundesa")};
    // Set at each opening, when the fields of the result exist. It pads to four decimals, so 0.5
    // shows as 0.5000 with the locale's separator.
    rows.afterOpen = [](db::Query& opened) {
        opened.fieldByName(kValueColumn).displayFormat = QStringLiteral("##,###,##0.0000");
    };
    // Gives a new row its company and a key from the sequence, which leaves the species group and
    // the value to be filled before the post.
    rows.afterInsert = [this](db::Query& added) {
        added.fieldByName(kCompany).setValue(record_->fieldByName(kCompany).value());
        added.fieldByName(QStringLiteral("ID_PARAMETROS_FUNDESA"))
            .setValue(session::ProximoValorSequencia(*database_, QStringLiteral("ZAVRO_PEC.SQ_PARAMETROS_FUNDESA")));
    };
    // Makes each post compute the value per head first, whether the grid or the code posts the
    // row.
    values_.beforePost = [this] { Q_FundesaBeforePost(); };
    layOut(frame.TabSheetFundesa);
}

void FundesaTab::layOut(QWidget* page) {
    // The switch is a child of the page and not of the group box, so locking the group leaves it
    // usable and it can be turned on again.
    auto* calculates = columnControl<ui::DBCheckBox>(page, "DBCheckBoxFundesaCalcular", "FUNDESA_CALCULAR");
    calculates->setText(QStringLiteral("Calcular Fundesa"));
    GroupBoxCalculaFundesa = new QGroupBox(page);
    GroupBoxCalculaFundesa->setObjectName(QStringLiteral("GroupBoxCalculaFundesa"));
    auto* grid = new QGridLayout(GroupBoxCalculaFundesa);
    DBEditFundesaIndice =
        columnControl<ui::DBEdit>(GroupBoxCalculaFundesa, "DBEditFundesaIndice", "FUNDESA_CODIGO_INDICE");
    DBEditFundesaTipoImposto =
        columnControl<ui::DBEdit>(GroupBoxCalculaFundesa, "DBEditFundesaTipoImposto", "FUNDESA_CODIGO_TIPO_IMPOSTO");
    auto* indexSearch = searchButton(GroupBoxCalculaFundesa, "bFundesaIndice");
    auto* typeSearch = searchButton(GroupBoxCalculaFundesa, "bFundesaTipoImposto");
    // The column name doubles as the object name of the text.
    const auto description = [this](const char* column) {
        return columnControl<ui::DBText>(GroupBoxCalculaFundesa, column, column);
    };
    grid->addWidget(new QLabel(QStringLiteral("Índice"), GroupBoxCalculaFundesa), 0, 0);
    grid->addLayout(lookupRow(DBEditFundesaIndice, {indexSearch}, description("FUNDESA_DESCRICAO_INDICE")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tipo Imposto"), GroupBoxCalculaFundesa), 1, 0);
    grid->addLayout(lookupRow(DBEditFundesaTipoImposto, {typeSearch}, description("FUNDESA_DESCRICAO_TP_IMPOSTO")), 1,
                    1);
    // Has to come before the next line, which places the grid and buttons made there, and before
    // the lookups, whose exit handler sets a title on the grid.
    layOutValues();
    grid->addLayout(listWithButtons(cxGrid3, {bfundesaGrupoEspecie, SpeedButton24, SpeedButton25}), 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    // The page must already have a box layout. The group takes the spare height, and inside it the
    // row of the grid does.
    auto* layout = static_cast<QBoxLayout*>(page->layout());
    layout->addWidget(calculates);
    layout->addWidget(GroupBoxCalculaFundesa, 1);

    // The callback fills in the index's name, value and sign, so the code is described in one
    // place, DBEditFundesaIndiceExit.
    framework::connectLookup(DBEditFundesaIndice, indexSearch, search_,
                             {.sql = framework::fixedSql("Select codigo_indice \"Código\" ,descricao \"Descrição\" , "
                                                         "tipo \"Tipo\" From ZAVRO_FIN.INDICE")},
                             [this] { DBEditFundesaIndiceExit(); });
    connectTaxTypeLookup(DBEditFundesaTipoImposto, typeSearch, search_, *database_, *record_,
                         {.codeColumn = "FUNDESA_CODIGO_TIPO_IMPOSTO",
                          .descriptionColumn = "FUNDESA_DESCRICAO_TP_IMPOSTO",
                          .notRegistered = "Tipo Imposto informado não cadastrado!",
                          .notEntry = "Tipo Imposto informado não é do tipo entrada!",
                          .invalid = "Tipo Imposto inválido!",
                          .commented = false,
                          .keepsInvalidCode = true},
                         ui::LookupLink::F3::Always);
    // The box writes its column first; the rule then reads it.
    onClick(calculates, this, [this] { DBCheckBoxFundesaCalcularClick(); });
}

// The value in index units is the one column marked as editable: the group is chosen by search,
// and the value per head is computed before the post.
void FundesaTab::layOutValues() {
    cxGrid3 = new ui::CxGrid(GroupBoxCalculaFundesa);
    cxGrid3->setObjectName(QStringLiteral("cxGrid3"));
    ui::GridTableView* view = cxGrid3->view();
    view->setWidensToTitles(true);
    view->setColumns({{.name = QStringLiteral("ID_GRUPO_ESPECIE"),
                       .fieldName = QStringLiteral("ID_GRUPO_ESPECIE"),
                       .caption = QStringLiteral("Grupo Espécie"),
                       .width = 90},
                      {.name = QStringLiteral("DESCRICAO_GRUPO_ESPECIE"),
                       .fieldName = QStringLiteral("DESCRICAO_GRUPO_ESPECIE"),
                       .caption = QStringLiteral("Descrição"),
                       .width = 220},
                      {.name = kValueColumn,
                       .fieldName = kValueColumn,
                       .caption = QStringLiteral("Valor Índice"),
                       .width = 120,
                       .readOnly = false},
                      {.name = QStringLiteral("VALOR_CABECA"),
                       .fieldName = QStringLiteral("VALOR_CABECA"),
                       .caption = QStringLiteral("Valor Cabeça R$"),
                       .width = 120}});
    view->setDataset(&values_.rows);
    // The index exists only once the columns are set. The colour handler keeps this number, so a
    // later change of the columns would need it asked again.
    const int valueColumn = view->columnIndex(kValueColumn);
    view->datasetModel()->cellColours = [valueColumn](int, int column) {
        return ui::CellColours{.background = column == valueColumn ? ui::infoColour() : QColor(), .text = QColor()};
    };
    bfundesaGrupoEspecie = listButton(GroupBoxCalculaFundesa, "bfundesaGrupoEspecie", QStringLiteral("Adiciona"),
                                      QStringLiteral("Adiciona Grupo Espécie"));
    SpeedButton24 = listButton(GroupBoxCalculaFundesa, "SpeedButton24", QStringLiteral("Altera"),
                               QStringLiteral("Altera Valor Índice"));
    SpeedButton24->setEnabled(false);
    SpeedButton25 = listButton(GroupBoxCalculaFundesa, "SpeedButton25", QStringLiteral("Exclui"),
                               QStringLiteral("Exclui Grupo Espécie"));
    onClick(bfundesaGrupoEspecie, this, [this] { bfundesaGrupoEspecieClick(); });
    onClick(SpeedButton24, this, [this] { SpeedButton24Click(); });
    onClick(SpeedButton25, this, [this] { SpeedButton25Click(); });
}

// Loads the rows only; the value column's title depends on the record and is set apart by
// showIndexTitle.
void FundesaTab::openFor(const db::Value& company) {
    values_.openFor(company);
}

// Reads the title stored in the record instead of asking the database, so it can follow a change
// of record without a query.
void FundesaTab::showIndexTitle() {
    const QString title = record_->fieldByName(QStringLiteral("FUNDESA_DESCRICAO_INDICE_GRID")).asString();
    // A record without an index (a new one) shows the title of an index without sign.
    cxGrid3->view()->setColumnCaption(kValueColumn, title.isEmpty() ? QStringLiteral("Valor Índice") : title);
}

// Leaves a record that is already being edited as it is, so values typed so far are kept.
void FundesaTab::editRecord() {
    if (!record_->isEditing())
        record_->edit();
}

void FundesaTab::DBCheckBoxFundesaCalcularClick() {
    // Any value other than 1 counts as switched off.
    const bool on = record_->fieldByName(QStringLiteral("FUNDESA_CALCULAR")).asFloat() == 1;
    session::HabilitaControles(GroupBoxCalculaFundesa, on);
    for (ui::DBEdit* edit : {DBEditFundesaIndice, DBEditFundesaTipoImposto})
        ui::setBackgroundColour(edit, on ? ui::windowColour() : ui::menuColour());
    // A visit that may not write keeps the list locked whatever the switch says.
    if (!form_.mayWrite()) {
        // Must follow HabilitaControles, which could otherwise make these usable again when the
        // switch is on.
        cxGrid3->view()->setReadOnly(true);
        for (ui::SpeedButton* button : {bfundesaGrupoEspecie, SpeedButton24, SpeedButton25}) button->setEnabled(false);
    }
}

// Looks the typed index up and copies what the page shows and computes with into the record.
void FundesaTab::DBEditFundesaIndiceExit() {
    editRecord();
    const db::Field& code = record_->fieldByName(QStringLiteral("FUNDESA_CODIGO_INDICE"));
    if (code.isNull() || code.asFloat() <= 0)
        return;
    // The value is taken for trunc(sysdate), the same day the list's select uses, so both work
    // with one index value. An index whose CIFRA is UPF gives the title "Valor UPF"; with a null
    // CIFRA it is "Valor Índice".
    const auto index = db::openQuery(
        *database_,
        {QStringLiteral(" select i.descricao ,CASE WHEN I.CIFRA IS NOT NULL THEN 'Valor '||I.Cifra else 'Valor Índice' "
                        "end CIFRA ,zavro_fin.valor_indice(i.codigo_indice, trunc(sysdate)) cotacao_indice from "
                        "zavro_fin.indice i where i.codigo_indice = :codigo_indice ")},
        {{QStringLiteral("codigo_indice"), code.asFloat()}});
    db::Field& name = record_->fieldByName(QStringLiteral("FUNDESA_DESCRICAO_INDICE"));
    db::Field& title = record_->fieldByName(QStringLiteral("FUNDESA_DESCRICAO_INDICE_GRID"));
    // An unknown code empties the name and title columns, and the grid falls back to the plain
    // title.
    if (index->isEmpty()) {
        name.setValueIfDifferent(QString());
        title.setValueIfDifferent(QString());
        cxGrid3->view()->setColumnCaption(kValueColumn, QStringLiteral("Valor Índice"));
        return;
    }
    const db::Field& value = index->fieldByName(QStringLiteral("cotacao_indice"));
    // This column is what Q_FundesaBeforePost multiplies by, so rows posted from here on use the
    // new index.
    record_->fieldByName(QStringLiteral("FUNDESA_COTACAO_INDICE")).setValueIfDifferent(value.value());
    // Joins name and value: an index described as UPF with a value of 12 reads "UPF - 12". An
    // equal value is not set again, so leaving an unchanged edit alters no field.
    name.setValueIfDifferent(index->fieldByName(QStringLiteral("descricao")).asString() + QStringLiteral(" - ") +
                             value.asString());
    title.setValueIfDifferent(index->fieldByName(QStringLiteral("CIFRA")).value());
    // Comes last, as it reads the title column filled just above.
    showIndexTitle();
}

// The record is saved before the search opens, so it stays saved even when the search is given up.
// The company in the search text is then the saved one.
void FundesaTab::bfundesaGrupoEspecieClick() {
    if (!form_.saveRecordBeforeChild())
        return;
    // Groups that already have a row for this company are left out, so the search can't give a
    // group a second value.
    const QString sql =
        QStringLiteral(
            " select g.id_grupo_especie \"Código\" ,g.descricao \"Descrição\" from zavro_pec.grupo_especie g "
            "where not exists (select 1 from zavro_pec.parametros_fundesa p where p.id_grupo_especie = "
            "g.id_grupo_especie and p.codigo_empresa = %1 )")
            .arg(companyText(record_->fieldByName(kCompany).value()));
    const db::Value group = framework::runLookupSearch(search_, {.sql = [sql] { return sql; }});
    if (group.isNull())
        return;
    db::Query& rows = values_.rows;
    rows.insert();
    rows.fieldByName(QStringLiteral("ID_GRUPO_ESPECIE")).setValue(group.toDouble());
    // The description normally comes from the select's join, which a row not yet written hasn't
    // passed through. It is looked up here so that the grid shows it at once.
    rows.fieldByName(QStringLiteral("DESCRICAO_GRUPO_ESPECIE"))
        .setValue(session::BuscaCampo(*database_, QStringLiteral("zavro_pec.grupo_especie"),
                                      QStringLiteral("descricao"), QStringLiteral("id_grupo_especie"), QString(),
                                      group.toDouble()));
    // The value in index units is typed next; the row is written when the grid leaves it.
    ui::GridTableView* view = cxGrid3->view();
    view->setFocus();
    // Puts the cursor on the value cell of the inserted row, which is still unposted at this
    // point.
    view->setCurrentIndex(view->model()->index(rows.insertRow(), view->columnIndex(kValueColumn)));
}

// Saves the record first, then opens the current row for change. A row already being inserted or
// edited keeps its state, and an empty list is left alone.
void FundesaTab::SpeedButton24Click() {
    if (!form_.saveRecordBeforeChild())
        return;
    db::Query& rows = values_.rows;
    if (rows.state() == db::Query::State::Browse && !rows.isEmpty())
        rows.edit();
}

void FundesaTab::SpeedButton25Click() {
    db::Query& rows = values_.rows;
    // A row still being inserted can be dropped even if the list otherwise counts as empty, hence
    // the test of the state beside isEmpty.
    if (!form_.mayWrite() || (rows.state() != db::Query::State::Insert && rows.isEmpty()))
        return;
    rows.deleteRecord();
}

// Repeats the select's rounding with the index value held in the record, so a posted row shows its
// value per head without reading the list again. The result is for display only, as the write
// statements don't contain the column.
void FundesaTab::Q_FundesaBeforePost() {
    db::Query& rows = values_.rows;
    rows.fieldByName(QStringLiteral("VALOR_CABECA"))
        .setValue(db::roundDecimal(rows.fieldByName(kValueColumn).asFloat() *
                                       record_->fieldByName(QStringLiteral("FUNDESA_COTACAO_INDICE")).asFloat(),
                                   4));
}

}  // namespace zavro::purchase_parameters
