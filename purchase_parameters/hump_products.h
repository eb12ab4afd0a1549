#pragma once

#include "child_list.h"

#include <framework/lookup.h>

#include <QObject>

namespace zavro::framework {
class DetailForm;
}

namespace zavro::ui {
class CxGrid;
class SpeedButton;
}  // namespace zavro::ui

namespace zavro::purchase_parameters {

// The "Remoção Cupim" page: whether the hump is removed before or after the
// slaughter scale, and the hump products with the species each comes from.
// The products are shared by every company: marking one, or choosing its
// species, is written at once for all of them.
class HumpProducts : public QObject {
public:
    HumpProducts(db::Connection* database, const framework::SearchDialogs& search, framework::DetailForm& form,
                 QWidget* page);

    db::Query& Q_Produto() { return products_.rows; }

    // Read again; the buttons and the grid follow the visit's rights.
    void open();
    // Marks (1) or unmarks (0) the product as a hump product.
    void MarcaProdutoCupim(int flag, double product);
    void btnIncluirProdutoClick();
    void btnExcluiProdutoClick();
    void cxRemocaoCupimIDEspeciePropertiesButtonClick();

private:
    void layOut(QWidget* page);
    void followRows();
    void describeSpecies();

    db::Connection* database_;
    framework::SearchDialogs search_;
    framework::DetailForm& form_;
    ChildList products_;
    ui::CxGrid* grdProdutoCupim = nullptr;
    ui::SpeedButton* btnIncluirProduto = nullptr;
    ui::SpeedButton* btnExcluiProduto = nullptr;
};

}  // namespace zavro::purchase_parameters
