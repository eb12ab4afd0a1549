#pragma once

#include <framework/detail_form.h>
#include <framework/lookup.h>

namespace zavro::ui {
class DBEdit;
class DBText;
class SpeedButton;
}  // namespace zavro::ui

namespace zavro::icms_groups {

// One product of the item's ICMS group whose price-list value the item does
// not use. It adds to the item form's price-list exclusions.
class TF_GrupoIcmsItemProdutoPauta : public framework::TF_DetailGrid5 {
public:
    // `group` is the item's ICMS group: only its products are searched and described.
    TF_GrupoIcmsItemProdutoPauta(db::Query& exclusions, const db::Value& group, const framework::SearchDialogs& search,
                                 QWidget* parent = nullptr);

    // The description of the product code as typed; only a number is looked up.
    void edtProdutoChange(const QString& text);

    ui::DBEdit* edtProduto;
    ui::SpeedButton* btnProduto;
    ui::DBText* txtProduto;

private:
    db::Query& exclusions_;
    db::Value group_;
};

}  // namespace zavro::icms_groups
