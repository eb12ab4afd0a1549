#include "advance_tab.h"

#include "column_controls.h"
#include "commitment_search.h"

#include <session/code_description.h>

#include <db/query.h>
#include <ui/control_kinds.h>
#include <ui/data_controls.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

namespace zavro::purchase_parameters {

AdvanceTab::AdvanceTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                       const int& planoContasUnificado, QWidget* page)
    : QObject(page), database_(database), record_(record) {
    layOut(page, search, planoContasUnificado);
}

void AdvanceTab::layOut(QWidget* page, const framework::SearchDialogs& search, const int& planoContasUnificado) {
    auto* grid = new QGridLayout();
    const auto lookup = [this, page, grid](QLabel* label, const char* edit, const char* button, const char* column,
                                           const char* description) {
        const int row = grid->rowCount();
        auto* code = columnControl<ui::DBEdit>(page, edit, column);
        auto* search = searchButton(page, button);
        grid->addWidget(label, row, 0);
        grid->addLayout(lookupRow(code, {search}, columnControl<ui::DBText>(page, description, description)), row, 1);
        return std::pair{code, search};
    };
    const auto commitments = [this, &planoContasUnificado] {
        return commitmentSearchSql(planoContasUnificado,
                                   record_->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    };
    const auto describeCommitment = [this](const char* column, const char* description) {
        return [this, column, description] {
            session::describeCode(*database_, *record_, "ZAVRO_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", column,
                                  description);
        };
    };

    lblEmpenhoCompra = new QLabel(page);
    lblEmpenhoCompra->setObjectName(QStringLiteral("lblEmpenhoCompra"));
    const auto [DBEdit10, SpeedButton9] =
        lookup(lblEmpenhoCompra, "DBEdit10", "SpeedButton9", "EMPENHO_ADIANTAMENTO", "DESCRICAO_EMPENHO_ADIANTAMENTO");
    framework::connectLookup(DBEdit10, SpeedButton9, search, {.sql = commitments},
                             describeCommitment("EMPENHO_ADIANTAMENTO", "DESCRICAO_EMPENHO_ADIANTAMENTO"));

    const auto [DBEdit18, SpeedButton13] =
        lookup(new QLabel(QStringLiteral("Objeto de Custo Adiantamento"), page), "DBEdit18", "SpeedButton13",
               "OBJETO_CUSTO_ADIANTAMENTO", "DESC_OBJETO_CUSTO_ADIANT");
    framework::connectLookup(DBEdit18, SpeedButton13, search,
                             {.sql = framework::fixedSql("Select codigo_objeto_custo \"Código\", descricao "
                                                         "\"Descrição\" From zavro_ger.Objeto_Custo Where ativo = 1 "),
                              .f3 = ui::LookupLink::F3::WhenButtonEnabled},
                             [this] {
                                 session::describeCode(*database_, *record_, "ZAVRO_GER.OBJETO_CUSTO", "DESCRICAO",
                                                       "CODIGO_OBJETO_CUSTO", "OBJETO_CUSTO_ADIANTAMENTO",
                                                       "DESC_OBJETO_CUSTO_ADIANT");
                             });

    lblEmpenhoAdiantamentoIcms = new QLabel(page);
    lblEmpenhoAdiantamentoIcms->setObjectName(QStringLiteral("lblEmpenhoAdiantamentoIcms"));
    const auto [DBEdit24, SpeedButton3] = lookup(lblEmpenhoAdiantamentoIcms, "DBEdit24", "SpeedButton3",
                                                 "EMPENHO_ADIANTAMENTO_ICMS", "DESCRICAO_EMPENHO_ADIANT_ICMS");
    framework::connectLookup(DBEdit24, SpeedButton3, search, {.sql = commitments, .defaultField = 2},
                             describeCommitment("EMPENHO_ADIANTAMENTO_ICMS", "DESCRICAO_EMPENHO_ADIANT_ICMS"));

    panelHistorico = new QWidget(page);
    panelHistorico->setObjectName(QStringLiteral("panelHistorico"));
    auto* history = new QHBoxLayout(panelHistorico);
    history->setContentsMargins(0, 0, 0, 0);
    auto* DBEdit35 = columnControl<ui::DBEdit>(panelHistorico, "DBEdit35", "CODIGO_HISTORICO");
    auto* b_HISTORICO = searchButton(panelHistorico, "b_HISTORICO");
    history->addLayout(
        lookupRow(DBEdit35, {b_HISTORICO},
                  columnControl<ui::DBText>(panelHistorico, "DESCRICAO_HISTORICO", "DESCRICAO_HISTORICO")));
    const int row = grid->rowCount();
    lblHistorico = new QLabel(QStringLiteral("Histórico Contábil"), page);
    grid->addWidget(lblHistorico, row, 0);
    grid->addWidget(panelHistorico, row, 1);
    framework::connectLookup(DBEdit35, b_HISTORICO, search,
                             {.sql = framework::fixedSql(" SELECT /*PRG #6101*/ codigo_historico \"Código\", descricao "
                                                         "\"Descrição\" FROM zavro_fis.historico order by descricao"),
                              .defaultField = 2,
                              .defaultOperator = 3},
                             [this] { DBEdit35Exit(); });
    grid->setColumnStretch(1, 1);
    auto* layout = static_cast<QBoxLayout*>(page->layout());
    layout->addLayout(grid);
    layout->addStretch(1);
    showUnifiedChartCaptions(false);
}

void AdvanceTab::showUnifiedChartCaptions(bool unified) {
    lblEmpenhoCompra->setText(unified ? QStringLiteral("Conta Contábil Compra") : QStringLiteral("Empenho Compra "));
    lblEmpenhoAdiantamentoIcms->setText(unified ? QStringLiteral("C. Contábil Adiantamento ICMS")
                                                : QStringLiteral("Empenho Adiantamento ICMS"));
}

void AdvanceTab::showHistory() {
    const auto shown = db::openQuery(*database_, {QStringLiteral("SELECT /*PRG #6101*/ h.valor_n visualiza FROM "
                                                                 "zavro_fis.parametro_contabil h WHERE h.nome "
                                                                 "='p$_visualiza_historico_titulo_pagar'")});
    const bool visible = !shown->isEmpty() && !shown->field(0).isNull() && shown->field(0).asFloat() == 1;
    panelHistorico->setVisible(visible);
    lblHistorico->setVisible(visible);
}

void AdvanceTab::DBEdit35Exit() {
    session::describeCode(*database_, *record_, "ZAVRO_FIS.HISTORICO", "ID_HISTORICO", "CODIGO_HISTORICO",
                          "CODIGO_HISTORICO", "ID_HISTORICO");
    session::describeCode(*database_, *record_, "ZAVRO_FIS.HISTORICO", "DESCRICAO", "CODIGO_HISTORICO",
                          "CODIGO_HISTORICO", "DESCRICAO_HISTORICO");
}

}  // namespace zavro::purchase_parameters
