/*
 * Builds the tax benefit form in code and leaves its behaviour to a rule object. Edits, memos,
 * check boxes and name texts are bound to columns of the caller's benefit query, so the row is the
 * state that the form and the rules share. Showing the form rereads the list of benefit codes,
 * lets the rules enable and hide controls, and takes from them the height to use. Two actions fill
 * the remark: one types a field name into the memo at the caret, the other writes a whole earlier
 * remark to the column.
 */
#include "benefit_form.h"

#include "benefit_remarks.h"
#include "item_form_controls.h"

#include <ui/control_colours.h>
#include <ui/data_controls.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

namespace zavro::icms_groups {

namespace {

// The starting width only: later changes of height keep the width the form has at that moment.
constexpr int kWidth = 640;

// A caption on the form; a rate's "%" too.
QLabel* caption(QWidget* parent, const char* text) {
    // The captions hold accented letters, as in "Alíquota", so the bytes have to be read as UTF-8;
    // read as Latin-1 they would show garbled.
    return new QLabel(QString::fromUtf8(text), parent);
}

// The rules enable and disable buttons by object name, "SpB_Empresa" for one, so the name given
// here has to match the one used there.
ui::SpeedButton* searchButton(QWidget* parent, const char* name) {
    auto* button = new ui::SpeedButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral("..."));
    return button;
}

// An edit with its search button and the name it describes, on one line.
QHBoxLayout* codeLine(QWidget* edit, QWidget* button, QWidget* name, int editWidth = 80) {
    auto* line = new QHBoxLayout();
    // With no spacing the button touches its edit; the gap of 6 then separates only the described
    // name, which takes the rest of the line.
    line->setSpacing(0);
    edit->setMaximumWidth(editWidth);
    line->addWidget(edit);
    line->addWidget(button);
    line->addSpacing(6);
    line->addWidget(name, 1);
    return line;
}

// A rate's edit followed by its "%" and any note.
QHBoxLayout* rateLine(QWidget* edit, const char* unit) {
    auto* line = new QHBoxLayout();
    edit->setMaximumWidth(70);
    line->addWidget(edit);
    // The unit goes on the edit's own parent, so the edit must already sit on its panel when this
    // is called.
    line->addWidget(caption(edit->parentWidget(), unit));
    // The stretch takes the spare width, which keeps the edit and its unit together at the left.
    line->addStretch(1);
    return line;
}

// A control of the benefit on its panel, named as on the form.
template <class Control>
Control* bound(db::Query& benefits, QWidget* parent, const char* name, const char* column) {
    // The Qt parent owns the control and deletes it with the panel; the pointer returned is only
    // for reaching it.
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->bind(&benefits, QLatin1String(column));
    return control;
}

// A block of the form that can be shown or hidden as one, found by its name when the benefit code
// changes.
QWidget* panel(QWidget* parent, const char* name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    return panel;
}

// Each panel has a grid of its own, so the shared minimum of 196 for the caption column is what
// lines up the fields from one panel to the next.
QGridLayout* panelGrid(QWidget* panel) {
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setVerticalSpacing(3);
    grid->setColumnMinimumWidth(0, 196);
    grid->setColumnStretch(1, 1);
    return grid;
}

}  // namespace

