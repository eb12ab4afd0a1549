/*
 * Gives the tax rules their common ground: access to the item's current row, the lookup of a tax
 * situation, orders to the form's controls and the ways of refusing a value. A rule reads columns
 * through text, number and isEmpty, writes through setField, and then sets controls through
 * helpers that do nothing when there is no form. Each refusal shows its message and throws, so
 * whatever follows it in the calling rule is skipped.
 */
#include "item_rules.h"

#include "retention.h"

#include <db/connection.h>
#include <db/database_error.h>
#include <ui/dialogs.h>

namespace zavro::icms_groups {

// An empty code is not queried. Both it and an unknown code return the defaults, with exists false
// and substituicao 0, so a caller that must tell "not found" from "no substitution" has to test
// exists.
TaxSituation readTaxSituation(db::Connection& database, const QString& code) {
    TaxSituation situation;
    if (code.isEmpty())
        return situation;
    db::Query query(&database);
    query.setSql(QStringLiteral("SELECT descricao, codigo_tipo_reducao, codigo_tipo_tributacao, substituicao_tributaria "
                                "FROM zavro_fis.situacao_tributaria WHERE codigo_situacao_tributaria = :codigo"));
    // The code is text: "010" is not the number 10.
    query.params.set(QStringLiteral("codigo"), code);
    query.open();
    if (query.isEmpty())
        return situation;
    situation.exists = true;
    situation.descricao = query.field(0).value();
    situation.codigo_tipo_reducao = query.field(1).value();
    situation.codigo_tipo_tributacao = query.field(2).value();
    situation.substituicao = static_cast<int>(query.field(3).asFloat());
    return situation;
}

// The query and the connection are held by reference and must outlive this object. The switches
// are copied, so later changes to the caller's struct do not reach the rules.
ItemTaxRules::ItemTaxRules(db::Query& item, db::Connection& database, ItemControls* controls,
                           const ItemSwitches& switches)
    : Q_ContaContabil(&database), item_(item), database_(database), controls_(controls), switches_(switches) {
    // The decode gives a cost object only when the account has exactly one; with none or several
    // it is null. The outer join then still returns the account, without a description. Besides
    // the company's own accounts, the subquery admits those of companies linked to it through
    // filial.
    Q_ContaContabil.setSql(QStringLiteral(
        "SELECT /*PRG# 5998*/ Tmp.*, o.descricao FROM( SELECT c.conta, c.possui_centro_custo, (SELECT COUNT(1) FROM "
        "zavro_fis.conta_contabil_objeto_custo co WHERE co.codigo_conta_contabil = c.codigo_conta_contabil) "
        "possui_objeto_custo, decode((SELECT COUNT(1) FROM zavro_fis.conta_contabil_objeto_custo co WHERE "
        "co.codigo_conta_contabil = c.codigo_conta_contabil),1, (SELECT co.codigo_objeto_custo FROM "
        "zavro_fis.conta_contabil_objeto_custo co WHERE co.codigo_conta_contabil = c.codigo_conta_contabil),NULL) "
        "codigo_objeto_custo, c.codigo_conta_contabil FROM zavro_fis.conta_contabil c WHERE c.conta = :conta AND "
        "((c.codigo_empresa = :codigo_empresa) OR (codigo_empresa IN (SELECT e.codigo_empresa FROM zavro_fis.filial e "
        "WHERE e.codigo_empresa_filial = :codigo_empresa))) )tmp, zavro_ger.objeto_custo o WHERE "
        "tmp.codigo_objeto_custo = o.codigo_objeto_custo (+)"));
}

bool ItemTaxRules::editable() const {
    return item_.isEditing();
}

db::Field& ItemTaxRules::field(const char* column) const { return item_.fieldByName(QLatin1String(column)); }
QString ItemTaxRules::text(const char* column) const { return field(column).asString(); }
double ItemTaxRules::number(const char* column) const { return field(column).asFloat(); }
// Zero is not empty, which is why rules that treat 0 as missing also test number() <= 0.
bool ItemTaxRules::isEmpty(const char* column) const { return field(column).isNull() || text(column).isEmpty(); }

void ItemTaxRules::setField(const char* column, const db::Value& value) {
    field(column).setValueIfDifferent(value);
}

db::Value ItemTaxRules::presumedCredit(const db::Value& retention) const {
    return presumedCreditRate(database_, StatementText::Item, number("ALIQUOTA"), field("REDUCAO").value(),
                              retention);
}

void ItemTaxRules::refuse(const QString& message, ui::DialogKind kind, const char* focusOn) {
    // The focus moves before the dialog opens, unlike in refuseFocusAfter and refuseOnPage.
    if (focusOn && canFocus(focusOn))
        focus(focusOn);
    ui::Dialogs::messageDialog(message, kind, {ui::DialogButton::Ok});
    throw db::SilentAbort();
}

void ItemTaxRules::refuseFocusAfter(const QString& message, ui::DialogKind kind, const char* focusOn) {
    refuseThenFocus(message, kind, controls_, focusOn);
}

void ItemTaxRules::refuseOnPage(const QString& message, const char* page, const char* focusOn) {
    ui::Dialogs::messageDialog(message, ui::DialogKind::Error, {ui::DialogButton::Ok});
    if (controls_) {
        // The page must be shown and brought to the front before canFocus is asked, since a
        // control on a hidden page cannot take the focus.
        controls_->setShown(page, true);
        controls_->activatePage(page);
    }
    if (focusOn && canFocus(focusOn))
        focus(focusOn);
    throw db::SilentAbort();
}

void ItemTaxRules::enable(const char* control, bool on, Shade colour) {
    if (controls_)
        controls_->setEnabled(control, on, colour);
}

void ItemTaxRules::shade(const char* control, Shade colour) {
    if (controls_)
        controls_->setShade(control, colour);
}

void ItemTaxRules::makeEditable(const char* control, bool editable) {
    if (controls_)
        controls_->setEditable(control, editable);
}

void ItemTaxRules::show(const char* control, bool shown) {
    if (controls_)
        controls_->setShown(control, shown);
}

void ItemTaxRules::caption(const char* control, const QString& text) {
    if (controls_)
        controls_->setCaption(control, text);
}

void ItemTaxRules::focus(const char* control) {
    if (controls_)
        controls_->focus(control);
}

}  // namespace zavro::icms_groups
