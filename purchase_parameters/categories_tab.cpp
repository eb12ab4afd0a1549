#include "categories_tab.h"

#include "column_controls.h"
#include "ui_detail_frame.h"

#include <session/code_description.h>
#include <session/helpers.h>

#include <db/database_error.h>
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

// A lookup edit of these pages: its controls, search and the description its exit looks up.
struct CategoriesTab::Lookup {
    const char* label;
    const char* edit;
    const char* button;
    const char* codeColumn;
    const char* descriptionColumn;
    const char* search;
    const char* table;
    const char* column;
    const char* keyColumn;
    const char* condition = "";
};

namespace {

const char* const kActiveCategories =
    "SELECT sequencial_categoria_entrada \"Código\", descricao \"Descrição\" FROM zavro_mat.categoria_nota_entrada "
    "WHERE "
    "ativa = 1";
const char* const kNatures =
    "SELECT n.codigo_natureza_operacao \"Código\", n.nome \"Descrição\" FROM zavro_mat.natureza_operacao n";

}  // namespace

CategoriesTab::CategoriesTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                             Ui::ParametersDetailFrame& frame, QObject* parent)
    : QObject(parent), database_(database), record_(record), search_(search) {
    layOutEntry(frame);
    layOutReturns(frame.TabSheetDevolucao);
}

void CategoriesTab::addLookup(QWidget* parent, QGridLayout* grid, int row, const Lookup& lookup) {
    auto* edit = columnControl<ui::DBEdit>(parent, lookup.edit, lookup.codeColumn);
    auto* button = searchButton(parent, lookup.button);
    auto* description = columnControl<ui::DBText>(parent, lookup.descriptionColumn, lookup.descriptionColumn);
    grid->addWidget(new QLabel(QString::fromUtf8(lookup.label), parent), row, 0);
    grid->addLayout(lookupRow(edit, {button}, description), row, 1);
    std::function<void()> exit;
    if (edit->objectName() == QLatin1String("DBEdit2")) {
        DBEdit2 = edit;
        exit = [this] { DBEdit2Exit(); };
    } else {
        exit = [this, lookup] {
            session::describeCode(*database_, *record_, lookup.table, lookup.column, lookup.keyColumn,
                                  lookup.codeColumn, lookup.descriptionColumn, QString::fromUtf8(lookup.condition));
        };
    }
    framework::connectLookup(edit, button, search_, {.sql = framework::fixedSql(lookup.search)}, std::move(exit));
}