// The two queries are kept by reference and have to outlive the form; the search dialogs are kept
// as a copy. The form's own list of codes uses the connection of the benefit query, which the
// rules dereference, so that query needs a connection before it is passed in.
TF_Grupo_Icms_Item_BeneficioFiscal::TF_Grupo_Icms_Item_BeneficioFiscal(db::Query& benefits, db::Query& item,
                                                                       int unifiedChart,
                                                                       const framework::SearchDialogs& search,
                                                                       QWidget* parent)
    : TF_DetailGrid2(benefits.connection(), parent),
      Qr_V_BeneficioFiscal(benefits.connection()),
      benefits_(benefits),
      item_(item),
      unifiedChart_(unifiedChart),
      search_(search) {
    setObjectName(QStringLiteral("F_Grupo_Icms_Item_BeneficioFiscal"));
    setWindowTitle(QStringLiteral("Detalhes Benefício Fiscal"));
    // The statement is only set here. FormShow opens it, so each showing lists the codes as they
    // are then.
    Qr_V_BeneficioFiscal.setSql(
        QStringLiteral("select beneficio.* from(select codigo_beneficio_fiscal , descricao_beneficio_fiscal from "
                       "zavro_ven.v_beneficio_fiscal )beneficio order by beneficio.codigo_beneficio_fiscal"));
    Qr_V_BeneficioFiscal.cachedUpdates = true;
    // The control pointers have no value until this has run. The name lookup, the rules and the
    // connections below all use the controls, so they come after it.
    layOut();
    controls_ = std::make_unique<FormControls>(*clientArea());
    // The rules hold a plain pointer to the controls object. That object is declared before them
    // in the class, so it is destroyed after them.
    rules_ = std::make_unique<BenefitRules>(benefits, item, controls_.get());
    connectLookups();
    connectRules();
    FirstTabField = DBLookupComboBox1;
    // 638 is the height for every code but "ID"; the first showing replaces it with the one the
    // rules return.
    resize(kWidth, 638);
}

TF_Grupo_Icms_Item_BeneficioFiscal::~TF_Grupo_Icms_Item_BeneficioFiscal() = default;

void TF_Grupo_Icms_Item_BeneficioFiscal::layOut() {
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(4);
    layout->addWidget(benefitPanels());
    layout->addWidget(retentionGroup());
    // Only this group stretches, so a taller form gives its extra height to the remark, whose row
    // is the stretching one inside the group.
    layout->addWidget(fiscalReportGroup(), 1);
}

