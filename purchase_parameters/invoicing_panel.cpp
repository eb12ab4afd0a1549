/*
 * Builds the grid of bound controls for the entry invoice's general settings and runs the rules
 * that tie them together. Controls reach the record by column name, and the click and exit
 * handlers work on that same record, so a rule sees what the controls have stored. A lookup
 * supplies a code, and its exit handler fills the matching description column. Two boxes govern
 * the number edit beside them, and the unit of measure governs whether items may be grouped by
 * unit value. Writes made by the box rules depend on the record being in edit.
 */
#include "invoicing_panel.h"

#include "column_controls.h"

#include <session/code_description.h>
#include <session/helpers.h>

#include <db/query.h>
#include <ui/control_colours.h>
#include <ui/data_controls.h>
#include <ui/error_reporting.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace zavro::purchase_parameters {

namespace {

// A code edit, its buttons and its description text (named after its column), on one line.
QHBoxLayout* lookupLine(QWidget* parent, ui::DBEdit* edit, std::initializer_list<QWidget*> buttons,
                        const char* description) {
    auto* text = columnControl<ui::DBText>(parent, description, description);
    // Ignored drops the text's own width from the layout, so a long description is cut to the
    // space left instead of widening the panel.
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return lookupRow(edit, buttons, text);
}

}  // namespace

// Keeps plain pointers to the connection and the record, which must outlive the panel; the
// callback is moved in and may be empty.
InvoicingPanel::InvoicingPanel(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                               std::function<void(QWidget*)> openIcmsGroups, QWidget* parent)
    : QWidget(parent), database_(database), record_(record), openIcmsGroups_(std::move(openIcmsGroups)) {
    setObjectName(QStringLiteral("InvoicingPanel"));
    // Has to come first: the control pointers have no initial value, and both the lookups and the
    // click handlers below use them.
    layOut();
    connectLookups(search);
    onClick(chkUtilizaDescontoLoteAbate, this, [this] { chkUtilizaDescontoLoteAbateClick(); });
    // The block of approved orders runs the validity rule too, still decided by the validity box.
    for (QAbstractButton* validity : {static_cast<QAbstractButton*>(chkUtilizaValidadeOC),
                                      static_cast<QAbstractButton*>(ckbBloqueiaNegociacaoOCAprovada)})
        onClick(validity, this, [this] { chkUtilizaValidadeOCClick(); });
    onClick(b_cad_icms, this, [this] { b_cad_icmsClick(); });
}

