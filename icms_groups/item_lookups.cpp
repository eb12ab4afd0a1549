// The item form's lookups: each edit with its search button, the dialog and
// statement it searches with, and the exit handler that fills its description.
#include "item_form.h"

#include "group_detail.h"
#include "item_searches.h"
#include "ui_item_form.h"

#include <session/helpers.h>

#include <db/database_error.h>
#include <ui/data_controls.h>
#include <ui/dialogs.h>
#include <ui/page_tabs.h>

namespace zavro::icms_groups {

namespace {

using framework::LookupSearch;
using framework::fixedSql;

// Shared by three tax situation edits; the code is its second column, hence the 2 in their
// searches.
const char* const kSituationSearch =
    "Select descricao \"Descrição\", codigo_situacao_tributaria \"Situação Tributária\" from zavro_fis.situacao_tributaria";

}  // namespace

// Joins the lookup edits to their buttons, their searches and what happens when an edit is left.
// The exit handlers come from three places: this form through run, the tax rules through apply,
// and describe for codes that just need a name. The last two calls connect the presumed credit and
// Fundersul lookups.
void TF_Grupo_Icms_Item::connectLookups(const framework::SearchDialogs& search) {
    using framework::connectLookup;
    const auto run = [this](void (TF_Grupo_Icms_Item::*handler)()) { return [this, handler] { (this->*handler)(); }; };
    // The list gives the region code trimmed and in capitals, the same expression DBEdit4Exit uses
    // as its key, so a picked code is found again even if the table pads it with blanks.
    connectLookup(ui_->DBEdit4, ui_->b_destino, search,
                  oldestSearch("Select descricao \"Descrição\", UPPER(TRIM(codigo_regiao_uf)) \"Região UF\" from zavro_fis.regiao_uf",
                         2, true),
                  run(&TF_Grupo_Icms_Item::DBEdit4Exit));
    // The list offers active categories and DBEdit1Exit looks up with the same condition, so a
    // typed code of an inactive category gets no description.
    connectLookup(ui_->DBEdit1, ui_->b_categoria, search,
                  oldestSearch("Select descricao \"Descrição\", sequencial_categoria_pedido \"Categoria Pedido\" from "
                         "zavro_ven.categoria_pedido where ativa = 1",
                         2, true),
                  run(&TF_Grupo_Icms_Item::DBEdit1Exit));
    connectLookup(ui_->DBEdit2, ui_->B_Pesquisa, search,
                  oldestSearch("Select nome \"Descrição\", codigo_natureza_operacao \"Natureza Operação\" from "
                         "zavro_mat.natureza_operacao",
                         2, false),
                  run(&TF_Grupo_Icms_Item::DBEdit2Exit));
    // rules_ is read when the edit is left, not when it is connected, so it must be set by then.
    const auto apply = [this](void (ItemTaxRules::*rule)()) { return [this, rule] { (rules_.get()->*rule)(); }; };
    connectLookup(ui_->DBEdit3, ui_->b_tributaria, search, oldestSearch(kSituationSearch, 2, false),
                  apply(&ItemTaxRules::DBEdit3Exit));
    // For this edit and the next, the F3 key depends on the button: disabling the button also
    // shuts off the search from the keyboard.
    connectLookup(ui_->edtCSTSimplesNacional, ui_->btnCSTSimplesNacional, search,
                  oldestSearch(kSituationSearch, 2, false, ui::LookupLink::F3::WhenButtonEnabled),
                  apply(&ItemTaxRules::edtCSTSimplesNacionalExit));
    connectLookup(ui_->edt_CST_CONSUMIDOR_FINAL, ui_->btn_CST_CONSUMIDOR_FINAL, search,
                  oldestSearch(kSituationSearch, 2, false, ui::LookupLink::F3::WhenButtonEnabled),
                  apply(&ItemTaxRules::edt_CST_CONSUMIDOR_FINALExit));
    // Lists the rates per litre in force today. A missing start or end counts as today, so a row
    // from 1 May without an end is valid on 10 May; trunc drops the time, so the first and last
    // days count whole. Grouping shows a rate shared by several rows once. No description belongs
    // to this edit, so its exit handler is empty.
    connectLookup(ui_->DBEdit5, ui_->SpB_TributacaoMonofasica, search,
                  {.sql = [] {
                       return QStringLiteral("select c.adrem_icms \"Valor ad rem ICMS por litro\"\n"
                                             "from zavro_fis.combustiveis_trib_monofasic c\n"
                                             "where trunc(sysdate) between trunc(nvl(c.inicio_vigencia, sysdate)) and "
                                             "trunc(nvl(c.fim_vigencia, sysdate))\n"
                                             "and c.unidade_tributavel = 'L' \n"
                                             "group by c.adrem_icms ");
                   },
                   .dialog = LookupSearch::Dialog::Global,
                   .focusesEdit = false},
                  {});
    // Makes an exit handler that looks up the code held in codeField and puts its description in
    // the field named by into. The inner lambda keeps the pointers, not copies of the text, so the
    // arguments must be string literals or otherwise outlive the connection.
    const auto describe = [this](const char* table, const char* column, const char* key, const char* into,
                                 const char* codeField) {
        return [this, table, column, key, into, codeField] {
            setField(into, session::BuscaCampo(*database_, QLatin1String(table), QLatin1String(column), QLatin1String(key),
                                               QString(), item().fieldByName(QLatin1String(codeField)).value()));
        };
    };
    connectLookup(ui_->DBEdit12, ui_->B_EmpresaLocal, search,
                  oldestSearch(" select /*PRG #4434*/ codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" "
                               "from zavro_fis.empresa where codigo_empresa in (select * from zavro.empresas_permitidas)",
                               1, true),
                  describe("Zavro_fis.empresa", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "NOME_EMPRESA", "EMPRESA_LOCAL_RETENCAO"));
    // The species is identified here by CODIGO_ESPECIE, while the Fundersul page stores
    // SEQUENCIAL_ESPECIE_TITULO, so a value from one edit does not fit the other.
    connectLookup(ui_->DBEdit13, ui_->B_Especie, search,
                  oldestSearch(" select /*PRG #4434*/ CODIGO_ESPECIE \"Código Espécie\", DESCRICAO \"Descrição\" from "
                               "ZAVRO_FIN.ESPECIE_TITULO ES",
                               1, true),
                  describe(" ZAVRO_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", "NOME_ESPECIE", "CODIGO_ESPECIE"));
    connectLookup(ui_->DBEdit14, ui_->B_Fornecedor, search,
                  containingSearch(fixedSql("Select  CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Nome do Fornecedor\" "
                                            "from Zavro_mat.fornecedor "),
                                   1),
                  describe(" ZAVRO_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR", "NOME_FORNECEDOR",
                           "FORNECEDOR_RETENCAO"));
    connectPresumedCreditLookups(search);
    connectFundersulLookups(search);
}

// Both statements are built when a search asks for them because they depend on the moment: the
// first on the session company, the second on the account in the item.
void TF_Grupo_Icms_Item::connectPresumedCreditLookups(const framework::SearchDialogs& search) {
    using framework::connectLookup;
    connectLookup(ui_->DBEdit15, ui_->B_ContaContabil, search,
                  containingSearch(
                      [this] {
                          // possui_filhos = 0 limits the list to accounts without children. The
                          // company test takes accounts of the session company or of a company
                          // linked to it through filial.
                          const QString company = QString::number(session::EmpresaSessao(*database_));
                          return QStringLiteral("SELECT /*PRG# */ cc.Descricao \"Descrição\", cc.conta \"Conta\" FROM "
                                                "zavro_fis.conta_contabil cc WHERE cc.ativa = 1 AND cc.visivel_financeiro = 1 "
                                                "AND ((cc.codigo_empresa = ") +
                                 company +
                                 QStringLiteral(") OR (codigo_empresa IN (SELECT e.codigo_empresa FROM zavro_fis.filial e "
                                                "WHERE e.codigo_empresa_filial = ") +
                                 company +
                                 QStringLiteral(" ))) AND zavro_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0");
                      },
                      2),
                  [this] { rules_->DBEdit15Exit(); });
    // The account's own cost objects when it has several, else every active one.
    connectLookup(ui_->DBEdit16, ui_->B_Objeto_Custo, search,
                  containingSearch(
                      [this] {
                          // When plano_contas_unificado is 1, the item's CONTA goes through the
                          // rules first, because the choice below reads Q_ContaContabil. Otherwise
                          // that query is not consulted, whatever rows it may still hold.
                          const bool unified = detail_.plano_contas_unificado == 1;
                          if (unified)
                              rules_->verifica_conta_contabil(item().fieldByName(QStringLiteral("CONTA")).asFloat());
                          db::Query& account = rules_->Q_ContaContabil;
                          // With possui_objeto_custo at 3 the list is cut to the cost objects tied
                          // to this account; at 1 or 0 the general list is used. isActive is
                          // tested before isEmpty and the field, so a closed query is not read.
                          if (unified && account.isActive() && !account.isEmpty() &&
                              account.fieldByName(QStringLiteral("possui_objeto_custo")).asFloat() > 1)
                              return QStringLiteral("SELECT /*PRG# 4434*/ T.Descricao \"Descrição\", T.Codigo_Objeto_Custo "
                                                    "\"Código\" FROM ZAVRO_GER.OBJETO_CUSTO T WHERE T.ATIVO = 1 AND exists "
                                                    "(select 1 from zavro_fis.conta_contabil_objeto_custo co where "
                                                    "co.codigo_objeto_custo = t.codigo_objeto_custo and "
                                                    "co.codigo_conta_contabil = ") +
                                     account.fieldByName(QStringLiteral("codigo_conta_contabil")).asString() +
                                     QStringLiteral(" ) ORDER BY \"Código\" ");
                          // Reached without the unified plan, without an account row, or when the
                          // account has at most one cost object.
                          return QStringLiteral("SELECT          Descricao \"Descrição\", Codigo_Objeto_Custo \"Código\" \n"
                                                "  FROM ZAVRO_GER.OBJETO_CUSTO                              \n"
                                                " WHERE Ativo = 1                                           ");
                      },
                      2),
                  [this] { rules_->DBEdit16Exit(); });
}

// A code that names no region gives a null value, which goes to DESCRICAO_DESTINO in place of the
// previous name. DESTINO is trimmed because the key it is compared with is trimmed too.
void TF_Grupo_Icms_Item::DBEdit4Exit() {
    setField("DESCRICAO_DESTINO",
             session::BuscaCampo(*database_, QStringLiteral("Zavro_fis.Regiao_UF"), QStringLiteral("descricao"),
                                 QStringLiteral("UPPER(TRIM(codigo_regiao_uf))"), QString(),
                                 item().fieldByName(QStringLiteral("DESTINO")).asString().trimmed()));
    // Runs whether or not the region was found, so the rules also react to a destination that was
    // emptied or mistyped.
    rules_->usaDifal();
}

void TF_Grupo_Icms_Item::DBEdit1Exit() {
    setField("DESCRICAO_CATEGORIA",
             session::BuscaCampo(*database_, QStringLiteral("Zavro_ven.Categoria_Pedido"), QStringLiteral("descricao"),
                                 QStringLiteral("sequencial_categoria_pedido"), QStringLiteral("ativa = 1"),
                                 item().fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).value()));
}

void TF_Grupo_Icms_Item::DBEdit2Exit() {
    // An emptied edit needs no database call: the name is cleared and the page hidden at once.
    // Without this branch the outcome would rest on a lookup of an empty code.
    if (ui_->DBEdit2->text().isEmpty()) {
        setField("NOME", db::Value());
        ui::setPageVisible(ui_->PageControl1, ui_->tabDief, false);
        return;
    }
    // The name also tells whether the nature exists: when it is null, the && below skips usaDief
    // and the page is hidden.
    const db::Value name =
        session::BuscaCampo(*database_, QStringLiteral("Zavro_mat.Natureza_operacao"), QStringLiteral("nome"),
                            QStringLiteral("codigo_natureza_operacao"), QString(),
                            item().fieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).value());
    setField("NOME", name);
    // An unknown nature is no DIEF nature: the previous nature's page does not stay.
    ui::setPageVisible(ui_->PageControl1, ui_->tabDief,
                       !name.isNull() && usaDief(item().fieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).asFloat()));
}

}  // namespace zavro::icms_groups
