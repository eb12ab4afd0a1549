/*
 * Builds two invoicing sub-tabs in code on pages that the generated frame supplies, and keeps some
 * of their controls locked or usable according to a check box. The constructor creates the
 * column-bound controls, lays them out and connects the clicks to two rule methods. It does not
 * run the rules itself, so the controls' state is right only after a click or an outside call to
 * both methods.
 */
#include "expenses_bonus_tabs.h"

#include "column_controls.h"
#include "ui_detail_frame.h"

#include <session/helpers.h>

#include <ui/control_colours.h>
#include <ui/data_controls.h>
#include <ui/error_reporting.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace zavro::purchase_parameters {

ExpensesBonusTabs::ExpensesBonusTabs(Ui::ParametersDetailFrame& frame, QObject* parent) : QObject(parent) {
    QWidget* expenses = frame.DespesasAcessorias;
    auto* print = columnControl<ui::DBCheckBox>(expenses, "DBCheckBox30", "IMPRIME_DESPESAS_ACESSORIAS");
    print->setText(QStringLiteral("Imprimir no Acerto o valor de ICMS Origem"));
    DBCheckBox30 = print;
    GroupBoxDespesasAcessorias = new QGroupBox(expenses);
    GroupBoxDespesasAcessorias->setObjectName(QStringLiteral("GroupBoxDespesasAcessorias"));
    auto* inner = new QVBoxLayout(GroupBoxDespesasAcessorias);
    auto* apportioned = columnControl<ui::DBCheckBox>(GroupBoxDespesasAcessorias, "DBCheckBox34", "RATEAR_ICMS_ITENS");
    apportioned->setText(QStringLiteral("Ratear o valor do ICMS nos itens da Nota"));
    auto* negotiable =
        columnControl<ui::DBCheckBox>(GroupBoxDespesasAcessorias, "DBCheckBox16", "IMPRIME_DESPESAS_ACESSORIAS_OC");
    negotiable->setText(QStringLiteral("Negociável na Ordem de Compra"));
    inner->addWidget(apportioned);
    inner->addWidget(negotiable);
    // The cast is unchecked: the page must already have a box layout, or the calls below act on
    // the wrong type.
    auto* expensesColumn = static_cast<QBoxLayout*>(expenses->layout());
    expensesColumn->addWidget(print);
    expensesColumn->addWidget(GroupBoxDespesasAcessorias);
    expensesColumn->addStretch(1);

    QWidget* bonus = frame.TabBonificacao;
    auto* uses = columnControl<ui::DBCheckBox>(bonus, "DBCkB_Bonificacao", "UTILIZA_BONIFICACAO_RCM");
    uses->setText(QStringLiteral("Utiliza Bonificação por RCM (Rendimento de Carne Magra)"));
    DBCkB_Bonificacao = uses;
    auto* grid = new QGridLayout();
    // One row per limit edit. The loop turns the position into the grid row, so reordering the
    // entries reorders the form; "Índice Mínimo", the third, lands in row 2. Labels hold accents
    // and are read as UTF-8, while the units are plain ASCII.
    const struct {
        const char* label;
        const char* edit;
        const char* column;
        const char* unit;
    } limits[] = {
        {"RCM Mínimo", "DBEdit_RCMMin", "RCM_MINIMO", "KG"},
        {"RCM Máximo", "DBEdit_RCMMAX", "RCM_MAXIMO", "KG"},
        {"Índice Mínimo", "DBEdit_IndiceMin", "INDICE_BONIFICACAO_MIN", "%"},
        {"Índice Máximo", "DBEdit_IndiceMax", "INDICE_BONIFICACAO_MAX", "%"},
    };
    int row = 0;
    for (const auto& limit : limits) {
        auto* edit = columnControl<ui::DBEdit>(bonus, limit.edit, limit.column);
        bonusEdits_ << edit;
        grid->addWidget(new QLabel(QString::fromUtf8(limit.label), bonus), row, 0);
        auto* line = unitRow(edit, QString::fromLatin1(limit.unit));
        line->addStretch(1);
        grid->addLayout(line, row++, 1);
    }
    grid->setColumnStretch(1, 1);
    auto* bonusColumn = static_cast<QBoxLayout*>(bonus->layout());
    bonusColumn->addWidget(uses);
    bonusColumn->addLayout(grid);
    bonusColumn->addStretch(1);

    // The boxes write their columns first; the rules then read them.
    onClick(print, this, [this] { HabilitaDespesasAcessorias(); });
    onClick(uses, this, [this] { DBCkB_BonificacaoClick(); });
    (new FocusWatch(this, false, [this] { DBCkB_BonificacaoClick(); }))->watch(uses);
}

// Testing the print box's enabled state as well keeps the group locked when the box is checked but
// itself locked, so call it again after changing either state.
void ExpensesBonusTabs::HabilitaDespesasAcessorias() {
    session::HabilitaControles(GroupBoxDespesasAcessorias, DBCheckBox30->isChecked() && DBCheckBox30->isEnabled());
}

// Looks at the check mark alone, so a checked but disabled box still leaves the four edits usable.
void ExpensesBonusTabs::DBCkB_BonificacaoClick() {
    for (ui::DBEdit* edit : bonusEdits_) ui::setEnabledColoured(edit, DBCkB_Bonificacao->isChecked());
}

}  // namespace zavro::purchase_parameters
