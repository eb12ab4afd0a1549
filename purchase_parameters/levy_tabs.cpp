/*
 * Lays out the same group of settings on two pages, one for each levy, and applies the rules that
 * follow a click on a discount box. What differs between the levies is held in a Levy table of
 * names, columns, captions and messages, from which one routine builds the controls and connects
 * the tax-type search. The click rules read and write the record's columns, not the controls, so
 * they depend on the box having stored its new value beforehand.
 */
#include "levy_tabs.h"

#include "column_controls.h"
#include "tax_type_check.h"
#include "ui_detail_frame.h"

#include <db/database_error.h>
#include <db/query.h>
#include <ui/data_controls.h>
#include <ui/dialogs.h>
#include <ui/error_reporting.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace zavro::purchase_parameters {

// The controls of one levy's settings and its tax-type check.
struct LevyTabs::Levy {
    // The constructor fills these members by position, so a member added or moved here must be
    // added or moved in both lists there. Since they are all plain text pointers, the compiler
    // would not notice two that were swapped.
    const char* box;
    const char* boxColumn;
    const char* boxCaption;
    const char* nameEdit;
    const char* nameColumn;
    const char* rateEdit;
    const char* rateColumn;
    const char* typeLabel;
    const char* typeEdit;
    const char* typeButton;
    // Supplies the code and description columns for the layout, and the messages for the check of
    // the code.
    TaxTypeEdit type;
};

// The record and the connection are kept as plain pointers and must outlive the object. The search
// dialogs are stored before the pages are built, because building a page already uses them.
LevyTabs::LevyTabs(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                   Ui::ParametersDetailFrame& frame, QObject* parent)
    : QObject(parent), database_(database), record_(record), search_(search) {
    // The Levy is a temporary that ends with this call; the texts it points to are string literals
    // and stay valid.
    QAbstractButton* fundepec = settings(frame.tsFundepec, {"chkDescontarFundepec",
                                                            "DESCONTAR_FUNDEPEC",
                                                            "Descontar Fundepec do Total do Acerto (Valor Pauta)",
                                                            "edtDescricaoCampo",
                                                            "DESCRICAO_CAMPO_FUNDEPEC",
                                                            "edtAliquotaFundepec",
                                                            "ALIQUOTA_FUNDEPEC",
                                                            "Tipo Imposto Fundepec",
                                                            "edtTipoImpostoFundepec",
                                                            "btnTipoImpostoFundepec",
                                                            {.codeColumn = "TIPO_IMPOSTO_FUNDEPEC",
                                                             .descriptionColumn = "DESCRICAO_IMPOSTO_FUNDEPEC",
                                                             .notRegistered = "Tipo Imposto Fundepec não cadastrado!",
                                                             .notEntry = "Tipo Imposto Fundepec não é do tipo entrada!",
                                                             .invalid = "Tipo Imposto inválido!",
                                                             .commented = false}});
    QAbstractButton* fundeinfra =
        settings(frame.TabSheetFundeinfra, {"ckbDescontarFundeinfra",
                                            "DESCONTAR_FUNDEINFRA",
                                            "Descontar Fundeinfra",
                                            "edtDescricaoCampoFundeinfra",
                                            "DESCRICAO_CAMPO_FUNDEINFRA",
                                            "edtAliquotaFundeinfra",
                                            "ALIQUOTA_FUNDEINFRA",
                                            "Tipo Imposto",
                                            "edtTipoImpostoFundeinfra",
                                            "btnTipoImpostoFundeinfra",
                                            {.codeColumn = "TIPO_IMPOSTO_FUNDEINFRA",
                                             .descriptionColumn = "DESCRICAO_IMPOSTO_FUNDEINFRA",
                                             .notRegistered = "Tipo Imposto Fundeinfra não cadastrado!",
                                             .notEntry = "Tipo Imposto Fundeinfra não é do tipo entrada!",
                                             .invalid = "Tipo Imposto inválido!",
                                             .commented = false}});
    // Fundeinfra's exemption lists take the rest of its page.
    static_cast<QBoxLayout*>(frame.tsFundepec->layout())->addStretch(1);
    // A box writes its column first; the rule then reads it.
    onClick(fundepec, this, [this] { chkDescontarFundepecClick(); });
    // Connected after both pages are built, as the boxes come back from the calls above.
    onClick(fundeinfra, this, [this] { ckbDescontarFundeinfraClick(); });
}

