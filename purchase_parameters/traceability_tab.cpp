#include "traceability_tab.h"

#include "column_controls.h"
#include "control_point_tab.h"
#include "final_classification_tab.h"
#include "ui_detail_frame.h"

#include <ui/data_controls.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

namespace zavro::purchase_parameters {

TraceabilityTab::TraceabilityTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                                 Ui::ParametersDetailFrame& frame, QObject* parent)
    : QObject(parent),
      controlPoint_(new ControlPointTab(database, record, search, frame.TabSheetIdentificacaoAnimal)),
      finalClassification_(new FinalClassificationTab(database, record, search, frame.TabSheet18)) {
    layOutGeneral(frame.TabSheet9);
    auto* badge = columnControl<ui::DBRadioGroup>(frame.TabSheet10, "rgPontoLeituraCrachaRastreab",
                                                  "PONTO_LEITURA_CRACHA_RASTREAB");
    badge->setTitle(QStringLiteral("Gerar Crachá\\Etiqueta da Rastreabilidade"));
    badge->setItems({QStringLiteral("No 1º Ponto"), QStringLiteral("No 2º Ponto")},
                    {QStringLiteral("1"), QStringLiteral("2")});
    badge->setColumns(2);
    static_cast<QBoxLayout*>(frame.TabSheet10->layout())->insertWidget(0, badge);
    DB_Habilitado_ue = columnBox(frame.TabSheet11, "DB_Habilitado_ue", "HABILITADO_UE",
                                 "Empresa Habilitada para Exportação União Europeia");
    auto* qualification = static_cast<QBoxLayout*>(frame.TabSheet11->layout());
    qualification->addWidget(DB_Habilitado_ue);
    qualification->addStretch(1);
}

void TraceabilityTab::layOutGeneral(QWidget* page) {
    auto* layout = static_cast<QBoxLayout*>(page->layout());
    addColumnBox(layout, page, "DBCheckBox31", "OBRIGATORIO_DATA_ABATE_TENDAL",
                 "Obrigatório informar Data do Abate na produção Tendal");
    addColumnBox(layout, page, "DBCheckBox13", "PESAGEM_RASTREABILIDADE",
                 "Utiliza Rastreabilidade na Pesagem de Carcaça");
    addColumnBox(layout, page, "DBCheckBox22", "PERMITE_ALTERAR_DIA",
                 "Permite Manutenção no DIA após início da Rastreabilidade ");
    addColumnBox(layout, page, "DBCheckBox8", "DATA_EMISSAO_RELATORIO",
                 "Imprimi Data de Emissão nos Relatórios de  Rastreabilidade");
    addColumnBox(layout, page, "dbClassifica_ph", "CLASSIFICA_CARCACA_PH",
                 "Classificar carcaça como 'EX' na Digitação do pH\"");
    addColumnBox(layout, page, "DBCheckBox36", "REBAIXAMENTO_PROCEDENCIA",
                 "Utilizar Controle de Rebaixamento Automático da Procedência");
    auto* downgrade = new QHBoxLayout();
    auto* percentage = columnControl<ui::DBEdit>(page, "edtPercentualRebaixamento", "PERCENT_REBAIXAMENTO_LOTE");
    percentage->setToolTip(
        QStringLiteral("Percentual de ocorrências de Motivos de Desclassificação que rebaixam o lote (R01 e R02)"));
    downgrade->addWidget(new QLabel(QStringLiteral("% Rebaixamento do Lote"), page));
    percentage->setMaximumWidth(80);
    downgrade->addWidget(percentage);
    downgrade->addStretch(1);
    layout->addLayout(downgrade);
    addColumnBox(layout, page, "chkUtilizaControleRebaixamentoPorBanda", "UTILIZA_DESCLASSIFICACAO_BANDA",
                 "Utilizar Controle Desclassificação por Banda");
    addColumnBox(layout, page, "ckbCadastrarGuiaTransitoAnimalLoteAbate", "CADASTRAR_GTA_LOTE_ABATE",
                 "Cadastrar Guia Trânsito Animal por Lote Abate");
    addColumnBox(layout, page, "DBCHK_PHColetor", "DIGITA_PH_COLETOR", "Digitação de PH por Coletor");
    layout->addWidget(new QLabel(QStringLiteral("Procedimento Checagem PH"), page));
    DBMemo3 = columnControl<ui::DBMemo>(page, "DBMemo3", "OBSERVACAO_CHECAGEM_PH");
    DBMemo3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(DBMemo3, 1);
}

void TraceabilityTab::followOpening(bool changeMode) {
    controlPoint_->followOpening(changeMode);
    if (DB_Habilitado_ue->isChecked())
        DB_Habilitado_ue->setEnabled(false);
    if (changeMode)
        DBMemo3->setEnabled(true);
    finalClassification_->followOpening(changeMode);
}

}  // namespace zavro::purchase_parameters