// Creates the controls and places them: three rows of lookup lines on a four-column grid, then the
// boxes in a nested grid of two columns. The order of creation matters little to the layout, which
// is set by the row and column numbers given with each placement.
void InvoicingPanel::layOut() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(2);
    const auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };

    DBEdit3 = columnControl<ui::DBEdit>(this, "DBEdit3", "OBJETO_CUSTO_FATURAMENTO");
    b_obj_custo = searchButton(this, "b_obj_custo");
    auto* serie = columnControl<ui::DBEdit>(this, "DBEdit11", "SERIE");
    serie->setMaximumWidth(60);
    DBEdit28 = columnControl<ui::DBEdit>(this, "DBEdit28", "CODIGO_GRUPO_ICMS");
    B_ICMS = searchButton(this, "B_ICMS");
    b_cad_icms = searchButton(this, "b_cad_icms", QStringLiteral("+"));
    DBEditUnidadeMedidaNotaEntrada =
        columnControl<ui::DBEdit>(this, "DBEditUnidadeMedidaNotaEntrada", "UNIDADE_MEDIDA_NOTA_ENTRADA");
    b_unidadeMedida = searchButton(this, "b_unidadeMedida");

    grid->addWidget(label("Objeto de Custo"), 0, 0);
    grid->addLayout(lookupLine(this, DBEdit3, {b_obj_custo}, "DESCRICAO_OBJETO_CUSTO"), 0, 1);
    grid->addWidget(label("Série"), 0, 2);
    grid->addWidget(serie, 0, 3, Qt::AlignLeft);
    grid->addWidget(label("Grupo ICMS"), 1, 0);
    grid->addLayout(lookupLine(this, DBEdit28, {B_ICMS, b_cad_icms}, "DESCRICAO_GRUPO_ICMS"), 1, 1);
    grid->addWidget(label("Unidade Medida Nota Entrada"), 2, 0);
    grid->addLayout(lookupLine(this, DBEditUnidadeMedidaNotaEntrada, {b_unidadeMedida}, "DESCRICAO_UNIDADE_MEDIDA"), 2,
                    1);

    // The boxes and edits that a rule reads, enables or clears are kept as members; those without
    // a rule are created where they are placed and not remembered.
    chkUtilizaDescontoLoteAbate = columnBox(this, "chkUtilizaDescontoLoteAbate", "UTILIZA_DESCONTO_DEFAULT_PRECO",
                                            "Utiliza Desconto de peso no Acerto");
    edtPercentualDescontoAbate =
        columnControl<ui::DBEdit>(this, "edtPercentualDescontoAbate", "PERC_DESCONTO_ACERTO_PRECO");
    chkUtilizaValidadeOC =
        columnBox(this, "chkUtilizaValidadeOC", "UTILIZA_VALIDADE_OC", "Utiliza dias de validade da OC");
    edtDiasValidadeOC = columnControl<ui::DBEdit>(this, "edtDiasValidadeOC", "DIAS_VALIDADE_OC");
    ckbBloqueiaNegociacaoOCAprovada = columnBox(this, "ckbBloqueiaNegociacaoOCAprovada", "BLOQ_NEGOCIACAO_OC_APROVADA",
                                                "Bloqueia Negociação Ordem de Compra Aprovada");
    DBCheckBoxAgruparItens =
        columnBox(this, "DBCheckBoxAgruparItens", "AGRUPAR_ITENS_VALOR_UNITARIO", "Agrupar itens por Valor Unitário");
    // The unit row starts as edit and unit, so the box is inserted at position 0 to stand before
    // them. The closing stretch takes the spare width and keeps the three together on the left.
    const auto withUnit = [](QWidget* box, ui::DBEdit* edit, const char* unit) {
        auto* line = unitRow(edit, QString::fromUtf8(unit), 60);
        line->insertWidget(0, box);
        line->addStretch(1);
        return line;
    };

    auto* boxes = new QGridLayout();
    boxes->setVerticalSpacing(0);
    // Each entry is the object name, then the column and the caption. The order here is the order
    // on screen.
    const std::pair<const char*, std::pair<const char*, const char*>> left[] = {
        {"DBCheckBox1", {"IMPRIME_PAUTA_NOTA", "Imprime Valores de Pauta na Nota Fiscal"}},
        {"DBCheckBox7", {"IMPRIME_DATA_ENTRADA_NOTA", "Imprime Data de Entrada na Nota Fiscal"}},
        {"DBCheckBox23",
         {"DATA_ENTRADA_INFERIOR_SAIDA", "Imprimir a Data de Entrada com um dia antes da Data de Emissão"}},
        {"DBCheckBox12", {"ITENS_RECEBIDO_AUTOMATICO", "Inserir Automaticamente Ítens Recebidos"}},
        {"DBCheckBox25",
         {"UTILIZA_MOTIVO_RECLASSIFICACAO", "Utiliza Justificativa para Reclassificação dos Preços do Lote"}},
        {"ckObrigatorioDescontarAdiantamento",
         {"OBRIGATORIO_DESC_ADIANTAMENTO", "Obrigatório Descontar o Adiantamento no mesmo Acerto"}},
        {"DBCheckBox26", {"IMPRIME_INSS", "Imprime INSS no Acerto"}},
        {"DBCheckBox28", {"GERA_ICMS_NFP", "Gerar ICMS Tributado igual Nota Fiscal Produtor"}},
    };
    // Counts up through the eight entries, so DBCheckBox1 lands in row 0 and DBCheckBox28 in row
    // 7. The second column is numbered by hand, from 0 to 5, and a box added there needs its own
    // free row.
    int row = 0;
    for (const auto& [name, binding] : left)
        boxes->addWidget(columnBox(this, name, binding.first, binding.second), row++, 0);
    boxes->addLayout(withUnit(chkUtilizaDescontoLoteAbate, edtPercentualDescontoAbate, "%"), 0, 1);
    boxes->addLayout(withUnit(chkUtilizaValidadeOC, edtDiasValidadeOC, "dias"), 1, 1);
    boxes->addWidget(ckbBloqueiaNegociacaoOCAprovada, 2, 1);
    boxes->addWidget(columnBox(this, "DBCheckBox_ImprimeValorFunruralFaturaNota", "IMPRIME_VALOR_FUNRURAL_NOTA",
                               "Imprime valor Funrural no grupo Fatura/Duplicata da Nota"),
                     3, 1);
    boxes->addWidget(columnBox(this, "chkImprimeAdiantGrupoFatura", "IMPRIME_ADIANTAMENTO_GRUPO_FAT",
                               "Imprime valor de Adiantamento no grupo Fatura/Duplicata da Nota"),
                     4, 1);
    boxes->addWidget(DBCheckBoxAgruparItens, 5, 1);
    // The nested grid spans all four columns, so its wide captions do not stretch the label column
    // above.
    grid->addLayout(boxes, 3, 0, 1, 4);
    // The spare width goes to the column of the lookup lines, where the descriptions can use it.
    grid->setColumnStretch(1, 1);
}