// Builds one group of four rows: the discount box across both columns, then the name, the rate
// with its percent sign, and the tax type with its search button and description. The controls are
// children of the group, which belongs to the page.
QAbstractButton* LevyTabs::settings(QWidget* page, const Levy& levy) {
    auto* group = new QGroupBox(page);
    auto* grid = new QGridLayout(group);
    auto* discount = columnControl<ui::DBCheckBox>(group, levy.box, levy.boxColumn);
    discount->setText(QString::fromUtf8(levy.boxCaption));
    auto* rate = columnControl<ui::DBEdit>(group, levy.rateEdit, levy.rateColumn);
    auto* type = columnControl<ui::DBEdit>(group, levy.typeEdit, levy.type.codeColumn);
    auto* search = searchButton(group, levy.typeButton);
    auto* description = columnControl<ui::DBText>(group, levy.type.descriptionColumn, levy.type.descriptionColumn);

    grid->addWidget(discount, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Descrição do campo"), group), 1, 0);
    grid->addWidget(columnControl<ui::DBEdit>(group, levy.nameEdit, levy.nameColumn), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Alíquota"), group), 2, 0);
    auto* rateLine = unitRow(rate, QStringLiteral("%"));
    rateLine->addStretch(1);
    grid->addLayout(rateLine, 2, 1);
    grid->addWidget(new QLabel(QString::fromUtf8(levy.typeLabel), group), 3, 0);
    grid->addLayout(lookupRow(type, {search}, description, 90), 3, 1);
    grid->setColumnStretch(1, 1);
    // The cast is unchecked: the page must already have a box layout from the form's design.
    static_cast<QBoxLayout*>(page->layout())->addWidget(group);
    // Comes last because it needs the finished edit and button, and the record the code is
    // described in.
    connectTaxTypeLookup(type, search, search_, *database_, *record_, levy.type);
    return discount;
}

// Reads the stored column, where 1 means ticked.
bool LevyTabs::ticked(const char* column) const {
    return record_->fieldByName(QLatin1String(column)).asFloat() == 1;
}

void LevyTabs::fillEmpty(const char* column, const db::Value& value) {
    db::Field& field = record_->fieldByName(QLatin1String(column));
    if (field.isNull() || field.asString().isEmpty())
        field.setValue(value);
}

// Unticking changes nothing: the name and rate remain for the next time the levy is turned on.
void LevyTabs::chkDescontarFundepecClick() {
    if (!ticked("DESCONTAR_FUNDEPEC"))
        return;
    fillEmpty("DESCRICAO_CAMPO_FUNDEPEC", QStringLiteral("Desc. Fundepec"));
    fillEmpty("ALIQUOTA_FUNDEPEC", 0.25);
}

// The conflict is tested before any default is filled, so a refused click leaves the name as it
// was.
void LevyTabs::ckbDescontarFundeinfraClick() {
    if (ticked("DESCONTAR_FUNDEPEC") && ticked("DESCONTAR_FUNDEINFRA")) {
        ui::Dialogs::messageDialog(QStringLiteral("Atenção! Desative a geração do Fundepec para ativar o Fundeinfra."),
                                   ui::DialogKind::Warning, {ui::DialogButton::Ok});
        // The box has already stored 1, so the refusal must write 0 back; the exception then ends
        // the click before the default name is reached.
        record_->fieldByName(QStringLiteral("DESCONTAR_FUNDEINFRA")).setValue(0);
        throw db::SilentAbort();
    }
    // Fills the name alone; the rate stays as the user left it, with no default as for Fundepec.
    if (ticked("DESCONTAR_FUNDEINFRA"))
        fillEmpty("DESCRICAO_CAMPO_FUNDEINFRA", QStringLiteral("Desc. Fundeinfra"));
}

}  // namespace zavro::purchase_parameters
