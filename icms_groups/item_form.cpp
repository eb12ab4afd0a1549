/*
 * Builds the item form over the group detail's items query and brings its pages in line with the
 * item each time it is shown. The constructor binds the controls, creates the tax rules that work
 * on them and prepares the lists, which are read only later. On a show, the Fundersul setting is
 * read first, then the framework's show runs, then the rules and page visibility are applied in a
 * fixed order. The resulting values are kept last, and the check for unsaved changes compares
 * against them, so what the rules wrote does not count as the user's change.
 */
#include "item_form.h"

#include "group_detail.h"
#include "item_form_controls.h"
#include "item_history.h"
#include "ui_item_form.h"

#include <session/helpers.h>

#include <db/connection.h>
#include <db/record_changes.h>
#include <ui/control_colours.h>
#include <ui/data_binding.h>
#include <ui/error_reporting.h>
#include <ui/keyboard.h>
#include <ui/page_tabs.h>

namespace zavro::icms_groups {

TF_Grupo_Icms_Item* F_Grupo_Icms_Item = nullptr;

// All of the form's queries use the connection of the detail's items query, and the form keeps
// references into the detail, so the detail must outlive it.
TF_Grupo_Icms_Item::TF_Grupo_Icms_Item(TF_Grupo_Icms_Detalhe& detail, const framework::SearchDialogs& search,
                                       QWidget* parent)
    : TF_DetailGrid2(detail.Q_Item_Grupo_Icms.connection(), parent), Q_ConfigZavro(detail.Q_Item_Grupo_Icms.connection()),
      Q_DiefCom(detail.Q_Item_Grupo_Icms.connection()), Q_DiefSem(detail.Q_Item_Grupo_Icms.connection()),
      Q_Imposto(detail.Q_Item_Grupo_Icms.connection()), Q_ItemProdutosPauta(detail.Q_Item_Grupo_Icms.connection()),
      Qr_BeneficioFiscal(detail.Q_Item_Grupo_Icms.connection()),
      ui_(std::make_unique<Ui::ItemFormFrame>()), search_(search), detail_(detail),
      database_(detail.Q_Item_Grupo_Icms.connection()) {
    setObjectName(QStringLiteral("F_Grupo_Icms_Item"));
    setWindowTitle(QStringLiteral("Item Grupo Icms "));
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // The same sum as fullHeight in applyCountryLayout, which sets the height again at each show;
    // change both together.
    resize(875, 640 + 37);
    ui_->setupUi(clientArea());
    // Every bound control gets the items query, whatever dataset name it asks for. The grids of
    // the sub-lists are given their own queries afterwards.
    ui::bindDataControls(clientArea(), [&detail](const QString&) { return &detail.Q_Item_Grupo_Icms; });
    FirstTabField = ui_->DBEdit4;
    // Needs the controls made by setupUi, since it finds them by name. The rules keep a plain
    // pointer to it; it is declared before them in the class, so it is destroyed after them.
    formControls_ = std::make_unique<FormControls>(*clientArea(), ui_->PageControl1);
    rules_ = std::make_unique<ItemTaxRules>(detail.Q_Item_Grupo_Icms, *database_, formControls_.get(), detail.switches());

    Q_ConfigZavro.setSql(QStringLiteral("select codigo_pais_empresa from zavro.config_zavro"));
    // The first branch adds a row of nulls, which gives the lookup an empty choice. It has three
    // columns, so the view behind V.* must have exactly two besides the computed DESCRITIVO; a
    // further column in the view would break the union here and in the next statement.
    Q_DiefCom.setSql(QStringLiteral(
        "SELECT NULL AS CODIGO , NULL AS DESCRICAO , NULL AS DESCRITIVO FROM ZAVRO.DUAL UNION ALL SELECT V.* , "
        "V.CODIGO || ' - ' || V.DESCRICAO DESCRITIVO FROM ZAVRO_FIS.V_OP_ST_DIEF_SAIDA V WHERE V.CODIGO IN (1)"));
    Q_DiefSem.setSql(QStringLiteral(
        "SELECT NULL AS CODIGO , NULL AS DESCRICAO , NULL AS DESCRITIVO FROM DUAL UNION ALL SELECT "
        "V.*,V.CODIGO||' - '||V.DESCRICAO DESCRITIVO FROM ZAVRO_FIS.V_OP_ST_DIEF_SAIDA V WHERE V.CODIGO IN (2, 3, 4)"));
    // Only the link is made here; both lists stay unread until usaDief finds a nature that needs
    // them.
    ui_->dblkcbbOPERACAO_ST_DIEF->setListSource(&Q_DiefCom, QStringLiteral("CODIGO"), QStringLiteral("DESCRITIVO"));
    ui_->dblkcbbOPERACAO_ST_DIEF_SEM->setListSource(&Q_DiefSem, QStringLiteral("CODIGO"), QStringLiteral("DESCRITIVO"));

    // Captions and stored values pair up by position in all these radio groups: choosing "Outros"
    // stores 9. Reordering one list without the other would change the meaning of stored items.
    ui_->RdG_MotivoReducao->setItems({QStringLiteral("Transporte Coletivo de Passageiros"), QStringLiteral("Outros")},
                                     {QStringLiteral("1"), QStringLiteral("9")});
    ui_->RdG_MotivoReducao->setColumns(2);
    ui_->rdgAliqFundoPobreza->setItems({QStringLiteral("Geral"), QStringLiteral("por NCM")},
                                       {QStringLiteral("G"), QStringLiteral("P")});
    ui_->grpFormaDifalNaoContribuinte->setItems({QStringLiteral("Base Única (Por Fora)")}, {QStringLiteral("U")});
    ui_->grpFormaDifalConsumidor->setItems({QStringLiteral("Não Calcular"), QStringLiteral("Base Única (Por Fora)"),
                                            QStringLiteral("Base Dupla (Por Dentro)")},
                                           {QStringLiteral("N"), QStringLiteral("U"), QStringLiteral("D")});
    ui_->grpFormaDifalConsumidor->setColumns(3);
    ui_->cxDBRG_TipoDocumentoIcmsstAntec->setItems({QStringLiteral("GNRE"), QStringLiteral("DAE")},
                                                   {QStringLiteral("G"), QStringLiteral("D")});
    ui_->cxDBRG_TipoDocumentoIcmsstAntec->setColumns(2);
    ui_->DBEdit4->setUpperCase(true);
    ui_->memObsSimplesNacional->setMaxLength(350);
    ui_->edtObservacaoConsumidorFinal->setMaxLength(350);
    // The signal also comes when code changes the current page, so the setCurrentWidget calls of a
    // show can run the page's handler too.
    connect(ui_->PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connectLookups(search);
    connectRules();
    setUpSubLists();
    setUpBenefits();
    addItemHistory(*this);
}

// Defined here because the header only declares Ui::ItemFormFrame, and the unique_ptr needs the
// full type to delete it.
TF_Grupo_Icms_Item::~TF_Grupo_Icms_Item() = default;

bool TF_Grupo_Icms_Item::editable() const {
    return MainTable && MainTable->isEditing();
}

// Writes only a value that differs, so a rule that finds the item already as it should be leaves
// the field alone.
void TF_Grupo_Icms_Item::setField(const char* name, const db::Value& value) {
    item().fieldByName(QLatin1String(name)).setValueIfDifferent(value);
}

// The setting is read before the framework's show, as showSteps depends on it. If reading it
// fails, the steps are skipped but the form still shows, and the values are still kept for the
// comparison.
void TF_Grupo_Icms_Item::FormShow() {
    const bool configured = ui::runAction(
        [this] { utiliza_fundersul = session::ValorConfiguracaoInteiro(*database_, QStringLiteral("utiliza_fundersul")); });
    TF_DetailGrid2::FormShow();
    if (configured)
        ui::runAction([this] { showSteps(); });
    shownValues_ = db::recordTexts(*MainTable);
}

// Pending updates count as unsaved even when the record is no longer being edited. Otherwise the
// texts decide: a rate changed from 17 to 18 and back to 17 is no change.
bool TF_Grupo_Icms_Item::hasUnsavedChanges() const {
    return MainTable->updatesPending() || (editable() && db::recordTexts(*MainTable) != shownValues_);
}

// Takes the stored values as the new starting point, so closing straight after this save does not
// ask again.
void TF_Grupo_Icms_Item::storedWhileOpen() {
    // The new item's flags stay open until the visit ends: they lock when a stored item is shown.
    shownValues_ = db::recordTexts(*MainTable);
}

void TF_Grupo_Icms_Item::lockNewItemFlags(bool stored) {
    for (QWidget* flag : {static_cast<QWidget*>(ui_->AdrockDBCheckBox1), static_cast<QWidget*>(ui_->AdrockDBCheckBox2),
                          static_cast<QWidget*>(ui_->AdrockDBCheckBox3), static_cast<QWidget*>(ui_->AdrockDBCheckBox4)})
        flag->setEnabled(!stored);
}

// Applies the item's state to the whole form. The tax situation is read once at the start and
// serves the steps below. An item being added is not in the Edit state, so the steps meant for
// stored items pass it by.
void TF_Grupo_Icms_Item::showSteps() {
    ItemTaxRules& rules = *rules_;
    const bool editing = item().state() == db::Query::State::Edit;
    const QString situacao = item().fieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")).asString();
    const TaxSituation situation = readTaxSituation(*database_, situacao);
    // The account is checked once; a stored account of another company keeps its key (the save still checks it).
    if (editing && detail_.plano_contas_unificado == 1 && item().fieldByName(QStringLiteral("CONTA")).asFloat() > 0)
        rules.verifica_conta_contabil(item().fieldByName(QStringLiteral("CONTA")).asFloat(), true);
    rules.validaReducao();
    // Only a reduction type of 0 closes the reduction and sets it to 0. A missing type leaves it
    // open, because null is not taken as 0.
    if (situation.codigo_tipo_reducao.isNull() || situation.codigo_tipo_reducao.toDouble() != 0) {
        ui::setEnabledColoured(ui_->DBEdit6, true);
    } else {
        ui::setEnabledColoured(ui_->DBEdit6, false);
        setField("REDUCAO", 0);
        // The final consumer's own reduction is kept; only an empty one becomes 0.
        if (item().fieldByName(QStringLiteral("REDUCAO_CONSUMIDOR_FINAL")).isNull())
            setField("REDUCAO_CONSUMIDOR_FINAL", 0);
    }
    // The group opens for taxation type 5 or situation 060, the check box for 060 alone: type 5
    // with situation 000 opens the group but not the box.
    ui_->GroupBox1->setEnabled(item().fieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO")).asInteger() == 5 ||
                               situacao == QLatin1String("060"));
    ui_->cxCalculaICMSRetido->setEnabled(situacao == QLatin1String("060"));
    // Comes before the other visibility steps, since it resets the tab style and hides the base
    // pages; the pages that depend on settings are then shown or hidden one by one.
    showPages();
    openSubLists();
    lockNewItemFlags(editing);
    ui::setPageVisible(ui_->PageControl1, ui_->TabSheet2, detail_.utiliza_ICMS_ST_antecipado == 1);
    applyCountryLayout();
    // Only a stored item with neither type nor rate gets the general type; one with a rate but no
    // type stays as it is. This must precede the click rule below, which is run by hand because
    // loading an item is not a click.
    if (editing && item().fieldByName(QStringLiteral("TIPO_FUNDO_POBREZA_DIFAL")).isNull() &&
        item().fieldByName(QStringLiteral("ALIQUOTA_FUNDO_POBREZA_DIFAL")).isNull())
        setField("TIPO_FUNDO_POBREZA_DIFAL", QStringLiteral("G"));
    rules.rdgAliqFundoPobrezaClick();
    rules.usaDifal();
    // With DBEdit3 empty the substitution is passed as 0, whatever was read for the situation.
    rules.controleSubstituicaoTributaria(ui_->DBEdit3->text().isEmpty() ? 0 : situation.substituicao, situacao);
    ui::setPageVisible(ui_->PageControl1, ui_->TBS_Fundersul, utiliza_fundersul == 1);
    if (utiliza_fundersul == 1)
        ForcaOnExit();
    // The three deferral calls follow the same rule, but each takes its own situation code,
    // control and column: general, Simples Nacional and final consumer.
    rules.habilitaDiferimento(situacao, "dbIcmsDiferidoGeral", "ICMS_DIFERIDO");
    rules.habilitaDiferimento(item().fieldByName(QStringLiteral("CST_SIMPLES_NACIONAL")).asString(), "dbIcmsDiferidoSN",
                              "ICMS_DIFERIDO_SIMPLES_NACIONAL");
    rules.habilitaDiferimento(item().fieldByName(QStringLiteral("CST_CONSUMIDOR_FINAL")).asString(), "dbIcmsDiferidoCF",
                              "ICMS_DIFERIDO_CONSUMIDOR_FINAL");
    rules.habilitaCodigoDae();
    // The four deductions can be set only when the item has its own PIS/COFINS base; otherwise
    // they are shown but locked.
    const bool ownPisCofinsBase = item().fieldByName(QStringLiteral("POSSUI_EXCECAO_BASE_PIS_COFINS")).asInteger() == 1;
    for (QWidget* deduction : {ui_->DBCB_DEDUZ_ICMS_BASE_PIS, ui_->DBCB_DEDUZ_ICMS_BASE_COFINS,
                               ui_->DBCB_DEDUZ_FECP_BASE_PIS, ui_->DBCB_DEDUZ_FECP_BASE_COFINS})
        deduction->setEnabled(ownPisCofinsBase);
    // The call does more than test: when the nature needs the page, it also reads the page's two
    // lists.
    ui::setPageVisible(ui_->PageControl1, ui_->tabDief,
                       usaDief(item().fieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).asFloat()));
    ui_->PageControl1->setCurrentWidget(ui_->TabGeral);
    // The edit may have been disabled above by a reduction type of 0, so it is asked first.
    if (ui::canTakeFocus(ui_->DBEdit6))
        ui_->DBEdit6->setFocus();
    openBenefits();
    rules.configuraTributacaoMonofasica(situacao);
}

// Hides six pages, then shows again those that fit the company. For country 55 these are the
// general page and the aggregated taxes; a company in the FRIG line also gets the price list. The
// other three are not shown again here.
void TF_Grupo_Icms_Item::showPages() {
    QTabWidget* pages = ui_->PageControl1;
    ui::setTabStyle(pages, ui::TabStyle::Tabs);
    pages->setCurrentWidget(ui_->TabGeral);
    for (QWidget* page : {ui_->TabGeral, ui_->TabImpostoAgregado, ui_->TabProdutoPauta, ui_->TabSheet1, ui_->TabSheet3,
                          ui_->tabBeneficioFiscal})
        ui::setPageVisible(pages, page, false);
    const int company = session::EmpresaSessao(*database_);
    // The lookup spans two tables: the company number is the key, and the join between company and
    // country is passed as the extra condition.
    const db::Value country =
        session::BuscaCampo(*database_, QStringLiteral("zavro_fis.empresa e, zavro_fis.pais p"),
                            QStringLiteral("p.codigo_pais"), QStringLiteral("e.codigo_empresa"),
                            QStringLiteral("p.id_pais = e.id_pais"), company);
    if (country.toString() != QLatin1String("55")) {
        ui::setTabStyle(pages, ui::TabStyle::Buttons);
        pages->setCurrentWidget(ui_->TabImpostoAgregado);
    } else {
        ui::setPageVisible(pages, ui_->TabGeral, true);
        ui::setPageVisible(pages, ui_->TabImpostoAgregado, true);
        pages->setCurrentWidget(ui_->TabGeral);
    }
    if (session::RamoAtividadeEmpresa(*database_, company) == QLatin1String("FRIG"))
        ui::setPageVisible(pages, ui_->TabProdutoPauta, true);
}

// Goes by the country in the configuration table, not by the session company's country as
// showPages does, so the two tests are independent.
void TF_Grupo_Icms_Item::applyCountryLayout() {
    Q_ConfigZavro.reopen();
    const bool rubro = Q_ConfigZavro.fieldByName(QStringLiteral("codigo_pais_empresa")).asInteger() == 5860;
    ui_->Label7->setText(rubro ? QStringLiteral("Rubro") : QStringLiteral("Situação Tributária"));
    ui_->PnlDesconto->setVisible(!rubro);
    ui_->PageControl1->setVisible(!rubro);
    ui_->LblInciso->setVisible(rubro);
    ui_->DBEditInciso->setVisible(rubro);
    ui_->DBEditInciso->setEnabled(rubro);
    // Reckoned from the full height and not from the current one, so a second show does not shrink
    // the form again. With pages 400 high, 677 becomes 277.
    const int fullHeight = 640 + 37;
    resize(width(), rubro ? fullHeight - ui_->PageControl1->height() : fullHeight);
}

// Applies the rules of a page when it is reached, so they follow what was changed on other pages
// meanwhile. An error in them is told here and does not leave the signal handler. Pages not named
// here need nothing.
void TF_Grupo_Icms_Item::PageControl1Change() {
    QWidget* page = ui_->PageControl1->currentWidget();
    if (page == ui_->TBS_Fundersul)
        ui::runAction([this] { TBS_FundersulShow(); });
    else if (page == ui_->tabSimplesNacional)
        ui::runAction([this] {
            rules_->habilitaSimplesNacional(
                item().fieldByName(QStringLiteral("POSSUI_EXCEC_SIMPLES_NACIONAL")).asInteger() == 1);
        });
    else if (page == ui_->tabConsumidorFinal)
        ui::runAction([this] { rules_->consumidorFinalPageShown(); });
    else if (page == ui_->TabProdutoPauta && ui::canTakeFocus(ui_->CkB_NaoUtilizaPautaICMS))
        ui_->CkB_NaoUtilizaPautaICMS->setFocus();
    else if (page == ui_->TabS_BeneficioFiscal && ui::canTakeFocus(ui_->Grid_BeneficioFiscal->view()))
        ui_->Grid_BeneficioFiscal->view()->setFocus();
}

// True only for a nature that exists with operation S and type DE. Both lists are then read again;
// otherwise they are left as they were.
bool TF_Grupo_Icms_Item::usaDief(double natureza) {
    db::Query nature(database_);
    nature.sql = QStringList{QStringLiteral(" SELECT NP.* "), QStringLiteral("   FROM ZAVRO_MAT.NATUREZA_OPERACAO NP "),
                             QStringLiteral("  WHERE NP.OPERACAO       = 'S' "),
                             QStringLiteral("     AND NP.TIPO_NATUREZA = 'DE' "),
                             QStringLiteral("    AND NP.CODIGO_NATUREZA_OPERACAO = :CODIGO_NP ")};
    nature.params.set(QStringLiteral("CODIGO_NP"), natureza);
    nature.open();
    if (nature.isEmpty())
        return false;
    for (db::Query* choices : {&Q_DiefCom, &Q_DiefSem}) {
        choices->reopen();
    }
    return true;
}

// The focus moves only when the framework did start a new item; a refusal is passed on and the
// focus stays.
bool TF_Grupo_Icms_Item::B_NovoClick() {
    if (!TF_DetailGrid2::B_NovoClick())
        return false;
    ui_->DBEdit4->setFocus();
    return true;
}

}  // namespace zavro::icms_groups