// Stacks five panels without gaps instead of using one large grid: when the rules hide a panel,
// the ones below move up and no empty rows stay behind.
QWidget* TF_Grupo_Icms_Item_BeneficioFiscal::benefitPanels() {
    QWidget* area = clientArea();
    auto* panels = new QWidget(area);
    auto* stack = new QVBoxLayout(panels);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    Pnl_BeneficioFiscal = panel(panels, "Pnl_BeneficioFiscal");
    // The list keeps the chosen code in BENEFICIO_FISCAL. The description is a separate column,
    // which benefitChosen fills from the text shown.
    DBLookupComboBox1 =
        bound<ui::DBLookupComboBox>(benefits_, Pnl_BeneficioFiscal, "DBLookupComboBox1", "BENEFICIO_FISCAL");
    DBLookupComboBox1->setListSource(&Qr_V_BeneficioFiscal, QStringLiteral("CODIGO_BENEFICIO_FISCAL"),
                                     QStringLiteral("DESCRICAO_BENEFICIO_FISCAL"));
    auto* grid = panelGrid(Pnl_BeneficioFiscal);
    grid->addWidget(caption(Pnl_BeneficioFiscal, "Benefício Fiscal"), 0, 0);
    grid->addWidget(DBLookupComboBox1, 0, 1);

    Pnl_Empresa = panel(panels, "Pnl_Empresa");
    Edit_CodigoEmpresa = bound<ui::DBEdit>(benefits_, Pnl_Empresa, "Edit_CodigoEmpresa", "CODIGO_EMPRESA");
    SpB_Empresa = searchButton(Pnl_Empresa, "SpB_Empresa");
    // These two texts show what Edit_CodigoEmpresaExit writes to RAZAO_SOCIAL and UF once the
    // company code has been read back.
    DBText2 = bound<ui::DBText>(benefits_, Pnl_Empresa, "DBText2", "RAZAO_SOCIAL");
    DBText3 = bound<ui::DBText>(benefits_, Pnl_Empresa, "DBText3", "UF");
    // The variable is reused from panel to panel; the earlier grid stays with the panel it was
    // made on.
    grid = panelGrid(Pnl_Empresa);
    grid->addWidget(caption(Pnl_Empresa, "Empresa"), 0, 0);
    grid->addLayout(codeLine(Edit_CodigoEmpresa, SpB_Empresa, DBText2), 0, 1);
    grid->addWidget(caption(Pnl_Empresa, "UF"), 1, 0);
    grid->addWidget(DBText3, 1, 1);

    Pnl_Aliquota = panel(panels, "Pnl_Aliquota");
    // This rate may be filled without typing: leaving the retention rate calculates it when it is
    // empty or not above zero.
    DBEdit3 = bound<ui::DBEdit>(benefits_, Pnl_Aliquota, "DBEdit3", "ALIQUOTA_CREDITO_PRESUMIDO");
    grid = panelGrid(Pnl_Aliquota);
    grid->addWidget(caption(Pnl_Aliquota, "Alíquota"), 0, 0);
    grid->addLayout(rateLine(DBEdit3, "%"), 0, 1);

    Pnl_Descreto = panel(panels, "Pnl_Descreto");
    DBEdit4 = bound<ui::DBEdit>(benefits_, Pnl_Descreto, "DBEdit4", "DECRETO");
    DBEdit6 = bound<ui::DBEdit>(benefits_, Pnl_Descreto, "DBEdit6", "ALIQUOTA_CUSTO_ICMS");
    DBMemo2 = bound<ui::DBMemo>(benefits_, Pnl_Descreto, "DBMemo2", "FORMULA");
    // The formula comes from the database for the benefit and the state, so it is not typed here.
    // Click focus keeps it out of the tab order while its text can still be selected with the
    // mouse.
    DBMemo2->setReadOnly(true);
    DBMemo2->setFocusPolicy(Qt::ClickFocus);
    DBMemo2->setFixedHeight(48);
    ui::setBackgroundColour(DBMemo2, ui::menuColour());
    grid = panelGrid(Pnl_Descreto);
    grid->addWidget(caption(Pnl_Descreto, "Decreto"), 0, 0);
    grid->addWidget(DBEdit4, 0, 1);
    grid->addWidget(caption(Pnl_Descreto, "Alíquota Custo ICMS"), 1, 0);
    grid->addLayout(rateLine(DBEdit6, "%   (Utilizado para cálculo do Valor do Custo ICMS para o DRV)"), 1, 1);
    grid->addWidget(caption(Pnl_Descreto, "Fórmula para Cálculo"), 2, 0, Qt::AlignTop);
    grid->addWidget(DBMemo2, 2, 1);

    Pnl_PossuiResolucao = panel(panels, "Pnl_PossuiResolucao");
    CkB_PossuiResolucao =
        bound<ui::DBCheckBox>(benefits_, Pnl_PossuiResolucao, "CkB_PossuiResolucao", "POSSUI_RESOLUCAO_SEFAZ_33");
    CkB_PossuiResolucao->setText(QStringLiteral("Possui Resolução SEFAZ nº 33"));
    Edit_ReducaoBeneficioFiscal =
        bound<ui::DBEdit>(benefits_, Pnl_PossuiResolucao, "Edit_ReducaoBeneficioFiscal", "REDUCAO_BENEFICIO_FISCAL");
    // The reduction is not typed: the check box above copies the item's reduction into it or sets
    // it to 0. The rules shade the edit to match this disabled state when the form is shown.
    Edit_ReducaoBeneficioFiscal->setEnabled(false);
    DBEdit8 = bound<ui::DBEdit>(benefits_, Pnl_PossuiResolucao, "DBEdit8", "ALIQUOTA_BENEFICIO_FISCAL");
    Pnl_PossuiResolucao->setFixedHeight(95);
    grid = panelGrid(Pnl_PossuiResolucao);
    grid->addWidget(CkB_PossuiResolucao, 0, 0, 1, 2);
    grid->addWidget(caption(Pnl_PossuiResolucao, "Redução"), 1, 0);
    grid->addLayout(rateLine(Edit_ReducaoBeneficioFiscal, "%"), 1, 1);
    grid->addWidget(caption(Pnl_PossuiResolucao, "Alíquota"), 2, 0);
    grid->addLayout(rateLine(DBEdit8, "%"), 2, 1);

    // The order of this list is the order on screen, from top to bottom.
    for (QWidget* shown : {Pnl_BeneficioFiscal, Pnl_Empresa, Pnl_Aliquota, Pnl_Descreto, Pnl_PossuiResolucao})
        stack->addWidget(shown);
    return panels;
}

