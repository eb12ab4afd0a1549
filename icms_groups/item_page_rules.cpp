// The rules of the item's pages: DIFAL, advance tax substitution, the
// PIS/COFINS base, Simples Nacional and the final consumer.
#include "item_rules.h"

#include <session/helpers.h>

#include <db/connection.h>
#include <ui/dialogs.h>

namespace zavro::icms_groups {

namespace {

// setSubstitutionEdits takes a reference to an array of exactly four names, so another edit here
// also means changing that signature.
const char* const kSimplesSubstitutionEdits[4] = {"edtMargemSimples", "edtReducaoSimples", "edtAnulacaoSimples",
                                                  "edtInternoSimples"};
const char* const kConsumerSubstitutionEdits[4] = {"edtMargemC", "edtReducaoC", "edtAnulacaoC", "edtICMSInternoC"};
// These are control names. The columns have no DBCB_ prefix and are listed separately in the click
// rule and in the company rule, so a new deduction must be added in all three places.
const char* const kPisCofinsDeductions[4] = {"DBCB_DEDUZ_ICMS_BASE_PIS", "DBCB_DEDUZ_ICMS_BASE_COFINS",
                                             "DBCB_DEDUZ_FECP_BASE_PIS", "DBCB_DEDUZ_FECP_BASE_COFINS"};

const QString kNotFound = QStringLiteral("Situação Tributária do ICMS informada não encontrada!");

}  // namespace

// DESTINO "DE" hides the page and resets its four values. Any other destination, an empty one
// included, shows the page and keeps what is stored, except that the fund rate still follows its
// type.
void ItemTaxRules::usaDifal() {
    if (text("DESTINO") != QLatin1String("DE")) {
        show("tbsDIFAL", true);
        // Run here without a click, so that the rate edit matches the stored type as soon as the
        // page is shown.
        rdgAliqFundoPobrezaClick();
        return;
    }
    show("tbsDIFAL", false);
    setField("ALIQUOTA_INTERNA_DEST_DIFAL", 0);
    setField("ALIQ_INT_REDUCAO_DEST_DIFAL", 0);
    setField("ALIQUOTA_FUNDO_POBREZA_DIFAL", 0);
    // "G" is the type for which rdgAliqFundoPobrezaClick shows the rate edit, so a later change of
    // destination opens the page with that edit visible.
    setField("TIPO_FUNDO_POBREZA_DIFAL", QStringLiteral("G"));
    if (controls_)
        controls_->activatePage("TabGeral");
}

// An empty type counts as not "G": the edit and its label are hidden and the rate is cleared to
// null, not to the 0 that usaDifal stores.
void ItemTaxRules::rdgAliqFundoPobrezaClick() {
    const bool general = text("TIPO_FUNDO_POBREZA_DIFAL") == QLatin1String("G");
    show("edtAliquotaFundoPobreza", general);
    show("lblPercAliquotaFundoPobreza", general);
    if (!general)
        setField("ALIQUOTA_FUNDO_POBREZA_DIFAL", db::Value());
}

void ItemTaxRules::habilitaCodigoDae() {
    const bool gnre = text("TIPO_DOCUMENTO_ICMSST_ANTEC") == QLatin1String("G");
    // Any type but "G", an empty one too, leaves the code open. With "G" the edit is greyed and
    // the stored code is cleared, but only while the row is being edited, so merely displaying a
    // row changes nothing.
    enableShaded("DBEdit_CODIGO_DAE", !gnre);
    if (gnre && editable())
        setField("CODIGO_DAE", db::Value());
}

// Proposes the item's rate as the operation rate without replacing one already entered. With
// ALIQUOTA 18, an empty or zero ICMS_OPERACAO becomes 18, while 12 stays 12. A zero ALIQUOTA
// proposes nothing.
void ItemTaxRules::DBEdit20Exit() {
    if (editable() && (isEmpty("ICMS_OPERACAO") || number("ICMS_OPERACAO") <= 0) && number("ALIQUOTA") > 0)
        setField("ICMS_OPERACAO", field("ALIQUOTA").value());
}

void ItemTaxRules::DBCB_POSSUI_EXCECAO_BASE_PIS_COFINSClick() {
    // Both the box being enabled and the field being 1 are needed. Without a form enabled() is
    // false, so the second path is taken whatever the field holds.
    const bool own = enabled("DBCB_POSSUI_EXCECAO_BASE_PIS_COFINS") && ticked("POSSUI_EXCECAO_BASE_PIS_COFINS");
    if (own) {
        for (const char* deduction : kPisCofinsDeductions)
            enable(deduction, true);
        // Ticking the box starts the four deductions from the company's settings and overwrites
        // what the item held. The user can then change them, because their boxes have just been
        // enabled.
        pr_HabilitaExcecaoBaseCalculoPisCofins();
        return;
    }
    // The columns are zeroed as well as the boxes disabled, so no deduction stays in force that
    // the user can no longer reach.
    if (editable())
        for (const char* column :
             {"DEDUZ_ICMS_BASE_PIS", "DEDUZ_ICMS_BASE_COFINS", "DEDUZ_FECP_BASE_PIS", "DEDUZ_FECP_BASE_COFINS"})
            setField(column, 0);
    for (const char* deduction : kPisCofinsDeductions)
        enable(deduction, false);
}

// Copies the session company's four deduction flags into the row being edited. The nvl calls turn
// an unset flag into 0, and a company that is not found leaves the row's values as they are.
void ItemTaxRules::pr_HabilitaExcecaoBaseCalculoPisCofins() {
    if (!editable())
        return;
    const auto company = db::openQuery(
        database_,
        {QStringLiteral("select nvl(deduz_icms_pis,0)deduz_icms_pis "),
         QStringLiteral("   ,   nvl(deduz_icms_cofins,0)deduz_icms_cofins "),
         QStringLiteral("   ,   nvl(deduz_fecp_base_cofins,0)deduz_fecp_base_cofins "),
         QStringLiteral("   ,   nvl(deduz_fecp_base_pis,0)deduz_fecp_base_pis "),
         QStringLiteral("  from zavro_fis.empresa "), QStringLiteral(" where codigo_empresa = :codigo_empresa ")},
        {{QStringLiteral("codigo_empresa"), session::EmpresaSessao(database_)}});
    if (company->isEmpty())
        return;
    // Values are taken by name because the select lists them in another order than the assignments
    // below: its third column is FECP for COFINS, not FECP for PIS.
    const auto companyValue = [&company](const char* column) {
        return company->fieldByName(QLatin1String(column)).value();
    };
    setField("DEDUZ_ICMS_BASE_PIS", companyValue("deduz_icms_pis"));
    setField("DEDUZ_FECP_BASE_PIS", companyValue("deduz_fecp_base_pis"));
    setField("DEDUZ_ICMS_BASE_COFINS", companyValue("deduz_icms_cofins"));
    setField("DEDUZ_FECP_BASE_COFINS", companyValue("deduz_fecp_base_cofins"));
}

void ItemTaxRules::setSubstitutionEdits(const char* const (&edits)[4], bool editable) {
    for (const char* edit : edits)
        makeEditable(edit, editable);
}

void ItemTaxRules::habilitaSimplesNacional(bool on) {
    for (const char* edit : {"edtCSTSimplesNacional", "edtAliquotaSimplesNacional", "edtReducaoSimplesNacional",
                             "memObsSimplesNacional", "edtRetencaoSimplesNacional", "edtPresumidoSimplesNacional"})
        makeEditable(edit, on);
    enable("btnCSTSimplesNacional", on);
    const QString cst = text("CST_SIMPLES_NACIONAL");
    const int substituicao = readTaxSituation(database_, cst).substituicao;
    // Switching the page off only locks its controls. No column is cleared, so the stored values
    // are still there when it is switched on again.
    if (!on) {
        enable("dbIcmsDiferidoSN", false);
        enable("pSubstituicaoTributaria", false);
        setSubstitutionEdits(kSimplesSubstitutionEdits, false);
        enable("cxICMSRetidoSimples", false);
        return;
    }
    // The substitution controls are set only for a ticked exception with a code. Otherwise they
    // keep the state they had.
    if (ticked("POSSUI_EXCEC_SIMPLES_NACIONAL") && !cst.isEmpty())
        simplesNacionalSubstitution(cst, substituicao);
    // This can also write: when the situation has no deferral, the deferral column is set to 0.
    habilitaDiferimento(cst, "dbIcmsDiferidoSN", "ICMS_DIFERIDO_SIMPLES_NACIONAL");
}

// The flag and code "060" open different parts. Flag 1 with "010" opens the panel and its four
// edits but not the retained box; flag 0 with "060" opens the panel and the box and keeps the
// edits locked.
void ItemTaxRules::simplesNacionalSubstitution(const QString& cst, int substituicao) {
    enable("pSubstituicaoTributaria", substituicao == 1 || cst == QLatin1String("060"));
    setSubstitutionEdits(kSimplesSubstitutionEdits, substituicao == 1);
    enable("cxICMSRetidoSimples", cst == QLatin1String("060"));
}

void ItemTaxRules::ckbPossuiExcecaoSimplesNacionalClick() {
    // The rule acts only while its own page is in front, so without a form it does nothing.
    if (!controls_ || controls_->activePage() != QLatin1String("tabSimplesNacional"))
        return;
    const bool on = ticked("POSSUI_EXCEC_SIMPLES_NACIONAL");
    habilitaSimplesNacional(on);
    // Tested after habilitaSimplesNacional, which makes the edit editable. The exit rule then
    // fills the description and checks the code as if the user had left the edit.
    if (on && canFocus("edtCSTSimplesNacional"))
        edtCSTSimplesNacionalExit();
}

void ItemTaxRules::edtCSTSimplesNacionalExit() {
    const QString cst = text("CST_SIMPLES_NACIONAL");
    const TaxSituation situation = readTaxSituation(database_, cst);
    // One call serves two cases: an empty code is stored as null, and any other code gets its
    // description, which is empty when the code is unknown.
    if (editable())
        setField(cst.isEmpty() ? "CST_SIMPLES_NACIONAL" : "DESCRICAO_CST_SIMPLES_NACIONAL",
                 cst.isEmpty() ? db::Value() : situation.descricao);
    if (!cst.isEmpty()) {
        // refuse throws, so an unknown code never reaches the defaults and control changes below.
        if (!situation.exists)
            refuse(kNotFound, ui::DialogKind::Error, "edtCSTSimplesNacional");
        if (isEmpty("REDUCAO_SIMPLES_NACIONAL") && editable())
            setField("REDUCAO_SIMPLES_NACIONAL", 0);
        simplesNacionalSubstitution(cst, situation.substituicao);
        habilitaDiferimento(cst, "dbIcmsDiferidoSN", "ICMS_DIFERIDO_SIMPLES_NACIONAL");
    } else if (ticked("POSSUI_EXCEC_SIMPLES_NACIONAL")) {
        enableShaded("edtCSTSimplesNacional", true);
        enableShaded("edtReducaoSimplesNacional", true);
        if (editable())
            setField("DESCRICAO_CST_SIMPLES_NACIONAL", db::Value());
        enable("dbIcmsDiferidoSN", false);
        setField("ICMS_DIFERIDO_SIMPLES_NACIONAL", 0);
    }
}

// The proposal uses the item's general ALIQUOTA and REDUCAO, not the rate and reduction of this
// page. With ALIQUOTA 17, no reduction and a retention of 5, it is 12.
void ItemTaxRules::edtRetencaoSimplesNacionalExit() {
    // As on the presumed-credit page, a presumed credit already entered is kept.
    if (editable() && number("ALIQUOTA") > 0 &&
        (isEmpty("PRESUMIDO_SIMPLES_NACIONAL") || number("PRESUMIDO_SIMPLES_NACIONAL") <= 0))
        setField("PRESUMIDO_SIMPLES_NACIONAL", presumedCredit(field("RETENCAO_SIMPLES_NACIONAL").value()));
    // A retention above the reduced rate would give a negative credit: 12 - 0 - 15 = -3, which is
    // stored as 0.
    if (number("PRESUMIDO_SIMPLES_NACIONAL") < 0)
        setField("PRESUMIDO_SIMPLES_NACIONAL", 0);
}

// Opens the controls by the same test as simplesNacionalSubstitution, and also gives the locked
// edits the button face. With flag 1 this rule sets no colour.
void ItemTaxRules::consumerSubstitution(const QString& cst, int substituicao) {
    enable("pSubstituicaoTributariaC", substituicao == 1 || cst == QLatin1String("060"));
    setSubstitutionEdits(kConsumerSubstitutionEdits, substituicao == 1);
    if (substituicao != 1)
        for (const char* edit : kConsumerSubstitutionEdits)
            shade(edit, Shade::ButtonFace);
    enable("cxICMSRetidoC", cst == QLatin1String("060"));
}

void ItemTaxRules::edt_CST_CONSUMIDOR_FINALExit() {
    const QString cst = text("CST_CONSUMIDOR_FINAL");
    const TaxSituation situation = readTaxSituation(database_, cst);
    if (!cst.isEmpty())
        setField("DESCRICAO_CST_CONSUMIDOR_FINAL", situation.descricao);
    else
        setField("CST_CONSUMIDOR_FINAL", db::Value());
    if (cst.isEmpty()) {
        setField("DESCRICAO_CST_CONSUMIDOR_FINAL", db::Value());
        // An empty code passes flag 0, which locks the panel, its edits and the retained box
        // together.
        consumerSubstitution(QString(), 0);
        return;
    }
    if (!situation.exists)
        refuse(kNotFound, ui::DialogKind::Error, "edt_CST_CONSUMIDOR_FINAL");
    if (isEmpty("REDUCAO_CONSUMIDOR_FINAL"))
        setField("REDUCAO_CONSUMIDOR_FINAL", 0);
    consumerSubstitution(cst, situation.substituicao);
    habilitaDiferimento(cst, "dbIcmsDiferidoCF", "ICMS_DIFERIDO_CONSUMIDOR_FINAL");
}

void ItemTaxRules::consumidorFinalPageShown() {
    const QString cst = text("CST_CONSUMIDOR_FINAL");
    if (cst.isEmpty()) {
        // With no code only controls are changed; the return comes before the lines that zero
        // columns, so stored values survive showing the page.
        enable("pSubstituicaoTributariaC", false);
        enable("cxICMSRetidoC", false);
        for (const char* edit : kConsumerSubstitutionEdits)
            shade(edit, Shade::ButtonFace);
        return;
    }
    // Q_SituacaoTributaria: the code bound as a number, which the production
    // database compares by converting the text column (so "60" finds "060").
    const auto situation = db::openQuery(
        database_,
        {QStringLiteral("SELECT S.SUBSTITUICAO_TRIBUTARIA FROM ZAVRO_FIS.SITUACAO_TRIBUTARIA S WHERE "
                        "TO_NUMBER(S.CODIGO_SITUACAO_TRIBUTARIA) = :CODIGO_SITUACAO_TRIBUTARIA")},
        {{QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), number("CST_CONSUMIDOR_FINAL")}});
    const int substituicao = situation->isEmpty() ? 0 : static_cast<int>(situation->field(0).asFloat());
    consumerSubstitution(cst, substituicao);
    // Edits that are locked must not keep old figures. Flag 0 with code "060" zeroes these four
    // but keeps the retained flag, while flag 0 with "090" zeroes all five.
    if (substituicao != 1)
        for (const char* column :
             {"MARGEM_LUCRO_SSC", "REDUCAO_SUBSTITUICAO_SSC", "ANULACAO_PROPORCIONAL_SSC", "ICMS_INTERNO_SSC"})
            setField(column, 0);
    if (cst != QLatin1String("060"))
        setField("CALCULA_ICMSST_RETIDO_SSC", 0);
}

}  // namespace zavro::icms_groups
