#include "parameters_detail.h"

#include "advance_tab.h"
#include "categories_tab.h"
#include "control_point_tab.h"
#include "dead_animals_tab.h"
#include "entry_note_tab.h"
#include "expenses_bonus_tabs.h"
#include "freight_closing_tab.h"
#include "fundeinfra_exemptions.h"
#include "fundesa_tab.h"
#include "funrural_tab.h"
#include "general_tab.h"
#include "history_names.h"
#include "hump_products.h"
#include "invoicing_panel.h"
#include "levy_tabs.h"
#include "operation_natures.h"
#include "parameters_list.h"
#include "payables_tab.h"
#include "schedule_tab.h"
#include "settings_search.h"
#include "settlement_occurrence.h"
#include "stock_tab.h"
#include "tare_tab.h"
#include "tfsa_rates.h"
#include "tfsa_tab.h"
#include "traceability_tab.h"
#include "ui_detail_frame.h"
#include "weighing_panel.h"
#include "weighing_permissions.h"

#include <framework/base_forms.h>
#include <session/code_description.h>
#include <session/helpers.h>
#include <session/history_window.h>
#include <ui/grid_view.h>
#include <ui/data_binding.h>
#include <ui/dialogs.h>
#include <ui/error_reporting.h>
#include <ui/keyboard.h>

#include <QVBoxLayout>

