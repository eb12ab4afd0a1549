#include "tfsa_tab.h"

#include "column_controls.h"
#include "tfsa_rates.h"
#include "ui_detail_frame.h"

#include <session/helpers.h>

#include <db/query.h>
#include <ui/control_colours.h>
#include <ui/data_controls.h>
#include <ui/dialogs.h>
#include <ui/error_reporting.h>
#include <ui/keyboard.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace zavro::purchase_parameters {

namespace {

const char* const kCurrencySearch =
    "Select codigo_indice \"Código\" ,descricao \"Descrição\" , tipo \"Tipo\" From ZAVRO_FIN.INDICE";

}  // namespace

TfsaTab::TfsaTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                 framework::DetailForm& form, Ui::ParametersDetailFrame& frame, QObject* parent)
    : QObject(parent), database_(database), record_(record) {
    QWidget* page = frame.TabSheet19;
    auto* uses = columnControl<ui::DBCheckBox>(page, "DBCheckBoxUtilizaTFSA", "TFSA_UTILIZA");
    uses->setText(QStringLiteral("TFSA"));
    GroupBoxTFSA = new QGroupBox(page);
    GroupBoxTFSA->setObjectName(QStringLiteral("GroupBoxTFSA"));
    auto* grid = new QGridLayout(GroupBoxTFSA);
    DBEditOcorrencia = columnControl<ui::DBEdit>(GroupBoxTFSA, "DBEditOcorrencia", "TFSA_CODIGO_OCORRENCIA");
    DBEditMoeda = columnControl<ui::DBEdit>(GroupBoxTFSA, "DBEditMoeda", "TFSA_CODIGO_INDICE");
    auto* occurrenceSearch = searchButton(GroupBoxTFSA, "SpeedButtonOcorrencia");
    auto* currencySearch = searchButton(GroupBoxTFSA, "SpeedButtonMoeda");
    const auto line = [this](QWidget* edit, QWidget* button, const char* description) {
        return lookupRow(edit, {button}, columnControl<ui::DBText>(GroupBoxTFSA, description, description));
    };
    grid->addWidget(new QLabel(QStringLiteral("Ocorrência"), GroupBoxTFSA), 0, 0);
    grid->addLayout(line(DBEditOcorrencia, occurrenceSearch, "Descrição Ocorrência"), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Moeda"), GroupBoxTFSA), 1, 0);
    grid->addLayout(line(DBEditMoeda, currencySearch, "Descrição Índice"), 1, 1);
    rates_ = new TfsaRates(database, record, search, form, GroupBoxTFSA);
    grid->addLayout(rates_->layout(), 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    auto* layout = static_cast<QBoxLayout*>(page->layout());
    layout->addWidget(uses);
    layout->addWidget(GroupBoxTFSA, 1);

    using framework::fixedSql;
    framework::connectLookup(
        DBEditOcorrencia, occurrenceSearch, search,
        {.sql = fixedSql(" Select p.codigo_ocorrencia \"Código\", p.descricao \"Descrição\", "
                         "p.tipo \"Tipo\" From ZAVRO_PEC.OCORRENCIA p Where p.deduzir_acerto = 1 ")},
        [this] { DBEditOcorrenciaExit(); });
    framework::connectLookup(DBEditMoeda, currencySearch, search, {.sql = fixedSql(kCurrencySearch)},
                             [this] { DBEditMoedaExit(); });
    // The box writes its column first; the rule then reads it.
    onClick(uses, this, [this] { DBCheckBoxUtilizaTFSAClick(); });
}

void TfsaTab::editRecord() {
    if (!record_->isEditing())
        record_->edit();
}

void TfsaTab::DBCheckBoxUtilizaTFSAClick() {
    const db::Field& uses = record_->fieldByName(QStringLiteral("TFSA_UTILIZA"));
    const bool on = !uses.isNull() && uses.asFloat() != 0;
    GroupBoxTFSA->setEnabled(on);
    for (ui::DBEdit* edit : {DBEditOcorrencia, DBEditMoeda})
        ui::setBackgroundColour(edit, on ? ui::windowColour() : ui::buttonFaceColour());
    rates_->enableButtons(on);
}

void TfsaTab::DBEditOcorrenciaExit() {
    editRecord();
    db::Field& code = record_->fieldByName(QStringLiteral("TFSA_CODIGO_OCORRENCIA"));
    db::Field& description = record_->fieldByName(QStringLiteral("Descrição Ocorrência"));
    if (DBEditOcorrencia->text().isEmpty()) {
        code.setValueIfDifferent(db::Value());
        description.setValueIfDifferent(db::Value());
        return;
    }
    const QString found =
        session::BuscaCampo(*database_, QStringLiteral("Zavro_Pec.Ocorrencia"), QStringLiteral("Descricao"),
                            QStringLiteral("CODIGO_OCORRENCIA"), QStringLiteral("deduzir_acerto = 1"), code.asFloat())
            .toString();
    if (!found.isEmpty()) {
        description.setValueIfDifferent(found);
        return;
    }
    // Told and emptied; the user may leave the edit.
    ui::Dialogs::messageDialog(
        QStringLiteral("Atenção! O tipo de ocorrência informado deve deduzir do acerto. Por favor verifique"),
        ui::DialogKind::Warning, {ui::DialogButton::Ok});
    code.setValueIfDifferent(db::Value());
    description.setValueIfDifferent(db::Value());
    if (ui::canTakeFocus(DBEditOcorrencia))
        DBEditOcorrencia->setFocus();
}

void TfsaTab::DBEditMoedaExit() {
    editRecord();
    record_->fieldByName(QStringLiteral("Descrição Índice"))
        .setValueIfDifferent(session::BuscaCampo(*database_, QStringLiteral("ZAVRO_FIN.INDICE"),
                                                 QStringLiteral("Descricao"), QStringLiteral("CODIGO_INDICE"),
                                                 QString(),
                                                 record_->fieldByName(QStringLiteral("TFSA_CODIGO_INDICE")).asFloat()));
}

}  // namespace zavro::purchase_parameters