void CategoriesTab::layOutEntry(Ui::ParametersDetailFrame& frame) {
    const auto page = [](QWidget* tab) {
        auto* grid = new QGridLayout();
        grid->setColumnStretch(1, 1);
        auto* column = static_cast<QBoxLayout*>(tab->layout());
        column->addLayout(grid);
        return grid;
    };
    QGridLayout* categories = page(frame.TabSheetCategoria);
    addLookup(frame.TabSheetCategoria, categories, 0,
              {"A Prazo", "DBEdit6", "SpeedButton7", "CATEGORIA_A_PRAZO", "DESCRICAO_CATEGORIA_PRAZO",
               "SELECT sequencial_categoria_entrada \"Código\", descricao \"Descrição\" FROM "
               "zavro_mat.categoria_nota_entrada WHERE ativa = 1 ",
               "ZAVRO_MAT.CATEGORIA_NOTA_ENTRADA", "DESCRICAO", "SEQUENCIAL_CATEGORIA_ENTRADA", "ATIVA = 1 "});
    addLookup(
        frame.TabSheetCategoria, categories, 1,
        {"A Vista", "DBEdit7", "SpeedButton4", "CATEGORIA_A_VISTA", "DESCRICAO_CATEGORIA_VISTA", kActiveCategories,
         "ZAVRO_MAT.CATEGORIA_NOTA_ENTRADA", "DESCRICAO", "SEQUENCIAL_CATEGORIA_ENTRADA", "ATIVA = 1 "});
    QGridLayout* natures = page(frame.TabSheetNaturezaOperacao);
    addLookup(frame.TabSheetNaturezaOperacao, natures, 0,
              {"Dentro do Estado", "DBEdit4", "SpeedButton6", "NATUREZA_DENTRO_ESTADO", "DESC_NATUREZA_DENTRO_ESTADO",
               kNatures, "ZAVRO_MAT.NATUREZA_OPERACAO", "NOME", "CODIGO_NATUREZA_OPERACAO"});
    addLookup(frame.TabSheetNaturezaOperacao, natures, 1,
              {"Fora do Estado", "DBEdit5", "SpeedButton5", "NATUREZA_FORA_ESTADO", "DESC_NATUREZA_FORA_ESTADO",
               "Select codigo_natureza_operacao \"Código\", Nome \"Descrição\" From zavro_mat.natureza_operacao ",
               "ZAVRO_MAT.NATUREZA_OPERACAO", "NOME", "CODIGO_NATUREZA_OPERACAO"});

    QWidget* complementPage = frame.TabSheetComplemento;
    QGridLayout* complement = page(complementPage);
    addLookup(complementPage, complement, 0,
              {"Complemento", "DBEdit2", "SpeedButton20", "CATEGORIA_COMPLEMENTO", "DESCRICAO_CATEGORIA_COMPL",
               "SELECT sequencial_categoria_entrada \"Código\", descricao \"Descrição\" FROM "
               "zavro_mat.categoria_nota_entrada where nota_complemento = 1 and ativa = 1 ",
               nullptr, nullptr, nullptr});
    auto* purpose = columnControl<ui::DBRadioGroup>(complementPage, "cxRGFinalidade_Emissao", "FINALIDADE_EMISSAO");
    purpose->setTitle(QStringLiteral("Finalidade Emissão"));
    purpose->setItems({QStringLiteral("Normal"), QStringLiteral("Ajuste")}, {QStringLiteral("1"), QStringLiteral("3")});
    purpose->setColumns(2);
    complement->addWidget(purpose, 1, 0, 1, 2);
    auto* standard =
        columnControl<ui::DBCheckBox>(complementPage, "chkNomenclaturaPadrao", "ITEM_PADRAO_NFE_COMPLEMENTO");
    standard->setText(QStringLiteral("Nomenclatura Padrão"));
    complement->addWidget(standard, 2, 0, 1, 2);
    DBEditCodigoItemNfeComplemento =
        columnControl<ui::DBEdit>(complementPage, "DBEditCodigoItemNfeComplemento", "CODIGO_ITEM_NFE_COMPLEMENTO");
    DBEditCodigoItemNfeComplemento->setMaximumWidth(120);
    DBEditDescricaoItemNfeComplemento = columnControl<ui::DBEdit>(complementPage, "DBEditDescricaoItemNfeComplemento",
                                                                  "DESCRICAO_ITEM_NFE_COMPLEMENTO");
    DBEditDescricaoItemNfeComplemento->setUpperCase(true);
    complement->addWidget(new QLabel(QStringLiteral("Codigo"), complementPage), 3, 0);
    complement->addWidget(DBEditCodigoItemNfeComplemento, 3, 1);
    complement->addWidget(new QLabel(QStringLiteral("Descrição"), complementPage), 4, 0);
    complement->addWidget(DBEditDescricaoItemNfeComplemento, 4, 1);
    for (QWidget* tab : {frame.TabSheetCategoria, frame.TabSheetNaturezaOperacao, complementPage})
        static_cast<QBoxLayout*>(tab->layout())->addStretch(1);

    // The box writes its column first; the rule then reads it. Leaving it applies the rule again.
    const auto follow = [this, standard] { HabilitaItemComplemento(standard->isChecked()); };
    onClick(standard, this, follow);
    (new FocusWatch(this, false, follow))->watch(standard);
}

