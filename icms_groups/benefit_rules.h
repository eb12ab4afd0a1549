#pragma once

#include "item_controls.h"

#include <db/query.h>

#include <QString>

#include <memory>
#include <vector>

namespace zavro::db {
class Connection;
}

namespace zavro::icms_groups {

// The rules of one tax benefit of an ICMS group item, as its form applies
// them: the panels a benefit code shows, what leaving each code fills, the
// retention's payable title and the rates proposed from the item. They act on
// the benefit query's current row and read the item's row (rate, reduction,
// name); the form's controls are optional, as for the item's rules. A refused
// value is told and ends the action with db::SilentAbort.
class BenefitRules {
public:
    BenefitRules(db::Query& benefit, db::Query& item, ItemControls* controls);

    // Showing the form, after the benefit list is read: the configuration,
    // the retention's controls, the locks of a stored benefit, its account's
    // cost objects (`unifiedChart`: the group detail's switch) and its panels.
    // Returns the form's height.
    int showSteps(int unifiedChart);
    // The panels of a benefit code: "ID" shows only the SEFAZ 33 panel besides
    // the code and the fiscal report; returns the form's height (400 or 638).
    int AjustaPaineis(const QString& code);
    // The user chose a benefit in the list, which shows it as `shownText`.
    // What the panels that hide hold stays (the post drops it, once every
    // check passed). Returns the form's height.
    int benefitChosen(const QString& shownText);

    // Exits of the code edits: each fills its names or clears them.
    void Edit_CodigoEmpresaExit(const QString& shownBenefit);
    void DBEdit12Exit();
    void DBEdit13Exit();
    void DBEdit14Exit();
    void DBEdit2Exit();
    // The retention's account and cost object.
    void DBEdit15Exit();
    // The account's cost object rules. Showing a stored benefit (`showing`)
    // only sets the cost object edit's state and keeps what is stored; the
    // user's exit may clear or impose.
    void VerificaContaObjetoCusto(double conta, bool showing = false);
    void DBEdit16Exit();
    // The statement the cost-object search runs: the account's own cost
    // objects when it has several under a unified chart, else every active one.
    QString costObjectSearch();
    // The fields the remark may name for the benefit.
    QString substitutionFieldsSearch() const;

    // The retention's payable title and rate, and the SEFAZ 33 resolution.
    void DBCheckBox1Click(bool checked);
    void HabilitaRetencao(bool on);
    void DBEdit17Exit();
    void CkB_PossuiResolucaoClick(bool checked);

    // The configuration "plano_contas_unificado" read when the form shows.
    int V_PlanoContasUnificado = 0;
    // The account's cost objects as VerificaContaObjetoCusto last found them.
    int V_PossuiObjetoCusto = 0;

private:
    struct CodeLookup;
    void describeCode(const CodeLookup& lookup);
    bool editable() const;
    void editRow();
    db::Field& field(const char* column) const { return benefit_.fieldByName(QLatin1String(column)); }
    QString text(const char* column) const { return field(column).asString().trimmed(); }
    double number(const char* column) const { return field(column).asFloat(); }
    double itemNumber(const char* column) const { return item_.fieldByName(QLatin1String(column)).asFloat(); }
    void setField(const char* column, const db::Value& value) { field(column).setValueIfDifferent(value); }
    void clear(const std::vector<const char*>& columns);
    void enable(const char* control, bool on, Shade shade = Shade::Keep);
    // The account of the retention as the session company sees it.
    std::unique_ptr<db::Query> readAccount(double conta) const;

    db::Query& benefit_;
    db::Query& item_;
    db::Connection& database_;
    ItemControls* controls_;
    // Whether the "ID" panels show.
    bool idPanels_ = false;
};

}  // namespace zavro::icms_groups
