/*
 * Sets up a settings page whose widgets come from a generated form: choice lists, five code edits
 * with search buttons, and an editable grid of production lines. The constructor does the wiring
 * once. Each code edit gets a handler that goes through describe() to copy names from other tables
 * into the record the whole form shares. The grid works on its own dataset instead, which is
 * opened per company by openProductionLines() and has its own update statement.
 */
#include "general_tab.h"

#include "commitment_search.h"
#include "ui_general_tab.h"

#include <session/code_description.h>

namespace zavro::purchase_parameters {

// The name given to lines_ has to match the :codigo_empresa parameter of the query set below. The
// record and the chart flag are used again after construction, so both must outlive the tab.
GeneralTab::GeneralTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                       const int& planoContasUnificado, QWidget* parent)
    : QWidget(parent),
      lines_(database, QStringLiteral("codigo_empresa")),
      ui_(std::make_unique<Ui::GeneralTab>()),
      database_(database),
      record_(record) {
    ui_->setupUi(this);
    // Captions and values pair up by position: "Formulário em Branco" is the second caption and
    // goes with "B", the second value. A new choice has to be added at the same place in both
    // lists.
    ui_->rgTipoFormularioSif->setItems({QStringLiteral("Formulário Pré-Impresso"), QStringLiteral("Formulário em Branco")},
                                       {QStringLiteral("P"), QStringLiteral("B")});
    ui_->rgModeloNpr->setItems({QStringLiteral("Modelo sem Contrato"), QStringLiteral("Modelo com Contrato")},
                               {QStringLiteral("0"), QStringLiteral("1")});
    ui_->memoObservacaoNpr->setMaxLength(500);
    ui_->cbLayoutAcerto->setItems({QStringLiteral("A"), QStringLiteral("B")});

    // Wraps a constant statement for the lookups whose search depends on neither the record nor
    // the chart flag.
    const auto fixed = [](const char* sql) { return framework::LookupSearch{.sql = framework::fixedSql(sql)}; };
    using framework::connectLookup;
    // This statement is built by a function because it depends on the record's company and on the
    // chart flag, which are read when the function runs. The reference capture binds to the
    // caller's integer, not to the constructor's parameter, so it stays valid after the
    // constructor returns.
    connectLookup(ui_->DBEdit12, ui_->SpeedButton11, search,
                  {.sql = [record, &planoContasUnificado] {
                       return commitmentSearchSql(planoContasUnificado,
                                                  record->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
                   }},
                  [this] { DBEdit12Exit(); });
    connectLookup(ui_->DBEdit13, ui_->SpeedButton12, search,
                  fixed("SELECT CODIGO_ESPECIE \"Código\", DESCRICAO \"Descrição\" FROM ZAVRO_FIN.ESPECIE_TITULO "),
                  [this] { DBEdit13Exit(); });
    connectLookup(ui_->DBEdit15, ui_->SpeedButton2, search,
                  fixed("SELECT codigo_natureza_operacao \"Código\", nome \"Descrição\" FROM zavro_mat.natureza_operacao "),
                  [this] { DBEdit15Exit(); });
    connectLookup(ui_->DBEdit39, ui_->SpeedButton22, search,
                  fixed("SELECT ID_ENTIDADE \"Código\", NOME \"Nome\" FROM ZAVRO_VEN.ENTIDADE "), [this] { DBEdit39Exit(); });
    connectLookup(ui_->DBEdit40, ui_->SpeedButton23, search,
                  fixed("SELECT ID_PROPRIEDADE_RURAL \"Código\", DESCRICAO \"Descrição\" FROM ZAVRO_PEC.PROPRIEDADE_RURAL "),
                  [this] { DBEdit40Exit(); });

    lines_.rows.setSql(
        QStringLiteral("select id_linha_producao ,descricao ,pesagem_item_recebimento from "
                       "zavro_pcp.linha_producao l where codigo_empresa = :codigo_empresa order by "
                       "id_linha_producao"));
    // Only the weighing tick is saved. The row is found by the old value of its key, so
    // ID_LINHA_PRODUCAO has to stay in the select above.
    lines_.updates.modifySql = QStringList{
        QStringLiteral("update zavro_pcp.linha_producao set pesagem_item_recebimento = :pesagem_item_recebimento "
                       "where ID_LINHA_PRODUCAO = :OLD_ID_LINHA_PRODUCAO")};
    ui::GridTableView* lines = ui_->grdLinhaProducao->view();
    // The tick is the one column opened for editing, in step with the update statement; opening
    // another would also need a change there.
    lines->setColumns({{.name = QStringLiteral("ID_LINHA_PRODUCAO"), .fieldName = QStringLiteral("ID_LINHA_PRODUCAO"),
                        .caption = QStringLiteral("Código"), .width = 50},
                       {.name = QStringLiteral("DESCRICAO"), .fieldName = QStringLiteral("DESCRICAO"),
                        .caption = QStringLiteral("Linha de Produção"), .width = 200},
                       {.name = QStringLiteral("PESAGEM_ITEM_RECEBIMENTO"),
                        .fieldName = QStringLiteral("PESAGEM_ITEM_RECEBIMENTO"), .caption = QStringLiteral("Pesar Recebimento"),
                        .width = 100, .checkBox = true, .readOnly = false}});
    lines->setDataset(&lines_.rows);
}

// Defined here, where the generated class is complete: the header only declares it, and unique_ptr
// cannot delete an incomplete type.
GeneralTab::~GeneralTab() = default;

void GeneralTab::openProductionLines(const db::Value& company) {
    lines_.openFor(company);
}

void GeneralTab::postProductionLine() {
    lines_.postPending();
}

void GeneralTab::showUnifiedChartCaptions(bool unified) {
    ui_->lblEmpenhoTransferencia->setText(unified ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
}

void GeneralTab::lockLayoutChoice(bool locked) { ui_->cbLayoutAcerto->setEnabled(!locked); }

void GeneralTab::showReceivingOrder(bool shown) { ui_->pnlOrdemRecebimento->setVisible(shown); }

// All five arguments are plain strings, so the compiler does not notice a swap. They go in this
// order: table, column to read, key column, the record's column holding the code, the record's
// column receiving the result.
void GeneralTab::describe(const char* table, const char* column, const char* keyColumn, const char* codeColumn,
                          const char* into) {
    session::describeCode(*database_, *record_, table, column, keyColumn, codeColumn, into);
}

void GeneralTab::DBEdit12Exit() {
    describe("ZAVRO_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "EMPENHO_TRANSFERENCIA", "DESCRICAO_EMPENHO_TRANSF");
}

// One code fills two columns: the description and the sequential number of the same title kind.
// Both must be refreshed together, or the record would pair a new code with the previous kind's
// number.
void GeneralTab::DBEdit13Exit() {
    describe("ZAVRO_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", "CODIGO_ESPECIE_TRANSF",
             "DESCRICAO_ESPECIE_TRANSF");
    describe("ZAVRO_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE", "CODIGO_ESPECIE_TRANSF",
             "ESPECIE_TRANSFERENCIA");
}

// This table keeps its text in NOME, not DESCRICAO, and the result goes to TRANSF_FORA_ESTADO.
void GeneralTab::DBEdit15Exit() {
    describe("ZAVRO_MAT.NATUREZA_OPERACAO", "NOME", "CODIGO_NATUREZA_OPERACAO", "NATUREZA_TRANSF_FORA_UF",
             "TRANSF_FORA_ESTADO");
}

void GeneralTab::DBEdit39Exit() {
    describe("ZAVRO_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", "PECUARISTA_ORDEM_RECEBIMENTO", "NOME_PECUARISTA");
}

void GeneralTab::DBEdit40Exit() {
    describe("ZAVRO_PEC.PROPRIEDADE_RURAL", "DESCRICAO", "ID_PROPRIEDADE_RURAL", "PROPRIEDADE_ORDEM_RECEBIMENTO",
             "DESCRICAO_PROPRIEDADE");
}

}  // namespace zavro::purchase_parameters
