#include "schedule_tab.h"

#include "column_controls.h"
#include "parameters_list.h"
#include "ui_detail_frame.h"

#include <session/helpers.h>

#include <ui/data_controls.h>
#include <ui/dialogs.h>
#include <ui/error_reporting.h>
#include <ui/keyboard.h>
#include <ui/lookup_link.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace zavro::purchase_parameters {

namespace {

const QString kIdentification = QStringLiteral("IDENTIFICACAO_EMPRESA_ESCALA");
const QString kReceivingPlace = QStringLiteral("LOCAL_RECEBIMENTO_ANIMAIS");

}  // namespace

ScheduleTab::ScheduleTab(db::Connection* database, db::Query* record, TF_ParametrosCompraGado& list,
                         Ui::ParametersDetailFrame& frame, QObject* parent)
    : QObject(parent), Q_TipoLote(database), Q_FormaEscala(database), record_(record), list_(list) {
    Q_TipoLote.setSql(
        QStringLiteral("SELECT 'A' codigo, 'Automático' DESCRICAO FROM DUAL UNION SELECT 'M' codigo, "
                       "'Manual' DESCRICAO FROM DUAL"));
    Q_FormaEscala.setSql(
        QStringLiteral("SELECT 'E' codigo, 'Por Empresa' DESCRICAO FROM DUAL UNION SELECT 'L' "
                       "codigo, 'Por Linha de Produção' DESCRICAO FROM DUAL"));
    layOut(frame);
    connect(rb_razao_social, &QRadioButton::clicked, this,
            [this] { ui::runAction([this] { rb_razao_socialClick(); }); });
    connect(rb_outra, &QRadioButton::clicked, this, [this] { ui::runAction([this] { rb_outraClick(); }); });
    // After the list has written the chosen type.
    connect(cmbTipoLote, &QComboBox::activated, this, [this] { ui::runAction([this] { cmbTipoLoteClick(); }); });
    auto* place = new ui::LookupLink(dbeLocalRecebimentoAnimais, nullptr);
    place->onExit = [this] { dbeLocalRecebimentoAnimaisExit(); };
}

void ScheduleTab::layOut(Ui::ParametersDetailFrame& frame) {
    QWidget* page = frame.tbEscala;
    auto* grid = new QGridLayout();
    const auto row = [page, grid](const char* caption, QWidget* control) {
        const int at = grid->rowCount();
        grid->addWidget(new QLabel(QString::fromUtf8(caption), page), at, 0);
        grid->addWidget(control, at, 1, Qt::AlignLeft);
    };
    cxDBTimeEdit1 = columnControl<ui::CxDBTimeEdit>(page, "cxDBTimeEdit1", "HORA_INICIO_ABATE");
    cxDBTimeEdit2 = columnControl<ui::CxDBTimeEdit>(page, "cxDBTimeEdit2", "LIMITE_HORAS_INICIO_ABATE");
    cxDBSpinEdit1 = columnControl<ui::CxDBSpinEdit>(page, "cxDBSpinEdit1", "QUANTIDADE_CABECA_ABATE_HORA");
    cxDBSpinEdit1->setRange(0, 99999);
    dbeLocalRecebimentoAnimais =
        columnControl<ui::DBEdit>(page, "dbeLocalRecebimentoAnimais", "LOCAL_RECEBIMENTO_ANIMAIS");
    dbeLocalRecebimentoAnimais->setMinimumWidth(300);
    row("Hora Início Abate no Dia", cxDBTimeEdit1);
    row("Limite Horas para Início do Abate", cxDBTimeEdit2);
    row("Quantidade Cabeças Abatidas por Hs", cxDBSpinEdit1);
    grid->addWidget(columnBox(page, "DBCheckBox9", "FECHAMENTO_ESCALA_ABATE", "Utiliza Fechamento"), grid->rowCount(),
                    0, 1, 2);
    grid->addWidget(columnBox(page, "DBCheckBox20", "INCLUIR_RASTREADO_MESMO_LOTE",
                              "Incluir Animais Rastreados e Não Rastreados no mesmo Lote"),
                    grid->rowCount(), 0, 1, 2);
    row("Local Recebimento de Animais", dbeLocalRecebimentoAnimais);
    grid->setColumnStretch(2, 1);
    // The inner tabs stay below the settings.
    static_cast<QBoxLayout*>(page->layout())->insertLayout(0, grid);
    layOutPrinting(frame.tbImpressaoEscala);
    layOutLots(frame.tbLoteAbate);
}

