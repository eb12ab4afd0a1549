#include "control_point_tab.h"

#include "child_list.h"
#include "column_controls.h"

#include <session/code_description.h>
#include <session/helpers.h>

#include <db/database_error.h>
#include <ui/control_kinds.h>
#include <ui/data_controls.h>
#include <ui/dialogs.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace zavro::purchase_parameters {

ControlPointTab::ControlPointTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                                 QWidget* page)
    : QObject(page), Q_PontoDesclassificacao(database), database_(database), record_(record) {
    Q_PontoDesclassificacao.setSql(QStringLiteral(
        "SELECT V.PONTO_CONTROLE , V.DESCRICAO FROM ZAVRO_PEC.V_DESCRICAO_PONTO_CONTROLE V WHERE V.PONTO_CONTROLE IN "
        "('CAL' , 'CRO', 'FIN') ORDER BY V.ORDEM"));
    layOut(page, search);
    DBRadioGroup1->onChoose = [this, choose = DBRadioGroup1->onChoose](int index) {
        choose(index);
        HabilitaTamanhoCracha();
    };
    onClick(DBCheckBoxUtilizaToleranciaDesclassificacaoIdadePonto1, this,
            [this] { DBCheckBoxUtilizaToleranciaDesclassificacaoIdadePonto1Click(); });
    onClick(DBChckInformaGeneroPonto1, this, [this] { DBChckInformaGeneroPonto1Click(); });
}