// Ties each code edit to its search button, its list and the exit handler that describes the code.
void InvoicingPanel::connectLookups(const framework::SearchDialogs& search) {
    using framework::connectLookup;
    using framework::fixedSql;
    constexpr auto kWhileEnabled = ui::LookupLink::F3::WhenButtonEnabled;
    connectLookup(DBEdit3, b_obj_custo, search,
                  {.sql = fixedSql("Select codigo_objeto_custo \"Código\", descricao \"Descrição\" From "
                                   "zavro_ger.Objeto_Custo Where ativo = 1 "),
                   .f3 = kWhileEnabled},
                  [this] { DBEdit3Exit(); });
    // This list shows the description first, so the code has to be taken from field 2.
    connectLookup(DBEdit28, B_ICMS, search,
                  {.sql = fixedSql("SELECT /*PRG# 1737*/ descricao \"Descrição\", Codigo_Grupo_Icms \"Código\" FROM "
                                   "ZAVRO_VEN.Grupo_Icms"),
                   .resultField = 2,
                   .style = framework::pgSingle,
                   .f3 = kWhileEnabled},
                  [this] { DBEdit28Exit(); });
    // The list is limited to units visible for entry invoicing. The exit handler describes the
    // code under the same condition, and the two must be changed together, or a unit could be
    // offered and then not described.
    connectLookup(DBEditUnidadeMedidaNotaEntrada, b_unidadeMedida, search,
                  {.sql = fixedSql("select codigo_unidade_medida \"Código\" ,descricao \"Descrição\" from "
                                   "zavro_mat.unidade_medida where visivel_faturamento_entrada = 1"),
                   .defaultField = 2,
                   .defaultOperator = 3,
                   .style = framework::pgSingle,
                   .f3 = kWhileEnabled,
                   .focusesEdit = false},
                  [this] { DBEditUnidadeMedidaNotaEntradaExit(); });
}

bool InvoicingPanel::editable() const {
    return record_->isEditing();
}

