// The item form's page of tax benefits: the list of the item's benefits and
// the buttons that open the benefit form.
#include "item_form.h"

#include "benefit_form.h"
#include "benefit_validation.h"
#include "group_detail.h"
#include "item_benefits.h"
#include "ui_item_form.h"

#include <db/connection.h>
#include <ui/error_reporting.h>

#include <QHeaderView>

#include <exception>

namespace zavro::icms_groups {

// Prepares the query, its events, the grid and the buttons once; the rows are read later by
// openBenefits. Changes are cached and written through the update object, and the query is watched
// for the history.
void TF_Grupo_Icms_Item::setUpBenefits() {
    Qr_BeneficioFiscal.setSql(benefitsStatement());
    Upd_BeneficioFiscal = benefitUpdates();
    Qr_BeneficioFiscal.cachedUpdates = true;
    Qr_BeneficioFiscal.updateObject = &Upd_BeneficioFiscal;
    History_SubListas.watch(Qr_BeneficioFiscal);
    // The key is taken at every open and not once at setup, so a list read after a new item was
    // saved looks for that item's key.
    Qr_BeneficioFiscal.beforeOpen = [this](db::Query& benefits) {
        benefits.params.set(QStringLiteral("sequencial_item_grupo_icms"), itemKey().toDouble());
    };
    Qr_BeneficioFiscal.afterOpen = [](db::Query& benefits) { setBenefitDisplayFormats(benefits); };
    // A new benefit is tied to the item by this key, which is why the add button saves a new item
    // first.
    Qr_BeneficioFiscal.afterInsert = [this](db::Query& benefits) {
        applyNewBenefitDefaults(*database_, benefits, itemKey());
    };
    // The form pointer is read at the moment of the post, so the checks get the controls of the
    // benefit form then open, or null when none is.
    Qr_BeneficioFiscal.beforePost = [this](db::Query& benefit) {
        Qr_BeneficioFiscalBeforePost(benefit, *database_, detail_.utiliza_credito_presumido,
                                     item().fieldByName(QStringLiteral("NOME")).asString(), benefitForm_);
    };

    ui::GridTableView* view = ui_->Grid_BeneficioFiscal->view();
    view->setObjectName(QStringLiteral("View_BeneficioFiscal"));
    view->setDataset(&Qr_BeneficioFiscal);
    // Three bands without headers: the company and benefit, the rates, the fiscal codes.
    view->setColumns({{.fieldName = QStringLiteral("CODIGO_EMPRESA"), .caption = QStringLiteral("Empresa"), .band = 0},
                      {.fieldName = QStringLiteral("DESCRICAO_BENEFICIO_FISCAL"), .caption = QStringLiteral("Benefício"), .band = 0},
                      {.fieldName = QStringLiteral("UF"), .caption = QStringLiteral("UF"), .band = 0},
                      {.fieldName = QStringLiteral("ALIQUOTA_CREDITO_BENEFICIO"), .caption = QStringLiteral("Alíquota"), .band = 1},
                      {.fieldName = QStringLiteral("ALIQUOTA_RETENCAO_BENEFICIO"), .caption = QStringLiteral("Alíquota Retenção"),
                       .band = 1},
                      {.fieldName = QStringLiteral("ALIQUOTA_CUSTO_ICMS"), .caption = QStringLiteral("Alíquota Custo ICMS"),
                       .band = 1},
                      {.fieldName = QStringLiteral("CODIGO_AJUSTE"), .caption = QStringLiteral("Código Ajuste Doc. Fiscal"),
                       .band = 2},
                      {.fieldName = QStringLiteral("DECRETO"), .caption = QStringLiteral("Decreto"), .band = 2}});
    view->setReadOnly(true);
    // Fitted to the width: each code and rate as wide as its title and values, the texts share the rest.
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Sections 1 and 7 are the benefit's description and the decree, counted from 0 across all
    // bands; moving a column means changing these numbers. The loop must follow the call for the
    // whole header, which would otherwise undo it.
    for (const int text : {1, 7})
        view->horizontalHeader()->setSectionResizeMode(text, QHeaderView::Stretch);
    // Goes through the button, so a double click obeys the same lock and reports errors the same
    // way as a click.
    view->onDoubleClick = [this] {
        if (ui_->Spb_AtualizaBeneficioFiscal->isEnabled())
            ui_->Spb_AtualizaBeneficioFiscal->click();
    };

    onClick(ui_->Spb_AdicionarBeneficioFiscal, &TF_Grupo_Icms_Item::Spb_AdicionarBeneficioFiscalClick);
    onClick(ui_->Spb_AtualizaBeneficioFiscal, &TF_Grupo_Icms_Item::Spb_AtualizaBeneficioFiscalClick);
    onClick(ui_->Spb_ExcluirBeneficioFiscal, &TF_Grupo_Icms_Item::Spb_ExcluirBeneficioFiscalClick);
}

// The buttons are set after each read, because the number of rows may have changed.
void TF_Grupo_Icms_Item::openBenefits() {
    Qr_BeneficioFiscal.reopen();
    followBenefits();
}

// A closed list counts as having no rows; it is tested first so that isEmpty is asked only of an
// open one. Without the right to write, both buttons stay off even with rows.
void TF_Grupo_Icms_Item::followBenefits() {
    const bool rows = Qr_BeneficioFiscal.isActive() && !Qr_BeneficioFiscal.isEmpty() && mayWrite();
    ui_->Spb_AtualizaBeneficioFiscal->setEnabled(rows);
    ui_->Spb_ExcluirBeneficioFiscal->setEnabled(rows);
}

// Runs one operation on a benefit form that lives only for this call. A failure is held back until
// the form is gone and the list has been read again, then passed on to the caller.
void TF_Grupo_Icms_Item::runBenefitForm(const std::function<void(TF_Grupo_Icms_Item_BeneficioFiscal&)>& operation) {
    std::exception_ptr failure;
    {
        // The inner block ends the form's life before the list is reopened, as the form works on
        // the same query.
        TF_Grupo_Icms_Item_BeneficioFiscal form(Qr_BeneficioFiscal, item(), detail_.plano_contas_unificado, search_,
                                                this);
        benefitForm_ = &form.controls();
        try {
            operation(form);
        } catch (...) {
            failure = std::current_exception();
        }
        // Reached after success and failure alike, so the pointer never outlives the controls it
        // points to.
        benefitForm_ = nullptr;
    }
    // The list is read again before an error of the form is told.
    try {
        openBenefits();
    } catch (...) {
        // When both the operation and the reading fail, the operation's error is the one told,
        // since it came first; a failure of the reading alone is passed on.
        if (!failure)
            throw;
    }
    if (failure)
        std::rethrow_exception(failure);
}

// A benefit needs the key of a stored item. If saving the new item stops, no form is opened.
void TF_Grupo_Icms_Item::Spb_AdicionarBeneficioFiscalClick() {
    if (!saveNewItemFirst())
        return;
    runBenefitForm([this](TF_Grupo_Icms_Item_BeneficioFiscal& form) { form.NovoRegistro(Qr_BeneficioFiscal); });
}

void TF_Grupo_Icms_Item::Spb_AtualizaBeneficioFiscalClick() {
    if (!saveNewItemFirst())
        return;
    runBenefitForm([this](TF_Grupo_Icms_Item_BeneficioFiscal& form) { form.AlteraRegistro(Qr_BeneficioFiscal); });
}

// Unlike the other two, this does not save the item first; its button is enabled only while the
// list has a row.
void TF_Grupo_Icms_Item::Spb_ExcluirBeneficioFiscalClick() {
    runBenefitForm([this](TF_Grupo_Icms_Item_BeneficioFiscal& form) { form.ExcluiRegistro(Qr_BeneficioFiscal); });
}

}  // namespace zavro::icms_groups
