#include "weighing_panel.h"

#include "column_controls.h"
#include "label_layout.h"

#include <session/helpers.h>

#include <ui/control_colours.h>
#include <ui/control_kinds.h>
#include <ui/data_controls.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace zavro::purchase_parameters {

namespace {

const QStringList kLabelPorts = {"PRN", "TSPRN", "LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3", "COM4"};
const QStringList kPackingListPorts = {"PRN", "TSPRN", "LPT1", "LPT2", "LPT3"};

// A port chosen among the list's or typed.
ui::DBComboBox* portList(QWidget* parent, const char* name, const char* column, const QStringList& ports) {
    auto* list = columnControl<ui::DBComboBox>(parent, name, column);
    list->setItems(ports);
    list->setTyping(true);
    return list;
}

}  // namespace

WeighingPanel::WeighingPanel(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                             QWidget* panel)
    : QObject(panel), Q_boletimAbate(database), qryQuandoImprimir(database), database_(database), record_(record) {
    Q_boletimAbate.setSql(
        QStringLiteral("SELECT 0 codigo, '0 - CAT14/82' DESCRICAO FROM DUAL UNION SELECT 1 codigo, "
                       "'1 - CAT165/11' DESCRICAO FROM DUAL"));
    qryQuandoImprimir.setSql(
        QStringLiteral("SELECT 'S' Codigo, 'Segunda Carcaça' Descricao FROM DUAL UNION SELECT "
                       "'C' codigo , 'Primeira Carcaça' Descrição FROM DUAL"));
    layOut(panel, search);
    onClick(DBCheckBox27, this, [this] { DBCheckBox27Click(); });
}

void WeighingPanel::layOut(QWidget* panel, const framework::SearchDialogs& search) {
    auto* grid = new QGridLayout();
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(2);
    static_cast<QBoxLayout*>(panel->layout())->addLayout(grid);

    auto* scale = new QHBoxLayout();
    scale->setSpacing(6);  // the caption stands clear of its edit, as the other captions do
    scale->addWidget(new QLabel(QStringLiteral("Balança"), panel));
    auto* DBEdit8 = columnControl<ui::DBEdit>(panel, "DBEdit8", "BALANCA");
    DBEdit8->setMaximumWidth(120);
    scale->addWidget(DBEdit8);
    scale->addStretch(1);
    auto* left = new QVBoxLayout();
    left->addLayout(scale);
    addColumnBox(left, panel, "dbckbxEXIBIR_MEDIA_PESAGEM_CARCACA", "EXIBIR_MEDIA_PESAGEM_CARCACA",
                 "Exibir Médias na Pesagem Carcaça");
    addColumnBox(left, panel, "DBCheckBox17", "GRAVA_DADOS_PORTA", "Grava Dados na Porta Serial");
    addColumnBox(left, panel, "DBCheckBox18", "IMPRIME_ROMANEIO_FINAL", "Imprime o Romaneio Somente no Final do Lote");
    addColumnBox(left, panel, "DBCheckBox19", "AGUARDA_ESTABILIZACAO", "Aguarda Estabilização");
    dbcbUtilizaPistolaTipificacao =
        addColumnBox(left, panel, "dbcbUtilizaPistolaTipificacao", "UTILIZA_PISTOLA_CLASSIFICADORA",
                     "Utiliza Pistola Serial para Tipificação de Carcaças");
    addColumnBox(left, panel, "chkLeituraEtiquetaAbate", "LEITURA_ETIQUETA_PESAGEM_ABATE",
                 "Leitura Etiqueta Pesagem Animais");
    addColumnBox(left, panel, "chkValidarEspeciesNegociadas", "VALIDAR_ESPECIE_NEGOCIADA_OC",
                 "Validar Espécies Negociadas no Encerramento")
        ->setToolTip(QStringLiteral("Não permitirá encerrar o lote que tenha pesagens em espécies diferentes das "
                                    "negociadas na Ordem de Compra"));
    addColumnBox(left, panel, "DBCheckBox32", "ABATE_GENERO_NAO_NEGOCIADO",
                 "Permitir Recebimento/Abate de \"Generos\" não negociados na Ordem de Compra");
    auto* bulletin = new QHBoxLayout();
    bulletin->addWidget(new QLabel(QStringLiteral("Portaria Boletim Abate"), panel));
    bulletin->addWidget(fixedListControl(panel, "DBLookupComboBox2", "PORTARIA_BOLETIM_ABATE", Q_boletimAbate), 1);
    left->addLayout(bulletin);
    left->addStretch(1);

    auto* right = new QVBoxLayout();
    DBCheckBox27 = columnBox(panel, "DBCheckBox27", "ETQ_ABATE_SEM_RASTREABILIDADE",
                             "Imprime Etiqueta Carcaça sem \"Controle de Rastreabilidade\"");
    right->addWidget(DBCheckBox27);
    right->addWidget(labelGroup(panel, search));
    auto* packingList = new QGroupBox(QStringLiteral("Porta Impressora Romaneio Abate"), panel);
    packingList->setObjectName(QStringLiteral("grbPortaImpressoraRomaneioAbate"));
    auto* packingPort = new QHBoxLayout(packingList);
    packingPort->addWidget(new QLabel(QStringLiteral("Porta"), packingList));
    packingPort->addWidget(
        portList(packingList, "DBCBPortaImpressoraRomaneioAbate", "PORTA_IMPRESSAO_ROMANEIO_ABATE", kPackingListPorts),
        1);
    right->addWidget(packingList);
    right->addWidget(summaryGroup(panel));
    right->addStretch(1);

    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}

