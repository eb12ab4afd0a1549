// The benefit form's lookups, exits and clicks: each applies one benefit rule.
#include "benefit_form.h"

#include <session/helpers.h>

#include <db/query.h>
#include <ui/data_controls.h>
#include <ui/error_reporting.h>

#include <QShortcut>

namespace zavro::icms_groups {

namespace {

using framework::fixedSql;

// The benefit form's searches: word search, "Contendo", starting on column 2.
framework::LookupSearch wordSearch(std::function<QString()> sql, int resultField = 1) {
    // The result field is the column that goes back to the edit. It is 1 where the statement lists
    // the code first, as for companies, and 2 where the description comes first, as for accounts
    // and cost objects.
    return {.sql = std::move(sql),
            .resultField = resultField,
            .defaultField = 2,
            .defaultOperator = 3};
}

// Serves both the benefit's company and the retention's local company, and lists just the
// companies found in empresas_permitidas.
const char* const kCompanySearch =
    " select codigo_empresa \"Código Empresa\" , razao_social \"Razão Social\" from(select codigo_empresa , "
    "razao_social "
    "from zavro_fis.empresa where codigo_empresa in (select codigo_empresa from zavro.empresas_permitidas ) order by "
    "razao_social )empresa ";

}  // namespace

// Ties each code edit and its button to a search and to the rule that reads the code back. Fixed
// statements are passed as they are; those that depend on the session or on the row are passed as
// functions and made for each search.
void TF_Grupo_Icms_Item_BeneficioFiscal::connectLookups() {
    using framework::connectLookup;
    // Turns a rule without arguments into a callback. The form and the member pointer are copied
    // into the inner lambda, so it stays valid after this method returns, and the rule object is
    // looked up when the callback runs.
    const auto run = [this](void (BenefitRules::*rule)()) { return [this, rule] { (rules_.get()->*rule)(); }; };
    // This exit has its own lambda because the rule needs the benefit's shown text for its message
    // about a duplicate.
    connectLookup(Edit_CodigoEmpresa, SpB_Empresa, search_, wordSearch(fixedSql(kCompanySearch)),
                  [this] { rules_->Edit_CodigoEmpresaExit(DBLookupComboBox1->currentText()); });
    connectLookup(DBEdit12, B_EmpresaLocal, search_, wordSearch(fixedSql(kCompanySearch)),
                  run(&BenefitRules::DBEdit12Exit));
    connectLookup(
        DBEdit13, B_Especie, search_,
        wordSearch(fixedSql("select codigo_especie \"Código Espécie\" , descricao \"Descrição\" "
                            "from(select codigo_especie , descricao from zavro_fin.especie_titulo es order by "
                            "descricao )especie ")),
        run(&BenefitRules::DBEdit13Exit));
    connectLookup(DBEdit14, B_Fornecedor, search_,
                  wordSearch(fixedSql("select codigo_fornecedor \"Código\" , razao_social \"Nome do Fornecedor\" "
                                      "from(select codigo_fornecedor , razao_social from zavro_mat.fornecedor order by "
                                      "razao_social ) ")),
                  run(&BenefitRules::DBEdit14Exit));
    // The type letter is spelled out for the list: 'E' gives "Dedução", 'D' gives "Débito", and
    // any other value, null included, gives "Crédito". A null reversal flag counts as 0 and so
    // shows "Não".
    connectLookup(DBEdit2, B_HistoricoEFD, search_,
                  wordSearch(fixedSql(
                      " Select id_historico_icms \"Código Histórico\" , descricao \"Descrição\" , Tipo \"Tipo\" , "
                      "Estorno \"Estorno\" , codigo_subitem \"Código SubItem\" , descricao_fundamentacao_legal "
                      "\"Fundamentação Legal\" from(Select id_historico_icms , descricao , codigo_subitem , "
                      "descricao_fundamentacao_legal , case tipo when 'E' then 'Dedução' when 'D' then 'Débito' else "
                      "'Crédito' end tipo , decode(nvl(estorno,0),1,'Sim','Não')estorno from zavro_fis.historico_icms "
                      "order by descricao )tmp ")),
                  run(&BenefitRules::DBEdit2Exit));
    connectLookup(DBEdit15, B_ContaContabil, search_,
                  wordSearch(
                      [this] {
                          // The company is used twice. For company 7 the list takes the accounts
                          // of 7 itself and those of any company that has 7 as a
                          // codigo_empresa_filial. Accounts must also be active, visible to
                          // finance and without child accounts.
                          const QString company = QString::number(session::EmpresaSessao(*benefits_.connection()));
                          return QStringLiteral(
                                     "select descricao \"Descrição\" , conta \"Conta\" from(select "
                                     "cc.descricao , cc.conta from zavro_fis.conta_contabil cc where cc.ativa "
                                     "= 1 and cc.visivel_financeiro = 1 and ((cc.codigo_empresa = ") +
                                 company +
                                 QStringLiteral(
                                     ") or \n (codigo_empresa in (select e.codigo_empresa \n from "
                                     "zavro_fis.filial e \n where e.codigo_empresa_filial = ") +
                                 company +
                                 QStringLiteral(
                                     " ) \n ) \n ) \n and "
                                     "zavro_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0 "
                                     "\n order by conta \n ) ");
                      },
                      2),
                  run(&BenefitRules::DBEdit15Exit));
    // Making this statement can change the row: under the unified chart costObjectSearch first
    // checks the account again, which may store its key or clear the cost object.
    connectLookup(DBEdit16, B_Objeto_Custo, search_, wordSearch([this] { return rules_->costObjectSearch(); }, 2),
                  run(&BenefitRules::DBEdit16Exit));
}

// Connects the controls that have no code search. The benefit list uses activated, which Qt emits
// for a choice made by the user and not for one set by code, so showing a stored row does not
// start an edit.
void TF_Grupo_Icms_Item_BeneficioFiscal::connectRules() {
    // The retention rate has nothing to search, so its link has no button and serves only for the
    // exit.
    auto* rate = new ui::LookupLink(DBEdit17, nullptr);
    rate->onExit = [this] { rules_->DBEdit17Exit(); };

    // A check box writes its field first; the rule then reads it.
    connect(DBCheckBox1, &QAbstractButton::clicked, this,
            [this](bool checked) { ui::runAction([this, checked] { rules_->DBCheckBox1Click(checked); }); });
    connect(CkB_PossuiResolucao, &QAbstractButton::clicked, this,
            [this](bool checked) { ui::runAction([this, checked] { rules_->CkB_PossuiResolucaoClick(checked); }); });
    // So does the benefit list.
    connect(DBLookupComboBox1, &QComboBox::activated, this,
            [this] { ui::runAction([this] { fitHeight(rules_->benefitChosen(DBLookupComboBox1->currentText())); }); });

    connect(B_AdicionaVariavelDados, &QAbstractButton::clicked, this,
            [this] { ui::runAction([this] { B_AdicionaVariavelDadosClick(); }); });
    // F3 works only while the remark has the focus. It clicks the button instead of calling the
    // method, so both share one path and a disabled button blocks the key too.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), DBM_Observacao, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f3, &QShortcut::activated, B_AdicionaVariavelDados, &QAbstractButton::click);
    connect(B_SubstituirVariavelDados, &QAbstractButton::clicked, this,
            [this] { ui::runAction([this] { B_SubstituirVariavelDadosClick(); }); });
}

}  // namespace zavro::icms_groups
