#pragma once

#include "item_controls.h"

#include <db/query.h>
#include <db/value.h>

#include <QString>

namespace zavro::db {
class Connection;
}

namespace zavro::ui {
enum class DialogKind;
}

namespace zavro::icms_groups {

// The group detail's configuration switches, each on when 1.
struct ItemSwitches {
    int plano_contas_unificado = 0;
    int utiliza_credito_presumido = 0;
    int utiliza_ICMS_ST_antecipado = 0;
};

// A tax situation's attributes in the fiscal tables. A situation that exists
// reads an empty substitution or deferral flag as 0.
struct TaxSituation {
    bool exists = false;
    db::Value descricao;
    db::Value codigo_tipo_reducao;
    db::Value codigo_tipo_tributacao;
    int substituicao = 0;
    int diferimento = 0;
};
TaxSituation readTaxSituation(db::Connection& database, const QString& code);

// The tax rules of one ICMS group item: which of its fields may be filled,
// which are cleared and which values are proposed, by tax situation,
// destination, nature, company and the group detail's switches; and the
// checks before the item is saved. They act on the items query's current
// row; the form's controls are optional, so the rules also run without a
// form (a check that reads a control is then skipped). A refused value is
// told and ends the action with db::SilentAbort.
class ItemTaxRules {
public:
    ItemTaxRules(db::Query& item, db::Connection& database, ItemControls* controls, const ItemSwitches& switches);

    // Tax situation, rate and reduction.
    void verificarRed();
    void DBEdit3Exit();
    void validaReducao();
    void dbcheckDescontaIcmsIsentoClick();
    void controleSubstituicaoTributaria(int substituicao, const QString& situacao);
    void configuraTributacaoMonofasica(const QString& situacao);
    void DBEdit6Exit();
    // Enables a deferral edit by its situation's deferral flag, or zeroes its field.
    void habilitaDiferimento(const QString& situacao, const char* control, const char* column);

    // DIFAL, advance ST and the PIS/COFINS base.
    void usaDifal();
    void rdgAliqFundoPobrezaClick();
    void habilitaCodigoDae();
    void DBEdit20Exit();
    void DBCB_POSSUI_EXCECAO_BASE_PIS_COFINSClick();
    void pr_HabilitaExcecaoBaseCalculoPisCofins();

    // Simples Nacional and final consumer pages.
    void habilitaSimplesNacional(bool on);
    void ckbPossuiExcecaoSimplesNacionalClick();
    void edtCSTSimplesNacionalExit();
    void edtRetencaoSimplesNacionalExit();
    void edt_CST_CONSUMIDOR_FINALExit();
    void consumidorFinalPageShown();

    // Presumed credit with retention, and the Fundersul page's switch.
    void DBCheckBox1Click();
    void DBEdit17Exit();
    void DBEdit15Exit();
    void DBEdit16Exit();
    // The presumed-credit account's key and cost object. Showing a stored item
    // passes keepForeignAccount: an account that is not the session company's
    // then keeps its key and cost object (the group serves every company, and
    // the save still checks the account).
    void verifica_conta_contabil(double conta, bool keepForeignAccount = false);
    void HabilitaFundersul(bool AStatus, Shade ACor, bool AClearFields);

    // The checks before the item is saved, in their order.
    void beforePost();

    // The presumed-credit account as verifica_conta_contabil last read it.
    db::Query Q_ContaContabil;

private:
    bool editable() const;
    db::Field& field(const char* column) const;
    QString text(const char* column) const;
    double number(const char* column) const;
    bool isEmpty(const char* column) const;
    bool ticked(const char* column) const { return number(column) == 1; }
    void setField(const char* column, const db::Value& value);
    // The presumed credit: rate − round(rate × reduction / 100, 2) − retention.
    db::Value presumedCredit(const db::Value& retention) const;
    void setSubstitutionEdits(const char* const (&edits)[4], bool editable);
    // The substitution panel, its four edits and the retained-ICMS box of a
    // Simples Nacional or final-consumer situation.
    void simplesNacionalSubstitution(const QString& cst, int substituicao);
    void consumerSubstitution(const QString& cst, int substituicao);
    // Tells a refusal and ends the action; the focus goes first to the control, when named and able.
    [[noreturn]] void refuse(const QString& message, ui::DialogKind kind, const char* focus = nullptr);
    // Tells a refusal, then puts the focus in the control when it can take it.
    [[noreturn]] void refuseFocusAfter(const QString& message, ui::DialogKind kind, const char* focus);
    // An error box about a field of a page the form may keep hidden
    // ("Crédito Presumido (MS)" always, the advance ST page without its
    // switch): the page is then shown and brought to the front, and the
    // control, when named and able, takes the focus, so that the user can
    // mend what is refused.
    [[noreturn]] void refuseOnPage(const QString& message, const char* page,
                                   const char* focusOn = nullptr);

    // Controls, when there is a form.
    bool enabled(const char* control) const { return controls_ && controls_->isEnabled(control); }
    void enable(const char* control, bool on, Shade shade = Shade::Keep);
    // Enabled with the window colour, or disabled with the button face.
    void enableShaded(const char* control, bool on) { enable(control, on, on ? Shade::Window : Shade::ButtonFace); }
    void shade(const char* control, Shade colour);
    void makeEditable(const char* control, bool editable);
    void show(const char* control, bool shown);
    void caption(const char* control, const QString& text);
    bool canFocus(const char* control) const { return controls_ && controls_->canFocus(control); }
    void focus(const char* control);

    // The checks of beforePost that need more than a line.
    void checkOrderCategory();
    void checkExemptDiscount();
    void checkPresumedCreditAccount();
    void checkAdvanceSubstitution();
    void checkDifal();
    void checkSimplesNacional();
    void checkDaeCode();
    void checkBySituation();

    db::Query& item_;
    db::Connection& database_;
    ItemControls* controls_;
    ItemSwitches switches_;
};

}  // namespace zavro::icms_groups