// Builds the payable title's controls, then places them: the check box on row 0, the rate on row 1
// and the five codes below. The check box governs the rest, since HabilitaRetencao enables or
// disables them with it.
QGroupBox* TF_Grupo_Icms_Item_BeneficioFiscal::retentionGroup() {
    Pnl_GeraTitulo = new QGroupBox(clientArea());
    Pnl_GeraTitulo->setObjectName(QStringLiteral("Pnl_GeraTitulo"));
    DBCheckBox1 = bound<ui::DBCheckBox>(benefits_, Pnl_GeraTitulo, "DBCheckBox1", "GERAR_TITULO_PAGAR_RETENCAO");
    DBCheckBox1->setText(QStringLiteral("Gera Título Pagar Retenção"));
    DBEdit17 = bound<ui::DBEdit>(benefits_, Pnl_GeraTitulo, "DBEdit17", "ALIQUOTA_RETENCAO");
    DBEdit12 = bound<ui::DBEdit>(benefits_, Pnl_GeraTitulo, "DBEdit12", "EMPRESA_LOCAL_RETENCAO");
    B_EmpresaLocal = searchButton(Pnl_GeraTitulo, "B_EmpresaLocal");
    DBEdit13 = bound<ui::DBEdit>(benefits_, Pnl_GeraTitulo, "DBEdit13", "CODIGO_ESPECIE");
    // DBEdit13Exit looks the species up as text, so the letter case of what is typed belongs to
    // the code.
    DBEdit13->setUpperCase(true);
    B_Especie = searchButton(Pnl_GeraTitulo, "B_Especie");
    DBEdit14 = bound<ui::DBEdit>(benefits_, Pnl_GeraTitulo, "DBEdit14", "FORNECEDOR_RETENCAO");
    B_Fornecedor = searchButton(Pnl_GeraTitulo, "B_Fornecedor");
    DBEdit15 = bound<ui::DBEdit>(benefits_, Pnl_GeraTitulo, "DBEdit15", "CONTA");
    B_ContaContabil = searchButton(Pnl_GeraTitulo, "B_ContaContabil");
    DBEdit16 = bound<ui::DBEdit>(benefits_, Pnl_GeraTitulo, "DBEdit16", "OBJETO_CUSTO_RETENCAO");
    B_Objeto_Custo = searchButton(Pnl_GeraTitulo, "B_Objeto_Custo");

    auto* grid = new QGridLayout(Pnl_GeraTitulo);
    // Tight margins: at the form's height every panel fits with its frame.
    grid->setContentsMargins(9, 4, 9, 4);
    grid->setVerticalSpacing(3);
    grid->setColumnMinimumWidth(0, 184);
    grid->setColumnStretch(1, 1);
    grid->addWidget(DBCheckBox1, 0, 0, 1, 2);
    grid->addWidget(caption(Pnl_GeraTitulo, "Alíquota Retenção"), 1, 0);
    grid->addLayout(rateLine(DBEdit17, "%"), 1, 1);
    // One entry for each code line: caption, edit, button, and the name text with its column. A
    // code added here also needs its search and exit rule in connectLookups.
    const struct {
        const char* label;
        ui::DBEdit* edit;
        ui::SpeedButton* button;
        const char* name;
        const char* column;
    } codes[] = {{"Empresa Local", DBEdit12, B_EmpresaLocal, "DBTextNomeEmpresa", "NOME_EMPRESA"},
                 {"Espécie", DBEdit13, B_Especie, "DBTextNomeEspecie", "NOME_ESPECIE"},
                 {"Fornecedor", DBEdit14, B_Fornecedor, "DBTextNomeFornecedor", "NOME_FORNECEDOR"},
                 {"Conta Contábil", DBEdit15, B_ContaContabil, "DBTextNomeContaContabil", "NOME_CONTA_CONTABIL"},
                 {"Objeto Custo", DBEdit16, B_Objeto_Custo, "DBTextNomeObjetoCusto", "NOME_OBJ_CUSTO"}};
    // Rows 0 and 1 are taken, so "Empresa Local" lands on row 2 and "Objeto Custo" on row 6. The
    // caption uses the row first and the line after it moves the count on, which keeps both on the
    // same row.
    int row = 2;
    for (const auto& code : codes) {
        grid->addWidget(caption(Pnl_GeraTitulo, code.label), row, 0);
        // The name texts are made on the spot and have no member; they are reached by object name
        // or through their column.
        grid->addLayout(
            codeLine(code.edit, code.button, bound<ui::DBText>(benefits_, Pnl_GeraTitulo, code.name, code.column)),
            row++, 1);
    }
    return Pnl_GeraTitulo;
}

