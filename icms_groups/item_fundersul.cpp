// The item form's Fundersul page: the contribution's rate and, when a payable
// title is generated, the company, species, supplier, account and cost object.
#include "item_form.h"

#include "item_searches.h"
#include "ui_item_form.h"

#include <session/helpers.h>

#include <db/database_error.h>
#include <db/display_format.h>
#include <ui/control_colours.h>
#include <ui/dialogs.h>
#include <ui/error_reporting.h>

namespace zavro::icms_groups {

namespace {

// What sets one code of the page apart from the others, so that describeFundersul can serve all
// five. description may be an SQL expression as well as a column name.
struct FundersulLookup {
    const char* column;
    const char* table;
    const char* description;
    const char* key;
    const char* notFound;
    ui::DialogKind box;
};

// The species search builds the same text, so label and list agree: code DM with description
// Duplicata reads "DM - Duplicata". The edit itself holds SEQUENCIAL_ESPECIE_TITULO, not this
// code.
const char* const kSpeciesDescription = "(CODIGO_ESPECIE||' - '||DESCRICAO)";

// In the page's order: company, species, supplier, account, cost object.
const FundersulLookup kLookups[] = {
    {"EMPRESA_LOCAL_FUNDERSUL", "ZAVRO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA",
     "Empresa não encontrada. Verifique!", ui::DialogKind::Error},
    {"ESPECIE_FUNDERSUL", "ZAVRO_FIN.ESPECIE_TITULO", kSpeciesDescription, "SEQUENCIAL_ESPECIE_TITULO",
     "Espécie não encontrada, por favor, verifique!", ui::DialogKind::Warning},
    {"FORNECEDOR_FUNDERSUL", "ZAVRO_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR",
     "Fornecedor não encontrado. por favor, verifique!", ui::DialogKind::Warning},
    {"CONTA_CONTABIL_FUNDERSUL", "ZAVRO_FIS.CONTA_CONTABIL", "Descricao", "CONTA",
     "Conta Contábil não encontrada, por favor, verifique", ui::DialogKind::Warning},
    {"OBJETO_CUSTO_FUNDERSUL", "ZAVRO_GER.OBJETO_CUSTO", "Descricao", "CODIGO_OBJETO_CUSTO",
     "Objeto Custo não encontrado, por favor, verifique!", ui::DialogKind::Warning},
};

}  // namespace

// The position links this array to fundersulLabels, kLookups and the indexes passed to exit, and
// fundersulCondition tests 3 and 4 by number. Moving an entry in one means moving it in the
// others.
std::array<ui::DBEdit*, 5> TF_Grupo_Icms_Item::fundersulEdits() const {
    return {ui_->DBE_EmpresaLocal, ui_->DBE_Especie, ui_->DBE_Fornecedor, ui_->DBE_ContaContabil, ui_->DBE_ObjetoCusto};
}

std::array<QLabel*, 5> TF_Grupo_Icms_Item::fundersulLabels() const {
    return {ui_->LBL_DescEmpresa, ui_->LBL_DescEspecie, ui_->LBL_DescFornecedor, ui_->LBL_DescContaContabil,
            ui_->LBL_DescObjetoCusto};
}

// In these searches the number after the statement is the position of the column holding the
// edit's code: 2 for CODIGO_EMPRESA, which comes second, 1 for SEQUENCIAL_ESPECIE_TITULO, which
// comes first. Reordering a SELECT means changing its number too.
void TF_Grupo_Icms_Item::connectFundersulLookups(const framework::SearchDialogs& search) {
    using framework::connectLookup;
    using framework::fixedSql;
    const auto exit = [this](std::size_t lookup) { return [this, lookup] { describeFundersul(lookup, true); }; };
    connectLookup(ui_->DBE_EmpresaLocal, ui_->B_EmpresaLocalFundersul, search,
                  containingSearch(fixedSql("SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_EMPRESA \"Código\" FROM ZAVRO_FIS.EMPRESA "), 2),
                  exit(0));
    connectLookup(ui_->DBE_Especie, ui_->B_EspecieFundersul, search,
                  containingSearch(fixedSql("SELECT SEQUENCIAL_ESPECIE_TITULO \"Cód\", (CODIGO_ESPECIE||' - '||DESCRICAO) "
                                   "\"Descrição\", CODIGO_ESPECIE \"Código\" FROM ZAVRO_FIN.ESPECIE_TITULO"),
                          1),
                  exit(1));
    connectLookup(ui_->DBE_Fornecedor, ui_->B_FornecedorFundersul, search,
                  containingSearch(fixedSql("SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Nome do Fornecedor\" FROM "
                                   "ZAVRO_MAT.FORNECEDOR "),
                          1),
                  exit(2));
    connectLookup(ui_->DBE_ContaContabil, ui_->B_ContaContabilFundersul, search,
                  containingSearch(
                      [this] {
                          // The statement is built when the search asks for it, so it uses the
                          // session company of that moment. Its conditions repeat those of
                          // fundersulCondition for index 3; if the two differed, an account picked
                          // from the list could be refused when the edit is left.
                          const QString company = QString::number(session::EmpresaSessao(*database_));
                          return QStringLiteral(" SELECT CC.DESCRICAO \"Descrição\", CC.CONTA \"Conta\" FROM "
                                                "ZAVRO_FIS.CONTA_CONTABIL CC WHERE CC.ATIVA = 1 AND CC.VISIVEL_FINANCEIRO = 1 "
                                                "AND ((CC.CODIGO_EMPRESA = ") +
                                 company +
                                 QStringLiteral(") OR (CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM ZAVRO_FIS.FILIAL E "
                                                "WHERE E.CODIGO_EMPRESA_FILIAL = ") +
                                 company +
                                 QStringLiteral(" ))) AND ZAVRO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0");
                      },
                      2),
                  exit(3));
    connectLookup(ui_->DBE_ObjetoCusto, ui_->B_ObjetoCustoFundersul, search,
                  containingSearch(fixedSql("SELECT Descricao \"Descrição\", Codigo_Objeto_Custo \"Código\" FROM ZAVRO_GER.OBJETO_CUSTO "
                                   "WHERE Ativo = 1 "),
                          2),
                  exit(4));
    // A label empties as soon as its code is emptied.
    const auto edits = fundersulEdits();
    const auto labels = fundersulLabels();
    // textEdited follows the user's typing, not text set by code, so loading a record does not
    // clear a label through here.
    for (std::size_t i = 0; i < std::size(edits); ++i)
        connect(edits[i], &QLineEdit::textEdited, labels[i], [label = labels[i]](const QString& text) {
            if (text.trimmed().isEmpty())
                label->clear();
        });
    auto* rate = new ui::LookupLink(ui_->DBE_Aliquota, nullptr);
    rate->onExit = [this] { DBE_AliquotaExit(); };
    // clicked comes from the user's action and not from setChecked, so loading an item does not
    // run the handler. TBS_FundersulShow sets the colours for that case.
    connect(ui_->DBCHK_GeraTituloPagar, &QCheckBox::clicked, this,
            [this] { ui::runAction([this] { DBCHK_GeraTituloPagarClick(); }); });
}

// What a typed code must also meet, as its search offers it: an account of
// the session company (or a branch) that is active, visible to finance and has
// no children; an active cost object.
QString TF_Grupo_Icms_Item::fundersulCondition(std::size_t index) const {
    if (index == 4)
        return QStringLiteral("ATIVO = 1");
    if (index != 3)
        return {};
    // Both %1 take the same number: for company 7 the condition accepts accounts of company 7 and
    // those of a company that has 7 as CODIGO_EMPRESA_FILIAL.
    const QString company = QString::number(session::EmpresaSessao(*database_));
    return QStringLiteral("ATIVA = 1 AND VISIVEL_FINANCEIRO = 1 AND ((CODIGO_EMPRESA = %1) OR (CODIGO_EMPRESA IN "
                          "(SELECT E.CODIGO_EMPRESA FROM ZAVRO_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = %1))) AND "
                          "ZAVRO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) = 0")
        .arg(company);
}

// Finds the description of one code and shows it in its label. A code without a description
// empties the label; with telling set, the message follows and the method throws, otherwise it
// just returns. index must be below 5, as it is not checked here.
void TF_Grupo_Icms_Item::describeFundersul(std::size_t index, bool telling) {
    const FundersulLookup& lookup = kLookups[index];
    const auto edits = fundersulEdits();
    const auto labels = fundersulLabels();
    ui::DBEdit* edit = edits[index];
    QLabel* label = labels[index];
    const QString text = edit->text().trimmed();
    if (!edit->text().isEmpty()) {
        // The code comes from the item's field, not the edit's text, so the typed value must have
        // reached the field before this runs. An edit holding blanks alone also gets here; it
        // raises no message, and the last step clears its label.
        const db::Value code = item().fieldByName(QLatin1String(lookup.column)).value();
        const db::Value description =
            session::BuscaCampo(*database_, QLatin1String(lookup.table), QLatin1String(lookup.description),
                                QLatin1String(lookup.key), fundersulCondition(index), code);
        if (!description.isNull()) {
            label->setText(description.toString());
        } else if (!text.isEmpty()) {
            const bool company = index == 0;
            // A stale description never stays beside a code that names nothing.
            label->clear();
            if (!telling)
                return;
            ui::Dialogs::messageDialog(QString::fromUtf8(lookup.notFound), lookup.box, {ui::DialogButton::Ok});
            // For the company the focus is left where it is; the other four edits take it back.
            if (!company)
                edit->setFocus();
            // The user has been told by now; the throw keeps the caller from going on with a code
            // that names nothing.
            throw db::SilentAbort();
        }
    }
    if (text.isEmpty())
        label->clear();
}

void TF_Grupo_Icms_Item::DBE_EmpresaLocalExit() { describeFundersul(0, true); }
void TF_Grupo_Icms_Item::DBE_EspecieExit() { describeFundersul(1, true); }
void TF_Grupo_Icms_Item::DBE_FornecedorExit() { describeFundersul(2, true); }
void TF_Grupo_Icms_Item::DBE_ContaContabilExit() { describeFundersul(3, true); }
void TF_Grupo_Icms_Item::DBE_ObjetoCustoExit() { describeFundersul(4, true); }

// With telling off, an unknown code does not throw, so it cannot keep the later descriptions from
// being filled.
void TF_Grupo_Icms_Item::ForcaOnExit() {
    // At show only the descriptions are filled: a stale code is told when the user leaves its edit.
    for (std::size_t lookup = 0; lookup < std::size(kLookups); ++lookup)
        describeFundersul(lookup, false);
}

// Text that gives no number is passed over here and 0 is accepted; a rate of -1 shows the message,
// returns the focus and stops the caller.
void TF_Grupo_Icms_Item::DBE_AliquotaExit() {
    const std::optional<double> rate = db::parseNumber(ui_->DBE_Aliquota->text());
    if (!rate || *rate >= 0)
        return;
    ui::Dialogs::messageDialog(QStringLiteral("A Porcentagem da Aliquota não pode ser negativa. Verifique!"),
                               ui::DialogKind::Error, {ui::DialogButton::Ok});
    ui_->DBE_Aliquota->setFocus();
    throw db::SilentAbort();
}

// Qt changes the box's state before it emits clicked, so isChecked gives the new state.
void TF_Grupo_Icms_Item::DBCHK_GeraTituloPagarClick() {
    if (ui_->DBCHK_GeraTituloPagar->isChecked())
        rules_->HabilitaFundersul(true, Shade::Window, false);
    else
        rules_->HabilitaFundersul(false, Shade::Menu, true);
}

// Showing the page involves no click on the box, so the menu colour of the edits under an unticked
// box is set here.
void TF_Grupo_Icms_Item::TBS_FundersulShow() {
    ForcaOnExit();
    if (!ui_->DBCHK_GeraTituloPagar->isChecked())
        for (ui::DBEdit* edit : fundersulEdits())
            ui::setBackgroundColour(edit, ui::menuColour());
}

}  // namespace zavro::icms_groups
