/*
 * Edits one aggregated tax through controls bound directly to the taxes query handed in, so there
 * is no separate copy of the values to carry back. The constructor creates and places the
 * controls, then links the type field to its search. The type's name is not typed: describeType
 * looks it up from the code. Each time the form is shown, the two formula fields are opened or
 * locked according to the user's role.
 */
#include "item_tax_form.h"

#include <session/helpers.h>

#include <db/connection.h>
#include <ui/control_colours.h>
#include <ui/control_locking.h>
#include <ui/data_controls.h>

#include <QGridLayout>
#include <QLabel>

namespace zavro::icms_groups {

// Keeps a reference to taxes, so the query must outlive the form. layOut has to come first,
// because connectTypeSearch and FirstTabField use the controls it creates.
TF_Grupo_Icms_Item_Imposto::TF_Grupo_Icms_Item_Imposto(db::Query& taxes, const framework::SearchDialogs& search,
                                                       QWidget* parent)
    : TF_DetailGrid2(taxes.connection(), parent), taxes_(taxes) {
    setObjectName(QStringLiteral("F_Grupo_Icms_Item_Imposto"));
    setWindowTitle(QStringLiteral("Detalhes Impostos Agregados"));
    resize(560, 380 + 37);
    layOut(taxes);
    connectTypeSearch(search);
    FirstTabField = DBEdit3;
}

void TF_Grupo_Icms_Item_Imposto::layOut(db::Query& taxes) {
    QWidget* area = clientArea();
    auto* grid = new QGridLayout(area);
    // Names a control and binds it to a column, then returns it with its own type so that the
    // result can be assigned straight to the member.
    const auto edit = [&](auto* control, const char* name, const char* column) {
        control->setObjectName(QLatin1String(name));
        control->bind(&taxes, QLatin1String(column));
        return control;
    };
    DBEdit3 = edit(new ui::DBEdit(area), "DBEdit3", "ORDEM");
    DBEdit1 = edit(new ui::DBEdit(area), "DBEdit1", "CODIGO_TIPO_IMPOSTO");
    // This column comes from the join in taxesStatement and is not written by taxUpdates;
    // describeType fills it while the tax is being edited.
    DBText4 = edit(new ui::DBText(area), "DBText4", "DESCRICAO_TIPO_IMPOSTO");
    DBEdit2 = edit(new ui::DBEdit(area), "DBEdit2", "ALIQUOTA");
    DBFormula = edit(new ui::DBMemo(area), "DBFormula", "FORMULA");
    DBFormulaDevolucao = edit(new ui::DBMemo(area), "DBFormulaDevolucao", "FORMULA_DEVOLUCAO");
    b_tipo_imposto = new ui::SpeedButton(area);
    b_tipo_imposto->setObjectName(QStringLiteral("b_tipo_imposto"));
    b_tipo_imposto->setText(QStringLiteral("..."));
    for (ui::DBEdit* number : {DBEdit3, DBEdit1, DBEdit2})
        number->setMaximumWidth(90);

    grid->addWidget(new QLabel(QStringLiteral("Ordem"), area), 0, 0);
    grid->addWidget(DBEdit3, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tipo Imposto"), area), 1, 0);
    auto* type = new QHBoxLayout();
    type->setSpacing(0);
    type->addWidget(DBEdit1);
    type->addWidget(b_tipo_imposto);
    type->addSpacing(6);
    type->addWidget(DBText4, 1);
    grid->addLayout(type, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Alíquota"), area), 2, 0);
    auto* rate = new QHBoxLayout();
    rate->addWidget(DBEdit2);
    rate->addWidget(new QLabel(QStringLiteral("%"), area));
    rate->addStretch(1);
    grid->addLayout(rate, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Fórmula Venda"), area), 3, 0, Qt::AlignTop);
    grid->addWidget(DBFormula, 3, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Fórmula Devolução"), area), 4, 0, Qt::AlignTop);
    grid->addWidget(DBFormulaDevolucao, 4, 1, 1, 2);
    // Spare width goes to column 2, which the type's name and the formulas reach into, and spare
    // height is shared equally by the two formula rows. The number fields keep their narrow width.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
    grid->setRowStretch(4, 1);
    // Each call places its second control right after its first, so the pairs are given in order
    // from the top down.
    setTabOrder(DBEdit3, DBEdit1);
    setTabOrder(DBEdit1, DBEdit2);
    setTabOrder(DBEdit2, DBFormula);
    setTabOrder(DBFormula, DBFormulaDevolucao);
}

void TF_Grupo_Icms_Item_Imposto::connectTypeSearch(const framework::SearchDialogs& search) {
    db::Connection& database = *taxes_.connection();
    // Offers the tax types of the session company's country that have saida = 1. resultField 2 is
    // the code, the second column of the select, so the two columns cannot change places without
    // it. The filter narrows this list only: describeType and checkTaxType look in tipo_imposto
    // without it.
    ui::LookupLink* type = framework::connectLookup(
        DBEdit1, b_tipo_imposto, search,
        {.sql = [] {
             return QStringList{QStringLiteral("SELECT t.descricao \"Nome\", t.codigo_tipo_imposto \"Código\" "),
                                QStringLiteral("  FROM zavro_fis.tipo_imposto t, zavro_fis.pais_tipo_imposto pi, "
                                               "zavro_fis.empresa e"),
                                QStringLiteral(" WHERE pi.id_pais = e.id_pais "),
                                QStringLiteral("   AND t.codigo_tipo_imposto = pi.codigo_tipo_imposto "),
                                QStringLiteral("   AND t.saida               = 1 "),
                                QStringLiteral("   AND e.codigo_empresa      = :codigo_empresa ")}
                 .join(QLatin1Char('\n'));
         },
         .params = [&database] { return db::Parameters{{QStringLiteral("codigo_empresa"), session::EmpresaSessao(database)}}; },
         .dialog = framework::LookupSearch::Dialog::Global,
         .resultField = 2},
        [this] { describeType(); });
    // F3 in the order searches the type too.
    auto* order = new ui::LookupLink(DBEdit3, nullptr, ui::LookupLink::F3::Always);
    // Runs the search link of DBEdit1, so F3 here picks a tax type and not an order.
    order->onSearch = [type] {
        type->search();
        return false;
    };
    // A type may have been picked with F3 from this field, without DBEdit1 being entered or left,
    // so the name is refreshed here as well.
    order->onExit = [this] { describeType(); };
}

void TF_Grupo_Icms_Item_Imposto::describeType() {
    // Written only when the name differs, so leaving a field with the code unchanged does not
    // write to the row. An unknown code is not refused here; that is left to checkTaxType.
    taxes_.fieldByName(QStringLiteral("DESCRICAO_TIPO_IMPOSTO"))
        .setValueIfDifferent(session::BuscaCampo(*taxes_.connection(), QStringLiteral("zavro_fis.tipo_imposto"),
                                                 QStringLiteral("descricao"), QStringLiteral("codigo_tipo_imposto"),
                                                 QString(),
                                                 taxes_.fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).value()));
}

void TF_Grupo_Icms_Item_Imposto::FormShow() {
    TF_DetailGrid2::FormShow();
    const bool administrator = session::PossuiRole(*taxes_.connection(), QStringLiteral("ZAVRO_ADMIN"));
    // Read-only and not disabled, so the formulas can still be read by everyone; the menu colour
    // marks them as locked. The order, type and rate are not affected by the role.
    for (ui::DBMemo* formula : {DBFormula, DBFormulaDevolucao}) {
        formula->setReadOnly(!administrator);
        ui::setBackgroundColour(formula, administrator ? ui::windowColour() : ui::menuColour());
    }
}

}  // namespace zavro::icms_groups