// The one group that stays visible for every benefit code, which is why it can take the form's
// spare height.
QGroupBox* TF_Grupo_Icms_Item_BeneficioFiscal::fiscalReportGroup() {
    Pnl_ApuracaoEFD = new QGroupBox(QStringLiteral("Apuração e EFD"), clientArea());
    Pnl_ApuracaoEFD->setObjectName(QStringLiteral("Pnl_ApuracaoEFD"));
    DBEdit1 = bound<ui::DBEdit>(benefits_, Pnl_ApuracaoEFD, "DBEdit1", "CODIGO_AJUSTE");
    DBEdit5 = bound<ui::DBEdit>(benefits_, Pnl_ApuracaoEFD, "DBEdit5", "CODIGO_AJUSTE_APURACAO");
    DBEdit2 = bound<ui::DBEdit>(benefits_, Pnl_ApuracaoEFD, "DBEdit2", "ID_HISTORICO_ICMS");
    B_HistoricoEFD = searchButton(Pnl_ApuracaoEFD, "B_HistoricoEFD");
    DBText1 = bound<ui::DBText>(benefits_, Pnl_ApuracaoEFD, "DBText1", "HISTORICO_ICMS");
    DBM_Observacao = bound<ui::DBMemo>(benefits_, Pnl_ApuracaoEFD, "DBM_Observacao", "OBSERVACAO");
    DBM_Observacao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    B_AdicionaVariavelDados = searchButton(Pnl_ApuracaoEFD, "B_AdicionaVariavelDados");
    B_AdicionaVariavelDados->setToolTip(QStringLiteral("Campos de Substituição (F3)"));
    B_SubstituirVariavelDados = searchButton(Pnl_ApuracaoEFD, "B_SubstituirVariavelDados");
    B_SubstituirVariavelDados->setText(QStringLiteral("≡"));
    B_SubstituirVariavelDados->setToolTip(QStringLiteral("Incluir Observações Anteriores"));
    // These two codes have no search, so they do not go through codeLine and get their width here.
    for (ui::DBEdit* code : {DBEdit1, DBEdit5}) code->setMaximumWidth(120);

    auto* grid = new QGridLayout(Pnl_ApuracaoEFD);
    grid->setContentsMargins(9, 4, 9, 6);
    grid->setVerticalSpacing(3);
    grid->setColumnMinimumWidth(0, 184);
    grid->setColumnStretch(1, 1);
    grid->addWidget(caption(Pnl_ApuracaoEFD, "Código Ajuste Doc. Fiscal"), 0, 0);
    grid->addWidget(DBEdit1, 0, 1, Qt::AlignLeft);
    grid->addWidget(caption(Pnl_ApuracaoEFD, "Código Ajuste Apuração ICMS"), 1, 0);
    grid->addWidget(DBEdit5, 1, 1, Qt::AlignLeft);
    grid->addWidget(caption(Pnl_ApuracaoEFD, "Histórico"), 2, 0);
    grid->addLayout(codeLine(DBEdit2, B_HistoricoEFD, DBText1), 2, 1);
    grid->addWidget(caption(Pnl_ApuracaoEFD, "Observação"), 3, 0, Qt::AlignTop);
    auto* remark = new QHBoxLayout();
    remark->addWidget(DBM_Observacao, 1);
    auto* remarkButtons = new QVBoxLayout();
    remarkButtons->addWidget(B_AdicionaVariavelDados);
    remarkButtons->addWidget(B_SubstituirVariavelDados);
    // The stretch below the two buttons keeps them at the top, beside the first lines of the
    // remark.
    remarkButtons->addStretch(1);
    remark->addLayout(remarkButtons);
    grid->addLayout(remark, 3, 1);
    grid->setRowStretch(3, 1);
    DBM_Observacao->setMinimumHeight(40);
    return Pnl_ApuracaoEFD;
}

