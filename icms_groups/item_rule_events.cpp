// The item form's exits and clicks that apply one tax rule each.
#include "item_form.h"

#include "ui_item_form.h"

#include <ui/error_reporting.h>

namespace zavro::icms_groups {

// Meant to run once per form: another call would connect the clicks again and wrap each radio
// group's handler a second time. The handlers read rules_ when the event comes, so it must be set
// by the first event, not by this call.
void TF_Grupo_Icms_Item::connectRules() {
    using Rule = void (ItemTaxRules::*)();
    const auto onExit = [this](ui::DBEdit* edit, Rule rule) {
        // The link serves only for its exit hook. The rule is called directly here, while clicks
        // and choices go through ui::runAction.
        auto* link = new ui::LookupLink(edit, nullptr);
        link->onExit = [this, rule] { (rules_.get()->*rule)(); };
    };
    onExit(ui_->DBEdit6, &ItemTaxRules::DBEdit6Exit);
    onExit(ui_->DBEdit17, &ItemTaxRules::DBEdit17Exit);
    onExit(ui_->DBEdit20, &ItemTaxRules::DBEdit20Exit);
    onExit(ui_->edtRetencaoSimplesNacional, &ItemTaxRules::edtRetencaoSimplesNacionalExit);

    // A check box writes its field first; the rule then reads it.
    const auto onClick = [this](QAbstractButton* box, Rule rule) {
        // Qt emits clicked for a click but not for setChecked, so a box filled by code does not
        // start its rule.
        connect(box, &QAbstractButton::clicked, this,
                [this, rule] { ui::runAction([this, rule] { (rules_.get()->*rule)(); }); });
    };
    onClick(ui_->dbcheckDescontaIcmsIsento, &ItemTaxRules::dbcheckDescontaIcmsIsentoClick);
    onClick(ui_->DBCB_POSSUI_EXCECAO_BASE_PIS_COFINS, &ItemTaxRules::DBCB_POSSUI_EXCECAO_BASE_PIS_COFINSClick);
    onClick(ui_->ckbPossuiExcecaoSimplesNacional, &ItemTaxRules::ckbPossuiExcecaoSimplesNacionalClick);
    onClick(ui_->DBCheckBox1, &ItemTaxRules::DBCheckBox1Click);

    // So do the radio groups.
    const auto afterChoice = [this](ui::RadioButtons* group, Rule rule) {
        // The handler already in place is captured before it is replaced and runs first. Without
        // it the choice would not be stored and the rule would read the old value.
        group->onChoose = [this, rule, write = group->onChoose](int index) {
            if (write)
                write(index);
            ui::runAction([this, rule] { (rules_.get()->*rule)(); });
        };
    };
    afterChoice(ui_->rdgAliqFundoPobreza, &ItemTaxRules::rdgAliqFundoPobrezaClick);
    afterChoice(ui_->cxDBRG_TipoDocumentoIcmsstAntec, &ItemTaxRules::habilitaCodigoDae);
}

}  // namespace zavro::icms_groups