namespace zavro::purchase_parameters {

TF_ParametrosCompraGadoDetalhe* F_ParametrosCompraGadoDetalhe = nullptr;

namespace {

// A memo's text as its lines, each followed by a line break.
QString linesText(const QPlainTextEdit* memo) {
    QString text;
    for (const QString& line : ui::memoLines(memo->toPlainText()))
        text += line + QStringLiteral("\r\n");
    return text;
}

bool configured(db::Connection& database, const char* column) {
    const db::Value value = session::ValorConfiguracao(database, QString::fromLatin1(column));
    return !value.isNull() && value.toDouble() == 1;
}

}  // namespace

TF_ParametrosCompraGadoDetalhe::TF_ParametrosCompraGadoDetalhe(TF_ParametrosCompraGado& list,
                                                               const framework::SearchDialogs& search, QWidget* parent)
    : TF_DetailGrid5(list.MainTable.connection(), parent), ui_(std::make_unique<Ui::ParametersDetailFrame>()),
      list_(list), database_(list.MainTable.connection()) {
    setObjectName(QStringLiteral("F_ParametrosCompraGadoDetalhe"));
    setWindowTitle(QStringLiteral("Detalhe dos Parâmetros"));
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(900, 700);
    ui_->setupUi(clientArea());
    general_ = new GeneralTab(database_, &list.MainTable, search, plano_contas_unificado, ui_->TabSheet2);
    ui_->TabSheet2->layout()->addWidget(general_);
    invoicing_ = new InvoicingPanel(database_, &list.MainTable, search, list.openIcmsGroups, ui_->Panel3);
    ui_->Panel3->layout()->addWidget(invoicing_);
    funrural_ = new FunruralTab(database_, &list.MainTable, search, plano_contas_unificado, *ui_, this);
    levies_ = new LevyTabs(database_, &list.MainTable, search, *ui_, this);
    tfsa_ = new TfsaTab(database_, &list.MainTable, search, *this, *ui_, this);
    fundeinfra_ = new FundeinfraExemptions(database_, &list.MainTable, search, *this, ui_->TabSheetFundeinfra);
    fundesa_ = new FundesaTab(database_, &list.MainTable, search, *this, *ui_, this);
    payables_ = new PayablesTab(database_, &list.MainTable, search, *this, *ui_, this);
    categories_ = new CategoriesTab(database_, &list.MainTable, search, *ui_, this);
    natures_ = new OperationNatures(database_, &list.MainTable, search, *this, ui_->TabSheetOutrasOperacoes);
    expensesBonus_ = new ExpensesBonusTabs(*ui_, this);
    deadAnimals_ = new DeadAnimalsTab(database_, &list.MainTable, search, *ui_, this);
    freight_ = new FreightClosingTab(database_, list, search, *this, *ui_, this);
    weighing_ = new WeighingPanel(database_, &list.MainTable, search, ui_->pnlTopGeral);
    tares_ = new TareTab(database_, &list.MainTable, search, *this, ui_->tbTaraPesagem);
    weighingUsers_ =
        new WeighingPermissions(database_, &list.MainTable, search, *this, ui_->tbPermissaoAlteracaoPesagem);
    humpProducts_ = new HumpProducts(database_, search, *this, ui_->tbRemocaoCupim);
    schedule_ = new ScheduleTab(database_, &list.MainTable, list, *ui_, this);
    traceability_ = new TraceabilityTab(database_, &list.MainTable, search, *ui_, this);
    stock_ = new StockTab(database_, &list.MainTable, search, ui_->tbEstoque);
    advance_ = new AdvanceTab(database_, &list.MainTable, search, plano_contas_unificado, ui_->TabSheet3);
    entryNote_ = new EntryNoteTab(database_, ui_->TabSheet4);
    // The grids without menus of their own offer the form's second one, whose entries do nothing there.
    for (const char* grid : {"cxGridImprimeGTA", "grdLinhaProducao"})
        framework::attachGridMenu(findChild<ui::CxGrid*>(QLatin1String(grid))->view(), PopupMenu2, {});
    ui::bindDataControls(clientArea(), [&list](const QString&) { return &list.MainTable; });
    FirstTabField = ui_->DBEdit1;
    HistoricoAlteracoes1 = session::addHistoryItem(*PopupMenu1, [this] { HistoricoAlteracoesClick(); });

    framework::connectLookup(ui_->DBEdit1, ui_->b_empresa, search,
                             {.sql = framework::fixedSql("SELECT CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Razão "
                                                         "Social\" FROM ZAVRO_FIS.EMPRESA WHERE "
                                                         "ZAVRO.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1"),
                              .focusesEdit = false},
                             [this] { DBEdit1Exit(); });

    connect(ui_->PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connect(ui_->PageControl3, &QTabWidget::currentChanged, this, [this] { PageControl3Change(); });
    connect(ui_->PgCFunrural, &QTabWidget::currentChanged, this, [this] { PgCFunruralChange(); });
    // A page's show handler runs whenever it comes into view, also with a tab around it.
    const auto showSlaughterPage = [this] {
        if (ui_->PageControl2->currentWidget() == ui_->Geral)
            GeralShow();
        else if (ui_->PageControl2->currentWidget() == ui_->tbRastreabilidade)
            tbRastreabilidadeShow();
    };
    connect(ui_->PageControl1, &QTabWidget::currentChanged, this, [this, showSlaughterPage] {
        if (ui_->PageControl1->currentWidget() == ui_->Pesagem)
            showSlaughterPage();
    });
    connect(ui_->PageControl2, &QTabWidget::currentChanged, this, showSlaughterPage);
    connect(ui_->PageControl4, &QTabWidget::currentChanged, this, [this](int) {
        if (ui_->PageControl4->currentWidget() == ui_->TabSheet10)
            TabSheet10Show();
    });

    // Ctrl+F finds a setting by its name; going there leaves the field the user was in.
    settingsSearch_ = new TF_LocalizaConfiguracao(this, clientArea(), list.MainTable, [this](QWidget* control) {
        showControl(control, Qt::ShortcutFocusReason);
    });
    settingsSearch_->addMenuItem(*PopupMenu1);

    // The record's Funrural texts are written within the save, after its own statement.
    OnCommit = [this](bool deleting) {
        if (!deleting)
            list_.writeFunruralTexts();
    };
}

TF_ParametrosCompraGadoDetalhe::~TF_ParametrosCompraGadoDetalhe() = default;

void TF_ParametrosCompraGadoDetalhe::HistoricoAlteracoesClick() {
    session::HistoryFilter filter;
    filter.company = record().fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
    session::showHistory(*database_, this, historyTexts(this), filter);
}

bool TF_ParametrosCompraGadoDetalhe::changeMode() const {
    return MainTable != nullptr && MainTable->state() == db::Query::State::Edit;
}

void TF_ParametrosCompraGadoDetalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    const db::Value company = record().fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
    natures_->openFor(company);
    tfsa_->rates().openFor(company);
    fundesa_->openFor(company);
    fundeinfra_->openFor(company);
    fundesa_->showIndexTitle();
    tfsa_->rates().readTypes();
    ui_->PageControl1->setCurrentWidget(ui_->TabSheet2);
    ui_->PageControl3->setCurrentWidget(ui_->TabSheet5);
    ui_->PageControl5->setCurrentWidget(ui_->TabSheetFaturamentoEntrada);
    weighing_->openBulletinList();
    entryNote_->openStates();
    general_->openProductionLines(company);
    plano_contas_unificado = session::ValorConfiguracaoInteiro(*database_, QStringLiteral("plano_contas_unificado"));
    general_->showUnifiedChartCaptions(plano_contas_unificado == 1);
    funrural_->showUnifiedChartCaptions(plano_contas_unificado == 1);
    advance_->showUnifiedChartCaptions(plano_contas_unificado == 1);
    payables_->HabilitaOcorrenciaDevolucao(
        record().fieldByName(QStringLiteral("SOMA_DEVOLUCAO_NOTA_ENTRADA")).asFloat() == 1);
    schedule_->showIdentification();
    advance_->showHistory();
    applyModeLocks();
    weighing_->enableAlwaysUsable();
    invoicing_->chkUtilizaDescontoLoteAbateClick();
    categories_->HabilitaItemComplemento(
        record().fieldByName(QStringLiteral("ITEM_PADRAO_NFE_COMPLEMENTO")).asFloat() == 1);
    invoicing_->chkUtilizaValidadeOCClick();
    schedule_->openLists();
    stock_->unlockUnset();
    general_->showReceivingOrder(configured(*database_, "UTILIZA_ORDEM_RECEBIMENTO"));
    tfsa_->DBCheckBoxUtilizaTFSAClick();
    schedule_->cmbTipoLoteClick();
    weighingUsers_->openFor(company);
    tares_->openFor(company);
    traceability_->controlPoint().openControlPoints();
    humpProducts_->open();
    freight_->showUsers();
    // The traceability rules follow the locks, which would undo them.
    traceability_->followOpening(changeMode());
    fundesa_->DBCheckBoxFundesaCalcularClick();
    if (const QString name = std::exchange(controlOnShow, QString()); !name.isEmpty())
        if (auto* control = findChild<QWidget*>(name))
            showControl(control);
}

void TF_ParametrosCompraGadoDetalhe::storedWhileOpen() {
    session::HabilitaControles(ui_->Panel1, false);
}

void TF_ParametrosCompraGadoDetalhe::applyModeLocks() {
    const bool insertMode = !changeMode();
    for (QWidget* container :
         {static_cast<QWidget*>(ui_->Panel1), ui_->TabSheet2, ui_->tbEscala, ui_->tbRastreabilidade, ui_->tbEstoque,
          static_cast<QWidget*>(ui_->pnlTopGeral), ui_->TabSheet3, ui_->TabSheet4, static_cast<QWidget*>(ui_->Panel3),
          ui_->TabSheet6, ui_->TabSheet7, ui_->DespesasAcessorias, ui_->TabBonificacao})
        session::HabilitaControles(container, insertMode);
    general_->lockLayoutChoice(!insertMode);
    deadAnimals_->applyModeLock(!insertMode);
    weighing_->applyModeLock(!insertMode);
    schedule_->applyModeLock(!insertMode);
    entryNote_->unlockStates(mayWrite());
    if (insertMode) {
        session::HabilitaControles(ui_->TabSheet5, true);
        // Unlocking gives back every button: those that follow a box or a list take their state again.
        payables_->HabilitaOcorrenciaDevolucao(
            record().fieldByName(QStringLiteral("SOMA_DEVOLUCAO_NOTA_ENTRADA")).asFloat() == 1);
        natures_->followRows();
    } else {
        session::HabilitaControles(ui_->TabSDanfeFolha, true);
        session::HabilitaControles(ui_->TabSDanfeReceita, true);
        funrural_->lockStoredTaxType();
    }
    funrural_->keepComputedCellsReadOnly();
}

void TF_ParametrosCompraGadoDetalhe::postChildRows() {
    entryNote_->postPending();
    natures_->GravaNaturezaOperacao();
    general_->postProductionLine();
    tfsa_->rates().postPending();
    fundesa_->postPending();
    tares_->postPending();
}

std::vector<db::Query*> TF_ParametrosCompraGadoDetalhe::childRowLists() {
    return {&entryNote_->Q_Imprime_GTA(),      &natures_->Q_Paramentros_Natureza_Operacao(),
            &general_->Q_LinhaProducao(),      &tfsa_->rates().Q_TFSA(),
            &fundesa_->Q_Fundesa(),            &tares_->qryTaraGrupoEspecie()};
}

void TF_ParametrosCompraGadoDetalhe::postTfsa() {
    tfsa_->rates().postPending();
}

bool TF_ParametrosCompraGadoDetalhe::B_NovoClick() {
    if (!TF_DetailGrid5::B_NovoClick())
        return false;
    weighing_->DBCheckBox27Click();
    invoicing_->chkUtilizaDescontoLoteAbateClick();
    invoicing_->chkUtilizaValidadeOCClick();
    return true;
}

void TF_ParametrosCompraGadoDetalhe::DBEdit1Exit() {
    if (record().fieldByName(QStringLiteral("CODIGO_EMPRESA")).asString().isEmpty())
        return;
    session::describeCode(*database_, record(), "ZAVRO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "CODIGO_EMPRESA",
                 "RAZAO_SOCIAL");
}

void TF_ParametrosCompraGadoDetalhe::PageControl1Change() {
    if (ui_->PageControl1->currentWidget() != ui_->TabSheet1)
        return;
    ui_->PageControl3->setCurrentWidget(ui_->TabSheet5);
    ui_->PgCFunrural->setCurrentWidget(ui_->TabSFunruralGeral);
}

void TF_ParametrosCompraGadoDetalhe::PageControl3Change() {
    if (ui_->PageControl3->currentWidget() == ui_->DespesasAcessorias)
        expensesBonus_->HabilitaDespesasAcessorias();
    else if (ui_->PageControl3->currentWidget() == ui_->TabSheet5)
        ui_->PgCFunrural->setCurrentWidget(ui_->TabSFunruralGeral);
}

void TF_ParametrosCompraGadoDetalhe::PgCFunruralChange() {
    if (ui_->PgCFunrural->currentWidget() == ui_->TabSFunruralObs)
        ui_->PgCObsFunruralDanfe->setCurrentWidget(ui_->TabSDanfeFolha);
}

void TF_ParametrosCompraGadoDetalhe::GeralShow() { ui_->pgctrlPesagem->setCurrentWidget(ui_->tbTaraPesagem); }

void TF_ParametrosCompraGadoDetalhe::tbRastreabilidadeShow() { ui_->PageControl4->setCurrentWidget(ui_->TabSheet9); }

void TF_ParametrosCompraGadoDetalhe::TabSheet10Show() {
    ui_->PageControl7->setCurrentWidget(ui_->TabSheetIdentificacaoAnimal);
}

bool TF_ParametrosCompraGadoDetalhe::ValidarOcorrenciaAcerto(const QString& occurrence) {
    const QString problem = settlementOccurrenceProblem(*database_, occurrence);
    if (problem.isEmpty())
        return true;
    ui::Dialogs::messageBox(problem, QStringLiteral("Atenção"), ui::DialogIcon::Warning, {ui::DialogButton::Ok});
    return false;
}

void TF_ParametrosCompraGadoDetalhe::focusEdit(const QString& name) {
    // Only an edit that can take the focus as it stands gets it: the user's tab stays.
    auto* edit = findChild<QWidget*>(name);
    if (edit != nullptr && ui::canTakeFocus(edit))
        edit->setFocus();
}

ui::Reached TF_ParametrosCompraGadoDetalhe::showControl(QWidget* control, Qt::FocusReason reason) {
    return ui::bringToUser(control, reason);
}

QString TF_ParametrosCompraGadoDetalhe::funruralPayrollText() const { return linesText(ui_->mmDadosFolha); }

QString TF_ParametrosCompraGadoDetalhe::funruralRevenueText() const { return linesText(ui_->mmDadosReceita); }

}  // namespace zavro::purchase_parameters
