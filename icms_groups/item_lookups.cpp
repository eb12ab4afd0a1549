// The item form's lookups: each edit with its search button, the dialog and
// statement it searches with, and the exit handler that fills its description.
#include "item_form.h"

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

constexpr auto kWhileEnabled = ui::LookupLink::F3::WhenEditEnabled;

const char* const kSituationSearch =
    "Select descricao \"Descrição\", codigo_situacao_tributaria \"Situação Tributária\" from zavro_fis.situacao_tributaria";

}  // namespace

void TF_Grupo_Icms_Item::connectLookups(const framework::SearchDialogs& search) {
    using framework::connectLookup;
    const auto run = [this](void (TF_Grupo_Icms_Item::*handler)()) { return [this, handler] { (this->*handler)(); }; };
    connectLookup(ui_->DBEdit4, ui_->b_destino, search,
                  oldestSearch("Select descricao \"Descrição\", UPPER(TRIM(codigo_regiao_uf)) \"Região UF\" from zavro_fis.regiao_uf",
                         2, true),
                  run(&TF_Grupo_Icms_Item::DBEdit4Exit));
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
    connectLookup(ui_->DBEdit3, ui_->b_tributaria, search, oldestSearch(kSituationSearch, 2, false),
                  run(&TF_Grupo_Icms_Item::DBEdit3Exit));
    for (auto [edit, button] : {std::pair{ui_->edtCSTSimplesNacional, ui_->btnCSTSimplesNacional},
                                std::pair{ui_->edt_CST_CONSUMIDOR_FINAL, ui_->btn_CST_CONSUMIDOR_FINAL}}) {
        connectLookup(edit, button, search,
                      oldestSearch(kSituationSearch, 2, false, ui::LookupLink::F3::WhenButtonEnabled), {});
    }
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
                               1, true, kWhileEnabled),
                  describe("Zavro_fis.empresa", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "NOME_EMPRESA", "EMPRESA_LOCAL_RETENCAO"));
    connectLookup(ui_->DBEdit13, ui_->B_Especie, search,
                  oldestSearch(" select /*PRG #4434*/ CODIGO_ESPECIE \"Código Espécie\", DESCRICAO \"Descrição\" from "
                               "ZAVRO_FIN.ESPECIE_TITULO ES",
                               1, true, kWhileEnabled),
                  describe(" ZAVRO_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", "NOME_ESPECIE", "CODIGO_ESPECIE"));
    connectLookup(ui_->DBEdit14, ui_->B_Fornecedor, search,
                  containingSearch(fixedSql("Select  CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Nome do Fornecedor\" "
                                            "from Zavro_mat.fornecedor "),
                                   1, kWhileEnabled),
                  describe(" ZAVRO_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR", "NOME_FORNECEDOR",
                           "FORNECEDOR_RETENCAO"));
    connectFundersulLookups(search);
}

void TF_Grupo_Icms_Item::DBEdit4Exit() {
    setField("DESCRICAO_DESTINO",
             session::BuscaCampo(*database_, QStringLiteral("Zavro_fis.Regiao_UF"), QStringLiteral("descricao"),
                                 QStringLiteral("UPPER(TRIM(codigo_regiao_uf))"), QString(),
                                 item().fieldByName(QStringLiteral("DESTINO")).asString().trimmed()));
    usaDifal();
}

void TF_Grupo_Icms_Item::DBEdit1Exit() {
    setField("DESCRICAO_CATEGORIA",
             session::BuscaCampo(*database_, QStringLiteral("Zavro_ven.Categoria_Pedido"), QStringLiteral("descricao"),
                                 QStringLiteral("sequencial_categoria_pedido"), QStringLiteral("ativa = 1"),
                                 item().fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).value()));
}

void TF_Grupo_Icms_Item::DBEdit2Exit() {
    if (ui_->DBEdit2->text().isEmpty()) {
        setField("NOME", db::Value());
        return;
    }
    const db::Value name =
        session::BuscaCampo(*database_, QStringLiteral("Zavro_mat.Natureza_operacao"), QStringLiteral("nome"),
                            QStringLiteral("codigo_natureza_operacao"), QString(),
                            item().fieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).value());
    setField("NOME", name);
    if (!name.isNull())
        ui::setPageVisible(ui_->PageControl1, ui_->tabDief,
                           usaDief(item().fieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).asFloat()));
}

}  // namespace zavro::icms_groups