void ControlPointTab::layOut(QWidget* page, const framework::SearchDialogs& search) {
    auto* layout = static_cast<QBoxLayout*>(page->layout());
    DBRadioGroup1 = columnControl<ui::DBRadioGroup>(page, "DBRadioGroup1", "METODO_IDENTIFICA_ANIMAL_ABATE");
    DBRadioGroup1->setTitle(QStringLiteral("Método de Identificação do animal na Rastreabilidade"));
    DBRadioGroup1->setItems({QStringLiteral("Crachá"), QStringLiteral("Etiqueta")},
                            {QStringLiteral("C"), QStringLiteral("E")});
    DBRadioGroup1->setColumns(2);
    cxDBSpinEdit2 = columnControl<ui::CxDBSpinEdit>(page, "cxDBSpinEdit2", "TAMANHO_CRACHA_IDENTIFICACAO");
    cxDBSpinEdit2->setRange(0, 9999);
    cxDBSpinEdit2->setPostsAtOnce(true);
    auto* method = new QHBoxLayout();
    method->addWidget(DBRadioGroup1, 1);
    method->addWidget(new QLabel(QStringLiteral("Tamanho Crachá"), page));
    method->addWidget(cxDBSpinEdit2);
    layout->addLayout(method);

    auto* lookups = new QGridLayout();
    auto* dbEtqIdRastreabilidade =
        columnControl<ui::DBEdit>(page, "dbEtqIdRastreabilidade", "ID_LAYOUT_ETQ_IDENTIFICA_ABATE");
    auto* btnEtqIdRastreabilidade = searchButton(page, "btnEtqIdRastreabilidade");
    lookups->addWidget(new QLabel(QStringLiteral("Layout Etiqueta Identificação"), page), 0, 0);
    lookups->addLayout(lookupRow(dbEtqIdRastreabilidade, {btnEtqIdRastreabilidade},
                                 columnControl<ui::DBText>(page, "DESCRICAO_LAYOUT_ID", "DESCRICAO_LAYOUT_ID")),
                       0, 1);
    auto* DBEdit34 = columnControl<ui::DBEdit>(page, "DBEdit34", "MOTIVO_DESCLASSIFICA_CANALETA");
    auto* b_motivoDesclassifica = searchButton(page, "b_motivoDesclassifica");
    lookups->addWidget(new QLabel(QStringLiteral("Motivo Desclassificação Padrão"), page), 1, 0);
    lookups->addLayout(
        lookupRow(DBEdit34, {b_motivoDesclassifica},
                  columnControl<ui::DBText>(page, "DESCRICAO_MOTIVO_DESCLASSIFICA", "DESCRICAO_MOTIVO_DESCLASSIFICA")),
        1, 1);
    lookups->setColumnStretch(1, 1);
    layout->addLayout(lookups);

    auto* disqualification =
        columnControl<ui::DBRadioGroup>(page, "rgModoDesclassificaRastreab", "MODO_DESCLASSIFICACAO_RASTREAB");
    disqualification->setTitle(QStringLiteral("Modo de Desclassificação no 1º Ponto"));
    disqualification->setItems({QStringLiteral("Apenas assinalar"), QStringLiteral("Verificar consistência de Dados")},
                               {QStringLiteral("1"), QStringLiteral("2")});
    disqualification->setColumns(2);
    layout->addWidget(disqualification);

    auto* tolerance = new QGroupBox(page);
    tolerance->setObjectName(QStringLiteral("grbToleranciaIdade"));
    // The box sits on the group's frame, where a title would be; it hides the line behind it.
    DBCheckBoxUtilizaToleranciaDesclassificacaoIdadePonto1 =
        columnBox(tolerance, "DBCheckBoxUtilizaToleranciaDesclassificacaoIdadePonto1", "UTILIZA_TOLERANCIA_DESCL_IDADE",
                  "Utiliza Tolerância para Idade Diferente de D.I.A");
    DBCheckBoxUtilizaToleranciaDesclassificacaoIdadePonto1->setAutoFillBackground(true);
    DBCheckBoxUtilizaToleranciaDesclassificacaoIdadePonto1->adjustSize();
    DBCheckBoxUtilizaToleranciaDesclassificacaoIdadePonto1->move(8, 0);
    pnlTolerancia = new QWidget(tolerance);
    pnlTolerancia->setObjectName(QStringLiteral("pnlTolerancia"));
    auto* months = new QHBoxLayout(pnlTolerancia);
    months->setContentsMargins(0, 0, 0, 0);
    months->addWidget(new QLabel(QStringLiteral("Tolerância (+-)"), pnlTolerancia));
    months->addLayout(unitRow(columnControl<ui::DBEdit>(pnlTolerancia, "DBEditToleranciaMeses", "TOLERANCIA_MES"),
                              QStringLiteral("Meses")));
    months->addStretch(1);
    auto* inside = new QVBoxLayout(tolerance);
    inside->setContentsMargins(9, DBCheckBoxUtilizaToleranciaDesclassificacaoIdadePonto1->height() + 2, 9, 6);
    inside->addWidget(pnlTolerancia);
    tolerance->setMinimumWidth(DBCheckBoxUtilizaToleranciaDesclassificacaoIdadePonto1->width() + 16);
    layout->addWidget(tolerance);

    addColumnBox(layout, page, "DBCheckBox15", "UTILIZA_SEQ_ESCALA_ABATE",
                 "Obedecer Sequência da Escala Abate no processo");
    addColumnBox(layout, page, "DBCheckBox21", "UTILIZA_CLASSIFICACAO_CANALETA", "Utiliza Classificação na Canaleta");
    addColumnBox(layout, page, "DB_Limpa_Brinco", "LIMPA_BRINCO_PRIMEIRO_PONTO",
                 "Limpar dados do último Brinco lido no 1º.Ponto ");
    DBChckInformaGeneroPonto1 = addColumnBox(layout, page, "DBChckInformaGeneroPonto1", "INFORMA_GENERO_PRIMEIRO_PONTO",
                                             "Informar Gênero da Carcaça  no 1º.Ponto ");
    DBChkBxConfirmaGenero = addColumnBox(layout, page, "DBChkBxConfirmaGenero", "CONFIRMAR_GENERO_CLAS_FINAL",
                                         "Confirmar Gênero da Carcaça  na Classificação Final", 20);
    addColumnBox(layout, page, "DBChckObrigaRacaPonto1", "OBRIGA_RACA_PRIMEIRO_PONTO",
                 "Obrigatório a Identificação da Raça no 1º.Ponto ");
    addColumnBox(layout, page, "chkExibirQuadroPonto1", "EXIBIR_QUADRO_PONTO1",
                 "Exibir quadro com as sequências geradas no 1º Ponto");
    addColumnBox(layout, page, "chkInformarVeiculoPonto1", "INFORMAR_VEICULO_PONTO1",
                 "Informar Veículo Responsável pelo Transporte dos Animais para Abate");

    auto* point = new QHBoxLayout();
    point->addWidget(new QLabel(QStringLiteral("Ponto Desclassificação Cronologia"), page));
    auto* cmbPontoControle = columnControl<ui::DBLookupComboBox>(page, "cmbPontoControle", "PONTO_DESCLASS_CRONOLOGIA");
    cmbPontoControle->setListSource(&Q_PontoDesclassificacao, QStringLiteral("PONTO_CONTROLE"),
                                    QStringLiteral("DESCRICAO"));
    point->addWidget(cmbPontoControle, 1);
    point->addStretch(1);
    layout->addLayout(point);
    layout->addStretch(1);

    framework::connectLookup(
        dbEtqIdRastreabilidade, btnEtqIdRastreabilidade, search,
        {.sql =
             [this] {
                 return QStringLiteral(
                            "SELECT id_layout_exp \"Código\", descricao \"Descrição\" "
                            "FROM zavro_ven.layout_exp WHERE codigo_empresa = ") +
                        companyNumber(record_->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
             },
         .defaultField = 2,
         .defaultOperator = 3,
         .f3 = ui::LookupLink::F3::WhenButtonEnabled},
        [this] {
            session::describeCode(*database_, *record_, "ZAVRO_VEN.LAYOUT_EXP", "DESCRICAO", "ID_LAYOUT_EXP",
                                  "ID_LAYOUT_ETQ_IDENTIFICA_ABATE", "DESCRICAO_LAYOUT_ID");
        });
    framework::connectLookup(DBEdit34, b_motivoDesclassifica, search,
                             {.sql = framework::fixedSql("SELECT sigla \"Sigla\", descricao \"Descrição\" FROM "
                                                         "zavro_pec.motivo_desclassificacao where nvl(ativo,1) = 1 "),
                              .defaultField = 2,
                              .defaultOperator = 3},
                             [this] { DBEdit34Exit(); });
}

void ControlPointTab::openControlPoints() {
    Q_PontoDesclassificacao.reopen();
}

void ControlPointTab::followOpening(bool changeMode) {
    if (!changeMode)
        DBCheckBoxUtilizaToleranciaDesclassificacaoIdadePonto1Click();
    DBChkBxConfirmaGenero->setEnabled(DBChckInformaGeneroPonto1->isChecked() && DBChckInformaGeneroPonto1->isEnabled());
    HabilitaTamanhoCracha();
}

void ControlPointTab::HabilitaTamanhoCracha() {
    cxDBSpinEdit2->setEnabled(DBRadioGroup1->itemValue() == QLatin1String("C"));
}

void ControlPointTab::DBCheckBoxUtilizaToleranciaDesclassificacaoIdadePonto1Click() {
    session::HabilitaControles(pnlTolerancia, DBCheckBoxUtilizaToleranciaDesclassificacaoIdadePonto1->isChecked());
}

void ControlPointTab::DBChckInformaGeneroPonto1Click() {
    DBChkBxConfirmaGenero->setEnabled(DBChckInformaGeneroPonto1->isChecked());
}

void ControlPointTab::DBEdit34Exit() {
    db::Field& reason = record_->fieldByName(QStringLiteral("MOTIVO_DESCLASSIFICA_CANALETA"));
    if (reason.asString().isEmpty())
        return;
    const db::Value description = session::BuscaCampo(*database_, QStringLiteral("ZAVRO_PEC.MOTIVO_DESCLASSIFICACAO"),
                                                      QStringLiteral("DESCRICAO"), QStringLiteral("SIGLA"),
                                                      QStringLiteral("nvl(ativo,1) = 1"), reason.asString());
    if (description.isNull()) {
        ui::Dialogs::messageDialog(QStringLiteral("Motivo Desclassificação não encontrado, ou não esta ativo!"),
                                   ui::DialogKind::Warning, {ui::DialogButton::Ok});
        reason.setValue(db::Value());
        throw db::SilentAbort();
    }
    record_->fieldByName(QStringLiteral("DESCRICAO_MOTIVO_DESCLASSIFICA")).setValueIfDifferent(description);
}

}  // namespace zavro::purchase_parameters
