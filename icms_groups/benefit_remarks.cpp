/*
 * Lets the user pick one of the remarks that other benefits of the same code already have. The
 * caller sets the parameters, opens the query and runs the dialog; the grid then shows its rows.
 * The button or a double click keeps the current row's text and accepts, and the caller reads it
 * afterwards.
 */
#include "benefit_remarks.h"

#include <ui/error_reporting.h>
#include <ui/grid_view.h>

#include <QVBoxLayout>

namespace zavro::icms_groups {

TF_Grupo_Icms_Item_BeneficioFiscal_DadosAdicionais::TF_Grupo_Icms_Item_BeneficioFiscal_DadosAdicionais(
    db::Connection& database, QWidget* parent)
    : TF_Single_Form(parent), Qr_Formulas(&database) {
    setObjectName(QStringLiteral("F_Grupo_Icms_Item_BeneficioFiscal_DadosAdicionais"));
    setWindowTitle(QStringLiteral("Detalhes Benefício Fiscal Observações Anteriores"));
    resize(677, 401);
    // Grouping lists a remark once however many benefits share it: three benefits with the same
    // text give one row. The second parameter leaves out the benefit being edited.
    Qr_Formulas.setSql(QStringLiteral(
        "select observacao from zavro_ven.grupo_icms_beneficio_fiscal where observacao is not null and "
        "beneficio_fiscal = :beneficio_fiscal and id_grupo_icms_beneficio_fiscal <> :id_grupo_icms_beneficio_fiscal "
        "group by observacao order by observacao"));

    B_Grava = Panel_ToolBar->addButton(QStringLiteral("B_Grava"),
                                       QStringLiteral("&Retornar Observação para o Valor Selecionado"),
                                       QStringLiteral("Gravar e fechar a tela"), QStyle::SP_DialogApplyButton);
    connect(B_Grava, &QToolButton::clicked, this, [this] { ui::runAction([this] { B_GravaClick(); }); });

    Grid_Formula = new ui::CxGrid(clientArea());
    Grid_Formula->setObjectName(QStringLiteral("Grid_Formula"));
    View_Formula = Grid_Formula->view();
    View_Formula->setObjectName(QStringLiteral("View_Formula"));
    View_Formula->setDataset(&Qr_Formulas);
    View_Formula->setColumns({{.fieldName = QStringLiteral("OBSERVACAO"),
                               .caption = QStringLiteral("Observação EFD"),
                               .width = 660,
                               .headerAlignment = Qt::AlignCenter,
                               .memoPopupWidth = 660}});
    View_Formula->setReadOnly(true);
    // The double click goes through the button, so an empty list is handled in one place for both.
    View_Formula->onDoubleClick = [this] { B_Grava->click(); };
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Grid_Formula);
}

void TF_Grupo_Icms_Item_BeneficioFiscal_DadosAdicionais::B_GravaClick() {
    // An empty list has no remark to give: the benefit's own stays.
    if (!Qr_Formulas.isActive() || Qr_Formulas.isEmpty())
        return;
    // The text is copied before the dialog is accepted, so it is ready as soon as exec returns to
    // the caller.
    chosen_ = Qr_Formulas.fieldByName(QStringLiteral("OBSERVACAO")).asString();
    accept();
}

}  // namespace zavro::icms_groups