// The list is reopened before the base class shows the form. The rules come last, so the enabling,
// shading and height they decide are applied over whatever the earlier steps set.
void TF_Grupo_Icms_Item_BeneficioFiscal::FormShow() {
    Qr_V_BeneficioFiscal.reopen();
    FirstTabField = DBLookupComboBox1;
    TF_DetailGrid2::FormShow();
    fitHeight(rules_->showSteps(unifiedChart_));
}

void TF_Grupo_Icms_Item_BeneficioFiscal::fitHeight(int height) {
    // The panels just shown or hidden change how small the form may be.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Going from 638 to 400, for example, the resize would stop at the old minimum if the panels
    // just hidden were still counted in the layout.
    resize(width(), height);
}

// Both parameters must be set before the query opens, as they choose the rows: same benefit code,
// with the current benefit left out by its key.
void TF_Grupo_Icms_Item_BeneficioFiscal::B_SubstituirVariavelDadosClick() {
    TF_Grupo_Icms_Item_BeneficioFiscal_DadosAdicionais picker(*benefits_.connection(), this);
    picker.Qr_Formulas.params.set(QStringLiteral("beneficio_fiscal"),
                                  benefits_.fieldByName(QStringLiteral("BENEFICIO_FISCAL")).asString());
    picker.Qr_Formulas.params.set(QStringLiteral("id_grupo_icms_beneficio_fiscal"),
                                  benefits_.fieldByName(QStringLiteral("ID_GRUPO_ICMS_BENEFICIO_FISCAL")).asFloat());
    picker.Qr_Formulas.open();
    if (picker.exec() != QDialog::Accepted)
        return;
    // The row enters editing only after a remark was accepted, so a cancelled choice leaves it as
    // it was.
    if (!benefits_.isEditing())
        benefits_.edit();
    benefits_.fieldByName(QStringLiteral("OBSERVACAO")).setValue(picker.chosenRemark());
}

void TF_Grupo_Icms_Item_BeneficioFiscal::B_AdicionaVariavelDadosClick() {
    DBM_Observacao->setFocus();
    // The statement is made when the search asks for it, so it lists the fields of the code the
    // row holds at that time.
    const db::Value chosen = framework::runLookupSearch(
        search_,
        {.sql = [this] { return rules_->substitutionFieldsSearch(); }, .defaultField = 2, .defaultOperator = 3});
    if (chosen.isNull())
        return;
    // The search took the focus; giving it back lets the user go on typing after the inserted
    // text.
    DBM_Observacao->setFocus();
    // The text goes into the memo's document, not the column. If something is selected, the
    // insertion replaces it; otherwise the rest of the remark stays.
    DBM_Observacao->textCursor().insertText(chosen.toString());
}

}  // namespace zavro::icms_groups
