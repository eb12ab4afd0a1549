/*
 * Lets the user pick one product for the exclusions query and shows its description. Typing a code
 * and choosing one in the search both lead to edtProdutoChange, which looks the description up and
 * writes it into the query's row, where the bound text shows it. The search and the lookup filter
 * by the same ICMS group, so a product of another group is not offered. Nothing is written unless
 * the caller has put the query in editing first.
 */
#include "item_price_list_form.h"

#include <session/helpers.h>

#include <db/connection.h>
#include <db/display_format.h>
#include <ui/data_controls.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zavro::icms_groups {

// The form keeps a reference to the query, which must outlive it, but its own copy of the group.
TF_GrupoIcmsItemProdutoPauta::TF_GrupoIcmsItemProdutoPauta(db::Query& exclusions, const db::Value& group,
                                                           const framework::SearchDialogs& search, QWidget* parent)
    : TF_DetailGrid5(exclusions.connection(), parent), exclusions_(exclusions), group_(group) {
    setObjectName(QStringLiteral("F_GrupoIcmsItemProdutoPauta"));
    setWindowTitle(QStringLiteral("Detalhes Produtos que não incide sobre a Pauta"));
    resize(636, 247);
    QWidget* area = clientArea();
    edtProduto = new ui::DBEdit(area);
    edtProduto->setObjectName(QStringLiteral("edtProduto"));
    edtProduto->bind(&exclusions, QStringLiteral("CODIGO_PRODUTO"));
    edtProduto->setMaximumWidth(100);
    btnProduto = new ui::SpeedButton(area);
    btnProduto->setObjectName(QStringLiteral("btnProduto"));
    btnProduto->setText(QStringLiteral("..."));
    txtProduto = new ui::DBText(area);
    txtProduto->setObjectName(QStringLiteral("txtProduto"));
    txtProduto->bind(&exclusions, QStringLiteral("DESCRICAO_PRODUTO"));
    auto* row = new QHBoxLayout();
    row->setSpacing(0);
    row->addWidget(new QLabel(QStringLiteral("Produto"), area));
    row->addSpacing(8);
    row->addWidget(edtProduto);
    row->addWidget(btnProduto);
    row->addSpacing(8);
    row->addWidget(txtProduto, 1);
    auto* layout = new QVBoxLayout(area);
    layout->addLayout(row);
    layout->addStretch(1);
    FirstTabField = edtProduto;

    framework::connectLookup(edtProduto, btnProduto, search,
                             {.sql = [group] {
                                  // The text is built when the search asks for it, from a group
                                  // captured by value, since the constructor's reference may be
                                  // gone by then. The order of the columns matters: resultField 2
                                  // is the product code.
                                  return QStringLiteral("SELECT /*PRG# 8373*/ Descricao \"Descrição\", Codigo_Produto "
                                                        "\"Código\" FROM ZAVRO_VEN.Produto P WHERE SEQUENCIAL_GRUPO_ICMS = ") +
                                         group.toString() + QStringLiteral(" ORDER BY P.DESCRICAO");
                              },
                              .resultField = 2,
                              .defaultOperator = 3},
                             [this] { edtProdutoChange(edtProduto->text()); });
    // Qt emits textChanged for changes made by code as well as for typing, so the rule also runs
    // when the binding loads a row.
    connect(edtProduto, &QLineEdit::textChanged, this, [this](const QString& text) { edtProdutoChange(text); });
}

void TF_GrupoIcmsItemProdutoPauta::edtProdutoChange(const QString& text) {
    // The editing test keeps a row that is only being displayed from being written.
    if (text.isEmpty() || !exclusions_.isEditing())
        return;
    // A code is a number: anything else is no product of the group, and is not looked up.
    const std::optional<double> code = db::parseNumber(text);
    // The group condition applies here as well as in the search, because a code typed by hand has
    // not passed through the search. Text such as "abc" skips the query and clears the
    // description.
    const db::Value description =
        code ? session::BuscaCampo(*exclusions_.connection(), QStringLiteral("Zavro_ven.produto"),
                                   QStringLiteral("descricao"), QStringLiteral("codigo_produto"),
                                   QStringLiteral("sequencial_grupo_icms = ") + group_.toString(), *code)
             : db::Value();
    exclusions_.fieldByName(QStringLiteral("DESCRICAO_PRODUTO")).setValueIfDifferent(description);
}

}  // namespace zavro::icms_groups
