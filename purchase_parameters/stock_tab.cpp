#include "stock_tab.h"

#include "child_list.h"
#include "column_controls.h"

#include <session/code_description.h>
#include <session/helpers.h>

#include <db/query.h>
#include <ui/control_kinds.h>
#include <ui/data_controls.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace zavro::purchase_parameters {

// One movement type's lookup.
struct StockTab::Movement {
    const char* edit;
    const char* button;
    const char* column;
    const char* label;
    char operation;  // 'E' entry, 'S' exit
    const char* description;
};

namespace {

QString operationCondition(char operation) {
    return QStringLiteral("OPERACAO = '%1'").arg(QLatin1Char(operation));
}

}  // namespace

StockTab::StockTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search, QWidget* page)
    : QObject(page), database_(database), record_(record), search_(search) {
    auto* layout = static_cast<QBoxLayout*>(page->layout());
    auto* yield = new QHBoxLayout();
    yield->addWidget(new QLabel(QStringLiteral("Rendimento Padrão Carcaça"), page));
    edtRendimentoPadraoCarcaca =
        columnControl<ui::DBEdit>(page, "edtRendimentoPadraoCarcaca", "RENDIMENTO_PADRAO_CARCACA");
    edtRendimentoPadraoCarcaca->setMaximumWidth(80);
    yield->addWidget(edtRendimentoPadraoCarcaca);
    yield->addStretch(1);
    layout->addLayout(yield);

    auto* types = new QGroupBox(QStringLiteral("Tipos de Movimentação"), page);
    types->setObjectName(QStringLiteral("grbTiposMovimentacao"));
    auto* typeRows = new QVBoxLayout(types);
    auto* typeGrid = new QGridLayout();
    typeRows->addLayout(typeGrid);
    const Movement movements[] = {
        {"edtTipoMovimentacao", "b_tipo_movimentacao", "CODIGO_TIPO_MOVIMENTACAO", "Entrada Abate", 'E',
         "DESCRICAO_TIPO_MOVIMENTACAO"},
        {"edtTipoMovimentacaoEntrada", "btnTipoMovimentacaoEntrada", "TIPO_MOVIMENTACAO_ENTRADA",
         "Entrada Matéria Prima", 'E', "DESCRICAO_TIPO_MOV_ENTRADA"},
        {"edtTipoMovimentacaoSaida", "b_TipoMovimentacaoSaida", "TIPO_MOVIMENTACAO_SAIDA", "Saída Matéria Prima", 'S',
         "DESCRICAO_TIPO_MOV_SAIDA"},
        {"dbedtMovSaidaDevolucao", "b_motDev", "TIPO_MOV_DEVOLUCAO", "Devolução Matéria Prima", 'S',
         "DESC_MOV_DEV_SAIDA"},
    };
    for (const Movement& movement : movements) addMovement(types, typeGrid, movement);
    auto* reclassification = new QGroupBox(QStringLiteral("Reclassificação Matéria Prima do Abate"), types);
    reclassification->setObjectName(QStringLiteral("grbReclassificacao"));
    auto* reclassificationGrid = new QGridLayout(reclassification);
    const Movement reclassifications[] = {
        {"DBEntClass", "b_classent", "TIPO_MOVIMENTACAO_CLASS_ENT", "Entrada", 'E', "DESC_MOV_CL_ENT"},
        {"DBSaiClass", "b_classsaid", "TIPO_MOVIMENTACAO_CLASS_SAI", "Saída", 'S', "DESC_MOV_CL_SAI"},
    };
    for (const Movement& movement : reclassifications)
        reclassification_ << addMovement(reclassification, reclassificationGrid, movement);
    typeRows->addWidget(reclassification);
    layout->addWidget(types);
    layout->addStretch(1);
}

std::pair<ui::DBEdit*, ui::SpeedButton*> StockTab::addMovement(QWidget* group, QGridLayout* grid,
                                                               const Movement& movement) {
    auto* edit = columnControl<ui::DBEdit>(group, movement.edit, movement.column);
    auto* button = searchButton(group, movement.button);
    auto* description = columnControl<ui::DBText>(group, movement.description, movement.description);
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(QString::fromUtf8(movement.label), group), row, 0);
    grid->addLayout(lookupRow(edit, {button}, description), row, 1);
    grid->setColumnStretch(1, 1);
    const QString sql = QStringLiteral(
                            "Select codigo_tipo_movimentacao \"Código\", descricao \"Movimentação\" from "
                            "Zavro_Mat.tipo_movimentacao m where m.operacao = '%1' ")
                            .arg(QLatin1Char(movement.operation));
    framework::connectLookup(edit, button, search_,
                             {.sql = [sql] { return sql; },
                              .defaultField = 2,
                              .defaultOperator = 3,
                              .f3 = ui::LookupLink::F3::WhenButtonEnabled},
                             [this, movement] {
                                 session::describeCode(*database_, *record_, "ZAVRO_MAT.TIPO_MOVIMENTACAO", "DESCRICAO",
                                                       "CODIGO_TIPO_MOVIMENTACAO", movement.column,
                                                       movement.description, operationCondition(movement.operation));
                             });
    return {edit, button};
}

bool StockTab::unset(const char* column) const {
    return unsetCode(record_->fieldByName(QLatin1String(column)));
}

void StockTab::unlockUnset() {
    if (unset("RENDIMENTO_PADRAO_CARCACA"))
        session::HabilitaCampo(edtRendimentoPadraoCarcaca, true);
    for (const auto& [edit, button] : reclassification_) {
        if (!unset(edit->property("dataField").toByteArray().constData()))
            continue;
        session::HabilitaCampo(edit, true);
        button->setEnabled(true);
    }
}

}  // namespace zavro::purchase_parameters