void ScheduleTab::layOutPrinting(QWidget* page) {
    auto* layout = static_cast<QBoxLayout*>(page->layout());
    layout->addWidget(columnBox(page, "DBCheckBox10", "IMPRIME_SOMENTE_LOTE_INTEGRAL",
                                "Imprimir somente lotes com Recebimento Integral"));
    layout->addWidget(columnBox(page, "DBCheckBox24", "IMPRIME_PROCEDENCIA", "Imprimir Procedência"));
    auto* identification = new QGroupBox(QStringLiteral("Identificação Empresa"), page);
    identification->setObjectName(QStringLiteral("grbIdentificacaoEmpresa"));
    rb_razao_social = new QRadioButton(QStringLiteral("Razão Social"), identification);
    rb_razao_social->setObjectName(QStringLiteral("rb_razao_social"));
    rb_outra = new QRadioButton(QStringLiteral("Outra"), identification);
    rb_outra->setObjectName(QStringLiteral("rb_outra"));
    DBEdit27 = columnControl<ui::DBEdit>(identification, "DBEdit27", "IDENTIFICACAO_EMPRESA_ESCALA");
    auto* lines = new QGridLayout(identification);
    lines->addWidget(rb_razao_social, 0, 0);
    lines->addWidget(rb_outra, 1, 0);
    lines->addWidget(DBEdit27, 1, 1);
    lines->setColumnStretch(1, 1);
    layout->addWidget(identification);
    layout->addStretch(1);
}

void ScheduleTab::layOutLots(QWidget* page) {
    cmbTipoLote = fixedListControl(page, "cmbTipoLote", "TIPO_LOTE_ABATE", Q_TipoLote);
    dbcbLoteAbateReservaPecuarista = columnBox(page, "dbcbLoteAbateReservaPecuarista", "LOTE_ABATE_RESERVA_PECUARISTA",
                                               "Lotes de Abate reservados por Pecuarista");
    cmbFormaEscala = fixedListControl(page, "cmbFormaEscala", "FORMA_ESCALA_ABATE", Q_FormaEscala);
    auto* grid = new QGridLayout();
    grid->addWidget(new QLabel(QStringLiteral("Tipo Lote"), page), 0, 0);
    grid->addWidget(cmbTipoLote, 0, 1);
    grid->addWidget(dbcbLoteAbateReservaPecuarista, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Forma Escala de Abate"), page), 2, 0);
    grid->addWidget(cmbFormaEscala, 2, 1);
    grid->setColumnStretch(2, 1);
    auto* layout = static_cast<QBoxLayout*>(page->layout());
    layout->addLayout(grid);
    layout->addStretch(1);
}

void ScheduleTab::openLists() {
    for (db::Query* list : {&Q_TipoLote, &Q_FormaEscala}) {
        list->reopen();
    }
}

void ScheduleTab::showIdentification() {
    if (record_->fieldByName(kIdentification).asString().isEmpty()) {
        rb_razao_social->setChecked(true);
        rb_razao_socialClick();
    } else {
        rb_outra->setChecked(true);
        rb_outraClick();
    }
}

void ScheduleTab::applyModeLock(bool changeMode) {
    for (QWidget* fixed : {static_cast<QWidget*>(cxDBTimeEdit1), static_cast<QWidget*>(cxDBTimeEdit2),
                           static_cast<QWidget*>(cxDBSpinEdit1)})
        fixed->setEnabled(!changeMode);
    cmbFormaEscala->setEnabled(true);
    showOther(rb_outra->isChecked());
    // A stored place the save would refuse (empty, or shorter than five characters) can be mended.
    const db::Field& place = record_->fieldByName(kReceivingPlace);
    if (changeMode && (place.isNull() || place.asString().size() < 5))
        session::HabilitaCampo(dbeLocalRecebimentoAnimais, true);
}

void ScheduleTab::showOther(bool shown) {
    DBEdit27->setVisible(shown);
    // The radio buttons stay usable in change mode, and "Razão Social" empties
    // the text: while "Outra" is chosen its text can always be typed (back).
    if (shown)
        session::HabilitaCampo(DBEdit27, true);
}

void ScheduleTab::rb_razao_socialClick() {
    if (!rb_razao_social->isChecked()) {
        rb_outra->setChecked(true);
        showOther(true);
        return;
    }
    showOther(false);
    DBEdit27->clear();
    db::Field& identification = record_->fieldByName(kIdentification);
    if (!identification.isNull() && record_->state() != db::Query::State::Browse)
        identification.setValue(db::Value());
}

void ScheduleTab::rb_outraClick() {
    if (rb_outra->isChecked()) {
        showOther(true);
        return;
    }
    rb_razao_social->setChecked(true);
    showOther(false);
}

void ScheduleTab::cmbTipoLoteClick() {
    list_.HabilitaDesabilitaCheckLote(dbcbLoteAbateReservaPecuarista);
}

void ScheduleTab::dbeLocalRecebimentoAnimaisExit() {
    if (!record_->fieldByName(kReceivingPlace).asString().trimmed().isEmpty())
        return;
    ui::Dialogs::messageDialog(QStringLiteral("Atenção! Informe o Local Recebimento de Animais."),
                               ui::DialogKind::Warning, {ui::DialogButton::Ok});
    // Not a refusal: a save or a close the user started goes on (the save's own check tells of an empty place).
    if (ui::canTakeFocus(dbeLocalRecebimentoAnimais))
        dbeLocalRecebimentoAnimais->setFocus();
}

}  // namespace zavro::purchase_parameters
