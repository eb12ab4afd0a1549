#include "payables_tab.h"

#include "column_controls.h"
#include "open_detail_form.h"
#include "ui_detail_frame.h"

#include <session/code_description.h>
#include <session/helpers.h>

#include <db/database_error.h>
#include <db/query.h>
#include <ui/control_colours.h>
#include <ui/data_controls.h>
#include <ui/error_reporting.h>
#include <ui/keyboard.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace zavro::purchase_parameters {

PayablesTab::PayablesTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                         OpenDetailForm& form, Ui::ParametersDetailFrame& frame, QObject* parent)
    : QObject(parent), database_(database), record_(record), form_(form) {
    QWidget* page = frame.TabSheet6;
    auto* layout = static_cast<QBoxLayout*>(page->layout());

    auto* billing = new QHBoxLayout();
    auto* company = columnControl<ui::DBEdit>(page, "DBEdit16", "EMPRESA_COBRANCA");
    auto* companySearch = searchButton(page, "SpeedButton1");
    billing->addWidget(new QLabel(QStringLiteral("Empresa de Cobrança"), page));
    billing->addLayout(
        lookupRow(company, {companySearch},
                  columnControl<ui::DBText>(page, "DBTextEmpresaCobranca", "RAZAO_SOCIAL_EMPRESA_COBRANCA")),
        1);
    layout->addLayout(billing);
    auto* grouped = columnControl<ui::DBCheckBox>(page, "DBCheckBox41", "AGRUPAR_TIT_PESSOA_JURIDICA");
    grouped->setText(QStringLiteral("Agrupar Títulos por Data de Vencimento em Acerto com NF de Terceiros"));
    layout->addWidget(grouped);
    auto* changeable = columnControl<ui::DBCheckBox>(page, "DBCheckBoxPermiteAlterarTitulosFaturamento",
                                                     "PERMITE_ALTERAR_TITULOS_FAT");
    changeable->setText(QStringLiteral("Permite Alterar Vencimentos no Faturamento"));
    layout->addWidget(changeable);
    auto* dueDate = columnControl<ui::DBRadioGroup>(page, "cxrFormCalculoVenc", "FORMA_CALCULO_VENCIMENTO");
    dueDate->setTitle(QStringLiteral("Forma de Cálculo do Vencimento"));
    dueDate->setItems({QStringLiteral("Data Acerto"), QStringLiteral("Data Abate"), QStringLiteral("Data Embarque")},
                      {QStringLiteral("F"), QStringLiteral("A"), QStringLiteral("E")});
    dueDate->setColumns(3);
    layout->addWidget(dueDate);

    auto* returns = new QGroupBox(QStringLiteral("Devolução Pessoa Física"), page);
    returns->setObjectName(QStringLiteral("gbDevolucaoPessoaFisica"));
    auto* grid = new QGridLayout(returns);
    auto* adds = columnControl<ui::DBCheckBox>(returns, "DBCheckBox33", "SOMA_DEVOLUCAO_NOTA_ENTRADA");
    adds->setText(QStringLiteral("Somar no valor do Acerto o valor da Devolução"));
    DBEdit37 = columnControl<ui::DBEdit>(returns, "DBEdit37", "CODIGO_OCORRENCIA_DEV_PFISICA");
    SpeedButton21 = searchButton(returns, "SpeedButton21");
    DBEdit38 = columnControl<ui::DBEdit>(returns, "DBEdit38", "OBS_OCORRENCIA_DEV_PFISICA");
    grid->addWidget(adds, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Ocorrência Acerto"), returns), 1, 0);
    grid->addLayout(
        lookupRow(DBEdit37, {SpeedButton21},
                  columnControl<ui::DBText>(returns, "DBTextOcorrenciaAcerto", "DESCRICAO_OCORRENCIA_ACERTO")),
        1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Observação Ocorrência"), returns), 2, 0);
    grid->addWidget(DBEdit38, 2, 1);
    grid->setColumnStretch(1, 1);
    layout->addWidget(returns);
    layout->addStretch(1);

    framework::connectLookup(company, companySearch, search,
                             {.sql = framework::fixedSql("SELECT CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Razão "
                                                         "Social\" FROM ZAVRO_FIS.EMPRESA WHERE "
                                                         "ZAVRO.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1"),
                              .focusesEdit = false},
                             [this] { DBEdit16Exit(); });
    // The occurrence's button moves the focus into its edit only once one is chosen.
    framework::connectLookup(
        DBEdit37, SpeedButton21, search,
        {.sql = framework::fixedSql(" SELECT o.codigo_ocorrencia \"Código\" ,o.descricao \"Descrição\" FROM "
                                    "zavro_pec.ocorrencia o WHERE o.tipo = 'D' ORDER BY o.codigo_ocorrencia "),
         .defaultField = 2,
         .focusesEdit = false},
        [this](const db::Value& chosen) {
            if (ui::canTakeFocus(DBEdit37))
                DBEdit37->setFocus();
            record_->fieldByName(QStringLiteral("CODIGO_OCORRENCIA_DEV_PFISICA")).setValue(chosen);
        },
        [this] { DBEdit37Exit(); });
    // The box writes its column first; the rule then reads it.
    onClick(adds, this, [this, adds] { HabilitaOcorrenciaDevolucao(adds->isChecked()); });
}

void PayablesTab::HabilitaOcorrenciaDevolucao(bool enable) {
    for (ui::DBEdit* edit : {DBEdit37, DBEdit38}) ui::setEnabledColoured(edit, enable);
    SpeedButton21->setEnabled(enable);
}

void PayablesTab::DBEdit16Exit() {
    if (record_->fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString().isEmpty())
        return;
    session::describeCode(*database_, *record_, "ZAVRO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA",
                          "EMPRESA_COBRANCA", "RAZAO_SOCIAL_EMPRESA_COBRANCA");
}

void PayablesTab::DBEdit37Exit() {
    const QString code = record_->fieldByName(QStringLiteral("CODIGO_OCORRENCIA_DEV_PFISICA")).asString();
    // Told and given the focus back, not refused: the user may still uncheck the box or close the form.
    if (!form_.ValidarOcorrenciaAcerto(code.isEmpty() ? QStringLiteral("0") : code)) {
        if (ui::canTakeFocus(DBEdit37))
            DBEdit37->setFocus();
        return;
    }
    session::describeCode(*database_, *record_, "zavro_pec.ocorrencia", "descricao", "codigo_ocorrencia",
                          "CODIGO_OCORRENCIA_DEV_PFISICA", "DESCRICAO_OCORRENCIA_ACERTO");
}

}  // namespace zavro::purchase_parameters
