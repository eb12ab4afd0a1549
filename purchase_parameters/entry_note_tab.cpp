#include "entry_note_tab.h"

#include "column_controls.h"

#include <ui/data_controls.h>
#include <ui/grid_view.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace zavro::purchase_parameters {

EntryNoteTab::EntryNoteTab(db::Connection* database, QWidget* page) : QObject(page), states_(database) {
    states_.rows.setSql(
        QStringLiteral("select E.UF, E.NOME, NVL(E.IMPRIME_GTA_NOTA,0) IMPRIME_GTA_NOTA from "
                       "ZAVRO_MAT.ESTADO E ORDER BY E.UF"));
    states_.updates.modifySql = QStringList{
        QStringLiteral("update ZAVRO_MAT.ESTADO set IMPRIME_GTA_NOTA = :IMPRIME_GTA_NOTA where UF = :OLD_UF")};

    auto* danfe = new QGroupBox(QStringLiteral("Dados Adicionais DANFE"), page);
    danfe->setObjectName(QStringLiteral("grbDadosAdicionaisDanfe"));
    auto* lines = new QGridLayout(danfe);
    lines->addWidget(new QLabel(QStringLiteral("Descrição Valor a Pagar "), danfe), 0, 0);
    lines->addWidget(columnControl<ui::DBEdit>(danfe, "DBEDTlDescricaoNPR", "DESCRICAO_VALOR_PAGAR_NFE"), 0, 1);
    lines->addWidget(columnBox(danfe, "chkImprimeTotTributoInfNota", "IMPRIME_TOT_TRIBUTO_INF_NOTA",
                               "Imprime Total dos Tributos nas Informações Complementares da Nota"),
                     1, 0, 1, 2);
    lines->addWidget(
        columnBox(danfe, "chkImprimeValorNfpNfe", "IMPRIME_VALOR_NFP_NFE", "Imprime Valor das NFP´s no DANFE"), 2, 0, 1,
        2);
    lines->addWidget(columnControl<ui::DBMemo>(danfe, "DBMemo2", "OBSERVACAO_ADICIONAL"), 3, 0, 1, 2);
    lines->setColumnStretch(1, 1);

    grbDadosGTA = new QGroupBox(QStringLiteral("Dados GTA"), page);
    grbDadosGTA->setObjectName(QStringLiteral("grbDadosGTA"));
    cxGridImprimeGTA = new ui::CxGrid(grbDadosGTA);
    cxGridImprimeGTA->setObjectName(QStringLiteral("cxGridImprimeGTA"));
    cxGridImprimeGTA->view()->setColumns({{.name = QStringLiteral("UF"),
                                           .fieldName = QStringLiteral("UF"),
                                           .caption = QStringLiteral("UF"),
                                           .width = 40},
                                          {.name = QStringLiteral("NOME"),
                                           .fieldName = QStringLiteral("NOME"),
                                           .caption = QStringLiteral("Descrição"),
                                           .width = 250},
                                          {.name = QStringLiteral("IMPRIME_GTA_NOTA"),
                                           .fieldName = QStringLiteral("IMPRIME_GTA_NOTA"),
                                           .caption = QStringLiteral("Imprimir"),
                                           .width = 70,
                                           .checkBox = true,
                                           .readOnly = false}});
    cxGridImprimeGTA->view()->setDataset(&states_.rows);
    (new QVBoxLayout(grbDadosGTA))->addWidget(cxGridImprimeGTA);

    auto* layout = static_cast<QBoxLayout*>(page->layout());
    layout->addWidget(danfe);
    layout->addWidget(grbDadosGTA, 1);
}

void EntryNoteTab::openStates() {
    states_.readAgain();
}

void EntryNoteTab::postPending() {
    states_.postPending();
}

void EntryNoteTab::unlockStates(bool mayWrite) {
    grbDadosGTA->setEnabled(true);
    cxGridImprimeGTA->setEnabled(true);
    cxGridImprimeGTA->view()->setReadOnly(!mayWrite);
}

}  // namespace zavro::purchase_parameters