QGroupBox* WeighingPanel::labelGroup(QWidget* panel, const framework::SearchDialogs& search) {
    grbEtiquetaSemRastreabilidade = new QGroupBox(panel);
    grbEtiquetaSemRastreabilidade->setObjectName(QStringLiteral("grbEtiquetaSemRastreabilidade"));
    QGroupBox* group = grbEtiquetaSemRastreabilidade;
    cmbQuandoImprimir = fixedListControl(group, "cmbQuandoImprimir", "QUANDO_IMP_ETQ_CARCACA_ABATE", qryQuandoImprimir);
    DBComboBox8 = portList(group, "DBComboBox8", "PORTA_IMPRESSAO_ETQ_ABATE", kLabelPorts);
    auto* dbLayoutAbate = columnControl<ui::DBEdit>(group, "dbLayoutAbate", "ID_LAYOUT_ETQ_ABATE");
    auto* btnLayoutAbate = searchButton(group, "btnLayoutAbate");
    auto* rows = new QGridLayout(group);
    rows->addWidget(new QLabel(QStringLiteral("Quando Imprimir"), group), 0, 0);
    rows->addWidget(cmbQuandoImprimir, 0, 1);
    rows->addWidget(new QLabel(QStringLiteral("Porta"), group), 1, 0);
    rows->addWidget(DBComboBox8, 1, 1);
    rows->addWidget(new QLabel(QStringLiteral("Layout"), group), 2, 0);
    auto* layoutRow = new QHBoxLayout();
    layoutRow->setSpacing(0);
    dbLayoutAbate->setMaximumWidth(80);
    layoutRow->addWidget(dbLayoutAbate);
    layoutRow->addWidget(btnLayoutAbate);
    layoutRow->addStretch(1);
    rows->addLayout(layoutRow, 2, 1);
    rows->setColumnStretch(1, 1);
    framework::connectLookup(dbLayoutAbate, btnLayoutAbate, search,
                             {.sql = framework::fixedSql(" SELECT /*PRG #6101*/ id_layout_exp \"Código\", descricao "
                                                         "\"Descrição\" FROM zavro_ven.layout_exp where ATIVO = 1"),
                              .defaultField = 2,
                              .defaultOperator = 3},
                             [this] { dbLayoutAbateExit(); });
    return group;
}

QGroupBox* WeighingPanel::summaryGroup(QWidget* panel) {
    grbExibicaoResumoAbate = new QGroupBox(QStringLiteral("Modo de Exibir Resumos da Pesagem Abate"), panel);
    grbExibicaoResumoAbate->setObjectName(QStringLiteral("grbExibicaoResumoAbate"));
    auto* boxes = new QHBoxLayout(grbExibicaoResumoAbate);
    const struct {
        const char* name;
        const char* column;
        const char* caption;
    } summaries[] = {
        {"chkResumoDestino", "EXIBIR_RESUMO_ABATE_DESTINO", "Destino"},
        {"chkResumoSexo", "EXIBIR_RESUMO_ABATE_SEXO", "Sexo"},
        {"chkResumoPeso", "EXIBIR_RESUMO_ABATE_PESO", "Faixa Peso"},
        {"chkResumoEspecie", "EXIBIR_RESUMO_ABATE_ESPECIE", "Espécie"},
        {"chkResumoClassificacao", "EXIBIR_RESUMO_ABATE_CLASSIF", "Classificação"},
    };
    for (const auto& summary : summaries)
        boxes->addWidget(columnBox(grbExibicaoResumoAbate, summary.name, summary.column, summary.caption));
    return grbExibicaoResumoAbate;
}

void WeighingPanel::openBulletinList() {
    Q_boletimAbate.reopen();
}

void WeighingPanel::enableAlwaysUsable() {
    session::HabilitaControles(grbExibicaoResumoAbate, true);
    grbEtiquetaSemRastreabilidade->setEnabled(true);
    qryQuandoImprimir.reopen();
    ui::setEnabledColoured(cmbQuandoImprimir, false);
}

void WeighingPanel::applyModeLock(bool changeMode) {
    DBComboBox8->setEnabled(!changeMode);
    dbcbUtilizaPistolaTipificacao->setEnabled(false);
}

void WeighingPanel::DBCheckBox27Click() {
    ui::setEnabledColoured(cmbQuandoImprimir, DBCheckBox27->isChecked());
}

void WeighingPanel::dbLayoutAbateExit() {
    describeActiveLayout(*database_, *record_, "ID_LAYOUT_ETQ_ABATE", "DESCRICAO_LAYOUT_ABATE");
}

}  // namespace zavro::purchase_parameters