void CategoriesTab::layOutReturns(QWidget* page) {
    auto* layout = static_cast<QBoxLayout*>(page->layout());
    auto* categories = new QGroupBox(QStringLiteral("Categoria "), page);
    auto* categoryLines = new QGridLayout(categories);
    categoryLines->setColumnStretch(1, 1);
    addLookup(categories, categoryLines, 0,
              {"NF Entrada", "DBEdit29", "SpeedButton14", "CATEGORIA_DEVOLUCAO_ENTRADA", "DESCR_CATEGORIA_DEV_ENTRADA",
               "SELECT sequencial_categoria_entrada \"Código\", descricao \"Descrição\" FROM "
               "zavro_mat.categoria_nota_entrada WHERE ativa = 1 ORDER BY sequencial_categoria_entrada ",
               "ZAVRO_MAT.CATEGORIA_NOTA_ENTRADA", "DESCRICAO", "SEQUENCIAL_CATEGORIA_ENTRADA", " ATIVA = 1 "});
    addLookup(categories, categoryLines, 1,
              {"NF Saída", "DBEdit30", "SpeedButton10", "CATEGORIA_DEVOLUCAO_SAIDA", "DESCR_CATEGORIA_DEV_SAIDA",
               "SELECT sequencial_categoria_pedido \"Código\", descricao \"Descrição\" FROM zavro_ven.categoria_pedido "
               "where ativa = 1 ORDER BY sequencial_categoria_pedido ",
               "ZAVRO_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO", "ativa = 1"});
    layout->addWidget(categories);
    auto* purpose = columnControl<ui::DBRadioGroup>(page, "cxDBRadioGroup7", "FINALIDADE_EMISSAO_DEV_VALOR");
    purpose->setTitle(QStringLiteral("Finalidade Emissão Devolução Valor"));
    purpose->setItems({QStringLiteral("Ajuste"), QStringLiteral("Devolução")},
                      {QStringLiteral("3"), QStringLiteral("4")});
    purpose->setColumns(2);
    layout->addWidget(purpose);
    auto* natures = new QGroupBox(QStringLiteral("Natureza Operação  "), page);
    auto* natureLines = new QGridLayout(natures);
    natureLines->setColumnStretch(1, 1);
    addLookup(
        natures, natureLines, 0,
        {"Dentro do Estado", "DBEdit31", "SpeedButton16", "NATUREZA_DEV_DENTRO_ESTADO", "DESC_NAT_DEV_DENTRO_ESTADO",
         kNatures, "ZAVRO_MAT.NATUREZA_OPERACAO", "NOME", "CODIGO_NATUREZA_OPERACAO"});
    addLookup(natures, natureLines, 1,
              {"Fora do Estado", "DBEdit32", "SpeedButton15", "NATUREZA_DEV_FORA_ESTADO", "DESC_NAT_DEV_FORA_ESTADO",
               kNatures, "ZAVRO_MAT.NATUREZA_OPERACAO", "NOME", "CODIGO_NATUREZA_OPERACAO"});
    layout->addWidget(natures);
    auto* addressee = columnControl<ui::DBRadioGroup>(page, "cxDBRadioGroup3", "DESTINATARIO_NF_DEVOLUCAO_PJ");
    addressee->setTitle(QStringLiteral("Destinatário Nota Fiscal Pessoa Jurídica"));
    addressee->setItems({QStringLiteral("Pecuarista"), QStringLiteral("Propriedade Rural")},
                        {QStringLiteral("P"), QStringLiteral("R")});
    addressee->setColumns(2);
    layout->addWidget(addressee);
    layout->addStretch(1);
}

void CategoriesTab::HabilitaItemComplemento(bool enable) {
    for (ui::DBEdit* edit : {DBEditCodigoItemNfeComplemento, DBEditDescricaoItemNfeComplemento})
        ui::setEnabledColoured(edit, enable);
}

void CategoriesTab::DBEdit2Exit() {
    session::describeCode(*database_, *record_, "ZAVRO_MAT.CATEGORIA_NOTA_ENTRADA", "DESCRICAO",
                          "SEQUENCIAL_CATEGORIA_ENTRADA", "CATEGORIA_COMPLEMENTO", "DESCRICAO_CATEGORIA_COMPL",
                          QStringLiteral("NOTA_COMPLEMENTO = 1 and ATIVA = 1 "));
    if (DBEdit2->text().isEmpty() ||
        !record_->fieldByName(QStringLiteral("DESCRICAO_CATEGORIA_COMPL")).asString().isEmpty())
        return;
    ui::Dialogs::messageDialog(QStringLiteral("Categoria informada não é uma categoria de complemento ou não esta "
                                              "cadastrada ou não está Ativa! "),
                               ui::DialogKind::Warning, {ui::DialogButton::Ok});
    record_->fieldByName(QStringLiteral("CATEGORIA_COMPLEMENTO")).setValue(db::Value());
    if (ui::canTakeFocus(DBEdit2))
        DBEdit2->setFocus();
    throw db::SilentAbort();
}

}  // namespace zavro::purchase_parameters