// Reads the code from OBJETO_CUSTO_FATURAMENTO in the record and has its description put into
// DESCRICAO_OBJETO_CUSTO, the column the text beside the edit shows.
void InvoicingPanel::DBEdit3Exit() {
    session::describeCode(*database_, *record_, "ZAVRO_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO",
                          "OBJETO_CUSTO_FATURAMENTO", "DESCRICAO_OBJETO_CUSTO");
}

void InvoicingPanel::DBEdit28Exit() {
    session::describeCode(*database_, *record_, "ZAVRO_VEN.Grupo_Icms", "Descricao", "Codigo_Grupo_Icms",
                          "CODIGO_GRUPO_ICMS", "DESCRICAO_GRUPO_ICMS");
}

// Focus goes to the code edit before the list opens, provided the edit can take it. The list gets
// the top-level window as its owner, not this panel. The callback is tested because calling an
// empty std::function throws.
void InvoicingPanel::b_cad_icmsClick() {
    if (DBEdit28->isEnabled())
        DBEdit28->setFocus();
    if (openIcmsGroups_)
        openIcmsGroups_(window());
}

// Does nothing while the edit is disabled, so neither the description nor the grouping flag is
// touched then.
void InvoicingPanel::DBEditUnidadeMedidaNotaEntradaExit() {
    if (!DBEditUnidadeMedidaNotaEntrada->isEnabled())
        return;
    session::describeCode(*database_, *record_, "zavro_mat.unidade_medida", "descricao", "codigo_unidade_medida",
                          "UNIDADE_MEDIDA_NOTA_ENTRADA", "DESCRICAO_UNIDADE_MEDIDA",
                          QStringLiteral("visivel_faturamento_entrada = 1"));
    // The whole code is compared without regard to case: "kg" counts as kilos, while "TON" or an
    // empty unit does not.
    const bool kilos =
        record_->fieldByName(QStringLiteral("UNIDADE_MEDIDA_NOTA_ENTRADA")).asString().toUpper() == QLatin1String("KG");
    // Unchecked: an empty flag shows unchecked already and stays as it is.
    db::Field& grouping = record_->fieldByName(QStringLiteral("AGRUPAR_ITENS_VALOR_UNITARIO"));
    // With unit "TON" and a flag of 1, the flag becomes 0; a flag already 0 is not written again.
    // This has to be done here because the user cannot untick the box once it is disabled below.
    if (!kilos && !grouping.isNull() && grouping.asFloat() != 0)
        grouping.setValue(0);
    DBCheckBoxAgruparItens->setEnabled(kilos);
}

// The look follows the box whatever the record's state, while the value is written just during an
// edit. Unticking a box whose edit holds 5 stores 0; ticking it again enables the edit but does
// not bring the 5 back.
void InvoicingPanel::followBox(bool checked, ui::DBEdit* edit, const char* column) {
    edit->setEnabled(checked);
    ui::setBackgroundColour(edit, checked ? ui::windowColour() : ui::buttonFaceColour());
    // An empty value becomes 0 too; what the opening sets this way is no change the closing asks about.
    db::Field& value = record_->fieldByName(QLatin1String(column));
    if (!checked && editable() && (value.isNull() || value.asFloat() != 0))
        value.setValue(0);
}

// Outside an edit the whole rule is skipped, so the percentage edit keeps its present state and
// colour.
void InvoicingPanel::chkUtilizaDescontoLoteAbateClick() {
    if (editable())
        followBox(chkUtilizaDescontoLoteAbate->isChecked(), edtPercentualDescontoAbate, "PERC_DESCONTO_ACERTO_PRECO");
}

// Unlike the discount rule, this one also runs outside an edit, where it sets the state and colour
// of the days edit and leaves the value alone.
void InvoicingPanel::chkUtilizaValidadeOCClick() {
    followBox(chkUtilizaValidadeOC->isChecked(), edtDiasValidadeOC, "DIAS_VALIDADE_OC");
}

}  // namespace zavro::purchase_parameters
