/*
 * Applies the rules of one tax benefit to its row and, when a controls object is given, to the
 * form. showSteps comes first, because it reads the chart setting on which the account and cost
 * object rules branch. The code lookups share one path: an empty code clears what it described, an
 * unknown one clears and is refused, a known one fills its names. Refused input goes through
 * refuseThenFocus, and the lines after such a call count on it not returning.
 */
#include "benefit_rules.h"

#include "benefit_code_reads.h"
#include "item_benefits.h"
#include "retention.h"

#include <session/helpers.h>

#include <db/connection.h>
#include <db/sql_lexer.h>
#include <ui/dialogs.h>

namespace zavro::icms_groups {

namespace {

// The height for "ID", which hides four blocks; the height below is for any other code and equals
// the form's starting one.
constexpr int kIdHeight = 400;
constexpr int kFullHeight = 638;

// The calculation formula of a benefit in a state; empty when there is none.
QString FormulaBeneficio(db::Connection& database, const QString& beneficio, const QString& uf) {
    // The formula is worked out by the database package from the benefit and the state; here it is
    // only fetched and trimmed.
    const auto formula = db::openQuery(
        database,
        {QStringLiteral(
             "select zavro_ven.pkg_grupo_icms_beneficiofiscal.formula_beneficio(:beneficio_fiscal,:uf )formula "),
         QStringLiteral("  from zavro.dual ")},
        {{QStringLiteral("beneficio_fiscal"), beneficio}, {QStringLiteral("uf"), uf}});
    return formula->isEmpty() ? QString() : formula->field(0).asString().trimmed();
}

}  // namespace

// A code edit's lookup: the statement that reads the code back, the names it
// fills from the row found, and what an unknown code clears.
struct BenefitRules::CodeLookup {
    // The benefit column that holds the typed code; an empty text in it means there is nothing to
    // look up.
    const char* column;
    // The edit that gets the focus back when the code is refused.
    const char* control;
    QStringList lines;
    const char* parameter;
    // True where the code is compared as text, as for the species; otherwise the column's value is
    // passed with its own type.
    bool asText;
    const char* notFound;
    std::vector<std::pair<const char*, const char*>> found;  // column := result column
    // Two lists, because the cases differ for the history: an emptied code clears its own column
    // too, while an unknown one stays for the user to correct.
    std::vector<const char*> clearedWhenEmpty;
    std::vector<const char*> clearedWhenUnknown;
};

// Both queries are kept by reference and must outlive the rules, and the benefit query must have a
// connection. The controls may be null.
BenefitRules::BenefitRules(db::Query& benefit, db::Query& item, ItemControls* controls)
    : benefit_(benefit), item_(item), database_(*benefit.connection()), controls_(controls) {}

// The code lookups ask this before they write, so tabbing through a row that is only being viewed
// changes nothing.
bool BenefitRules::editable() const {
    return benefit_.isEditing();
}

// For rules that have to write whatever the row's state: it starts an edit only if none is under
// way.
void BenefitRules::editRow() {
    if (!editable())
        benefit_.edit();
}

// Puts an empty value in each column, unlike the rates, which other rules reset to 0.
void BenefitRules::clear(const std::vector<const char*>& columns) {
    for (const char* column : columns) setField(column, db::Value());
}

// Without a controls object this does nothing, so the rules on the row's values need no check of
// their own.
void BenefitRules::enable(const char* control, bool on, Shade shade) {
    if (controls_)
        controls_->setEnabled(control, on, shade);
}

// Brings the form in line with the row and returns the height for it. The order counts: the
// title's controls are set first, and the account's say over the cost object comes later so that
// it is not overwritten. The argument decides only whether the account is checked here; the
// setting read below steers the later exits.
int BenefitRules::showSteps(int unifiedChart) {
    V_PossuiObjetoCusto = 0;
    V_PlanoContasUnificado = session::ValorConfiguracaoInteiro(database_, QStringLiteral("plano_contas_unificado"));
    HabilitaRetencao(number("GERAR_TITULO_PAGAR_RETENCAO") == 1);
    // A stored benefit keeps its code and company.
    const bool stored = benefit_.state() == db::Query::State::Edit;
    // A new benefit can choose its code and company; for a stored one the list, the edit and its
    // search are all locked.
    for (const char* control : {"DBLookupComboBox1", "Edit_CodigoEmpresa", "SpB_Empresa"}) enable(control, !stored);
    // The account is checked in showing mode, so opening a stored benefit sets controls but writes
    // nothing to the row.
    if (stored && unifiedChart == 1 && number("CONTA_CONTABIL_RETENCAO") > 0)
        VerificaContaObjetoCusto(number("CONTA"), true);
    const int height = AjustaPaineis(field("BENEFICIO_FISCAL").asString());
    if (controls_)
        controls_->setShade("Edit_ReducaoBeneficioFiscal",
                            controls_->isEnabled("Edit_ReducaoBeneficioFiscal") ? Shade::Window : Shade::ButtonFace);
    return height;
}

// Only the exact text "ID" selects the resolution panel and 400; any other code, an empty one
// included, gives the four company and retention blocks and 638. Values are left alone, and the
// flag and the height are set even without controls.
int BenefitRules::AjustaPaineis(const QString& code) {
    idPanels_ = code == QLatin1String("ID");
    if (controls_) {
        controls_->setShown("Pnl_PossuiResolucao", idPanels_);
        for (const char* panel : {"Pnl_GeraTitulo", "Pnl_Descreto", "Pnl_Aliquota", "Pnl_Empresa"})
            controls_->setShown(panel, !idPanels_);
        controls_->setShown("Pnl_ApuracaoEFD", true);
    }
    return idPanels_ ? kIdHeight : kFullHeight;
}

// The description is stored beside the code because the list itself writes only the code. The row
// must be in editing before that.
int BenefitRules::benefitChosen(const QString& shownText) {
    editRow();
    setField("DESCRICAO_BENEFICIO_FISCAL", shownText);
    // What the user typed in the panels that hide stays: choosing the code back shows it again.
    return AjustaPaineis(field("BENEFICIO_FISCAL").asString());
}

void BenefitRules::Edit_CodigoEmpresaExit(const QString& shownBenefit) {
    if (!editable())
        return;
    // The name, the state and the formula all follow from the company, so they go together when
    // its code is emptied.
    if (text("CODIGO_EMPRESA").isEmpty()) {
        clear({"RAZAO_SOCIAL", "UF", "FORMULA"});
        return;
    }
    const auto company = db::openQuery(
        database_,
        {QStringLiteral("select codigo_empresa "), QStringLiteral("   ,   razao_social "), QStringLiteral("   ,   uf "),
         QStringLiteral("  from zavro_fis.empresa "), QStringLiteral(" where codigo_empresa = :codigo_empresa ")},
        {{QStringLiteral("codigo_empresa"), field("CODIGO_EMPRESA").value()}});
    if (company->isEmpty()) {
        // Clearing before the refusal keeps the previous company's name and formula from standing
        // beside a code that was not found.
        clear({"RAZAO_SOCIAL", "UF", "FORMULA"});
        refuseThenFocus(QStringLiteral("Empresa não cadastrada."), ui::DialogKind::Warning, controls_,
                        "Edit_CodigoEmpresa");
    }
    setField("RAZAO_SOCIAL", company->fieldByName(QStringLiteral("razao_social")).value());
    setField("UF", company->fieldByName(QStringLiteral("uf")).value());
    // The formula depends on the state, so this has to follow the line that stores UF; placed
    // earlier it would use the previous company's state.
    setField("FORMULA", FormulaBeneficio(database_, field("BENEFICIO_FISCAL").asString(), field("UF").asString()));
    // The save refuses the duplicate; here it is only told.
    if (Fn_VerificaBeneficioFiscal(database_, field("BENEFICIO_FISCAL").asString(), field("UF").asString(),
                                   field("CODIGO_EMPRESA").value(), field("ID_GRUPO_ICMS_BENEFICIO_FISCAL").value(),
                                   field("SEQUENCIAL_ITEM_GRUPO_ICMS").value()))
        ui::Dialogs::messageDialog(
            duplicateBenefitMessage(item_.fieldByName(QStringLiteral("NOME")).asString(), shownBenefit,
                                    field("RAZAO_SOCIAL").asString(), field("UF").asString()),
            ui::DialogKind::Warning, {ui::DialogButton::Ok});
}

// The common path of the code edits. The species shows it: an empty code clears its name and key;
// a known one fills NOME_ESPECIE from descricao and ESPECIE_RETENCAO from
// sequencial_especie_titulo.
void BenefitRules::describeCode(const CodeLookup& lookup) {
    if (!editable())
        return;
    if (text(lookup.column).isEmpty()) {
        clear(lookup.clearedWhenEmpty);
        return;
    }
    const db::Value code = lookup.asText ? db::Value(text(lookup.column)) : field(lookup.column).value();
    const auto row = db::openQuery(database_, lookup.lines, {{QLatin1String(lookup.parameter), code}});
    if (row->isEmpty()) {
        // What the last valid code described is cleared first, so a refused code is not left with
        // another one's name.
        clear(lookup.clearedWhenUnknown);
        refuseThenFocus(QString::fromUtf8(lookup.notFound), ui::DialogKind::Warning, controls_, lookup.control);
    }
    for (const auto& [column, result] : lookup.found) setField(column, row->fieldByName(QLatin1String(result)).value());
}

void BenefitRules::DBEdit12Exit() {
    describeCode({.column = "EMPRESA_LOCAL_RETENCAO",
                  .control = "DBEdit12",
                  .lines = companyByCode(),
                  .parameter = "codigo_empresa",
                  .asText = false,
                  .notFound = "Empresa Local não cadastrada.",
                  .found = {{"NOME_EMPRESA", "razao_social"}},
                  .clearedWhenEmpty = {"NOME_EMPRESA"},
                  .clearedWhenUnknown = {"NOME_EMPRESA"}});
}

// The user types CODIGO_ESPECIE, but the lookup also fills the key in ESPECIE_RETENCAO. Name and
// key are cleared together, or the old key would stay under a new code.
void BenefitRules::DBEdit13Exit() {
    describeCode({.column = "CODIGO_ESPECIE",
                  .control = "DBEdit13",
                  .lines = speciesByCode(),
                  .parameter = "codigo_especie",
                  .asText = true,
                  .notFound = "Espécie não cadastrada.",
                  .found = {{"NOME_ESPECIE", "descricao"}, {"ESPECIE_RETENCAO", "sequencial_especie_titulo"}},
                  .clearedWhenEmpty = {"NOME_ESPECIE", "ESPECIE_RETENCAO"},
                  .clearedWhenUnknown = {"NOME_ESPECIE", "ESPECIE_RETENCAO"}});
}

void BenefitRules::DBEdit14Exit() {
    describeCode({.column = "FORNECEDOR_RETENCAO",
                  .control = "DBEdit14",
                  .lines = supplierByCode(),
                  .parameter = "codigo_fornecedor",
                  .asText = false,
                  .notFound = "Fornecedor não cadastrado.",
                  .found = {{"NOME_FORNECEDOR", "razao_social"}},
                  .clearedWhenEmpty = {"NOME_FORNECEDOR"},
                  .clearedWhenUnknown = {"NOME_FORNECEDOR"}});
}

// Emptying the history sets its own column to an empty value along with the description; the other
// lookups clear only what they filled.
void BenefitRules::DBEdit2Exit() {
    describeCode({.column = "ID_HISTORICO_ICMS",
                  .control = "DBEdit2",
                  .lines = historyById(),
                  .parameter = "id_historico_icms",
                  .asText = false,
                  .notFound = "Histórico não cadastrado.",
                  .found = {{"HISTORICO_ICMS", "descricao"}},
                  .clearedWhenEmpty = {"ID_HISTORICO_ICMS", "HISTORICO_ICMS"},
                  .clearedWhenUnknown = {"HISTORICO_ICMS"}});
}

// Reads the account for the session's company. An empty result therefore means that this company
// does not have it, even if the number exists for another.
std::unique_ptr<db::Query> BenefitRules::readAccount(double conta) const {
    return db::openQuery(
        database_, {retentionAccountStatement()},
        {{QStringLiteral("conta"), conta}, {QStringLiteral("codigo_empresa"), session::EmpresaSessao(database_)}});
}

// Leaving the account settles three things in turn: whether the session's company has it, which
// key is stored for it, and whether finance accepts it. The cost object is settled as well, but
// only under the unified chart.
void BenefitRules::DBEdit15Exit() {
    if (text("CONTA").isEmpty()) {
        // No account, no stored key.
        if (editable())
            clear({"CONTA_CONTABIL_RETENCAO", "NOME_CONTA_CONTABIL"});
        return;
    }
    // An account the session company cannot see would be saved as no account: it is refused, under either chart.
    const auto account = readAccount(number("CONTA"));
    if (account->isEmpty()) {
        if (V_PlanoContasUnificado == 1)
            VerificaContaObjetoCusto(number("CONTA"));  // no account, no cost object
        editRow();
        // Needed under either chart: the check above runs only for the unified one, and it clears
        // the key but not the account's name.
        clear({"CONTA_CONTABIL_RETENCAO", "NOME_CONTA_CONTABIL"});
        refuseThenFocus(QStringLiteral("Conta Desativada!!"), ui::DialogKind::Warning, controls_, "DBEdit15");
    }
    // Under the unified chart this call stores the key itself and also fills, clears or opens the
    // cost object. The other branch stores just the key.
    if (V_PlanoContasUnificado == 1) {
        VerificaContaObjetoCusto(number("CONTA"));
    } else {
        // The account is stored by its key whatever the chart.
        editRow();
        setField("CONTA_CONTABIL_RETENCAO", account->fieldByName(QStringLiteral("codigo_conta_contabil")).value());
    }
    setField("NOME_CONTA_CONTABIL",
             session::BuscaCampo(database_, QStringLiteral("ZAVRO_FIS.CONTA_CONTABIL"), QStringLiteral("Descricao"),
                                 QStringLiteral("CONTA"), QString(), field("CONTA").value())
                 .toString());
    // An empty text means there is no objection; any other text is the message the user gets.
    const QString refusal = financeAccountRefusal(database_, StatementText::Benefit, text("CONTA"));
    if (refusal.isEmpty())
        return;
    clear({"NOME_CONTA_CONTABIL"});
    refuseThenFocus(refusal, ui::DialogKind::Warning, controls_, "DBEdit15");
}

// Decides what the account allows for the cost object. With a cost centre of 1 and a cost object
// figure of 1, the object is imposed and locked; with 1 and 3 the user chooses; with a cost centre
// of 0 it is emptied and locked. When showing, only the controls change and the row is not
// written.
void BenefitRules::VerificaContaObjetoCusto(double conta, bool showing) {
    if (!showing)
        editRow();
    const auto account = readAccount(conta);
    if (account->isEmpty()) {
        // An account the session company does not have is not stored either
        // (shown, a stored one is kept: only the user's exit clears it).
        if (!showing)
            clear({"OBJETO_CUSTO_RETENCAO", "NOME_OBJ_CUSTO", "CONTA_CONTABIL_RETENCAO"});
        enable("B_Objeto_Custo", false);
        enable("DBEdit16", false, Shade::Menu);
        return;
    }
    // Kept for costObjectSearch, which narrows its list to the account when this is above 1.
    V_PossuiObjetoCusto = account->fieldByName(QStringLiteral("possui_objeto_custo")).asInteger();
    // The key is stored only for a positive account number and only when the user acts, not when
    // the form is shown.
    if (conta > 0 && !showing)
        setField("CONTA_CONTABIL_RETENCAO", account->fieldByName(QStringLiteral("codigo_conta_contabil")).value());
    const double costCentre = account->fieldByName(QStringLiteral("possui_centro_custo")).asFloat();
    if (costCentre == 1 && V_PossuiObjetoCusto == 1) {
        // The account's one cost object is imposed.
        if (!showing) {
            setField("OBJETO_CUSTO_RETENCAO", account->fieldByName(QStringLiteral("codigo_objeto_custo")).value());
            setField("NOME_OBJ_CUSTO", account->fieldByName(QStringLiteral("descricao")).value());
        }
        enable("B_Objeto_Custo", false);
        enable("DBEdit16", false);
        return;
    }
    // Any value but 0 opens the choice here, because the imposed case has already returned.
    const bool withCostCentre = costCentre != 0;
    if (!withCostCentre && !showing)
        clear({"OBJETO_CUSTO_RETENCAO", "NOME_OBJ_CUSTO"});
    enable("B_Objeto_Custo", withCostCentre);
    enable("DBEdit16", withCostCentre, withCostCentre ? Shade::Window : Shade::Menu);
}

void BenefitRules::DBEdit16Exit() {
    if (text("OBJETO_CUSTO_RETENCAO").isEmpty())
        return;
    const auto costObject = db::openQuery(database_, costObjectByCode(),
                                          {{QStringLiteral("codigo_objeto_custo"), text("OBJETO_CUSTO_RETENCAO")}});
    // Both reasons end in one text, so clearing the name and giving back the focus are written
    // once. The empty result is tested first, as Ativo can only be read from a row that exists.
    QString refusal;
    if (costObject->isEmpty())
        refusal = QStringLiteral("Objeto de Custo não cadastrado!");
    else if (costObject->fieldByName(QStringLiteral("Ativo")).asFloat() == 0)
        refusal = QStringLiteral("Objeto de Custo não está Ativo!");
    if (!refusal.isEmpty()) {
        clear({"NOME_OBJ_CUSTO"});
        refuseThenFocus(refusal, ui::DialogKind::Warning, controls_, "DBEdit16");
    }
    setField("NOME_OBJ_CUSTO", costObject->fieldByName(QStringLiteral("Descricao")).value());
}

// Returns the statement for the cost object search. The account is checked again first, so that
// the figure and the key match the number now in CONTA. The key is written with format 'f' and no
// decimals: the default format would turn 12345678 into 1.23457e+07.
QString BenefitRules::costObjectSearch() {
    if (V_PlanoContasUnificado == 1)
        VerificaContaObjetoCusto(number("CONTA"));
    // Without a stored account there is nothing to narrow the search to.
    if (V_PlanoContasUnificado == 1 && V_PossuiObjetoCusto > 1 && !field("CONTA_CONTABIL_RETENCAO").isNull())
        return QStringLiteral(
                   "select descricao \"Descrição\" , codigo_objeto_custo \"Código\" from(select t.descricao , "
                   "t.codigo_objeto_custo from zavro_ger.objeto_custo t where t.ativo = 1 and exists (select "
                   "1 from zavro_fis.conta_contabil_objeto_custo co where co.codigo_objeto_custo = "
                   "t.codigo_objeto_custo and co.codigo_conta_contabil = ") +
               QString::number(number("CONTA_CONTABIL_RETENCAO"), 'f', 0) +
               QStringLiteral(" \n ) \n order by descricao \n ) ");
    // The wide list: every active cost object, for the separate charts, for an account with a
    // figure of 1 or less, or while no account key is stored.
    return QStringLiteral(
        "select descricao \"Descrição\" , codigo_objeto_custo \"Código\" from(select descricao , "
        "codigo_objeto_custo from zavro_ger.objeto_custo where ativo = 1 order by descricao )");
}

QString BenefitRules::substitutionFieldsSearch() const {
    // The search takes a finished statement, so the benefit code is put in as a quoted literal and
    // not as a parameter.
    return QStringLiteral(
               "SELECT TMP.CAMPO \"Campo\" , TMP.SIGNIFICADO \"Significado\" FROM "
               "TABLE(ZAVRO_VEN.PKG_GRUPO_ICMS_BENEFICIOFISCAL.PPL_VARIAVEIS_DADOS_INF_EFD ) TMP WHERE "
               "TMP.BENEFICIO_FISCAL = ") +
           db::quoteStringLiteral(field("BENEFICIO_FISCAL").asString());
}

// The controls follow the box at once, even on a row that is not being edited. Values change only
// when the box is cleared during an edit: the rate becomes 0 and the title's columns are emptied.
void BenefitRules::DBCheckBox1Click(bool checked) {
    HabilitaRetencao(checked);
    if (checked || !editable())
        return;
    setField("ALIQUOTA_RETENCAO", 0);
    for (const char* column : kRetentionTitleColumns) setField(column, db::Value());
}

// The names decide the shading: one that starts with "DBEdit" turns to the window colour when on
// and to the button colour when off, and any other, such as a search button, keeps its own.
void BenefitRules::HabilitaRetencao(bool on) {
    const Shade shade = on ? Shade::Window : Shade::ButtonFace;
    enable("DBEdit17", on, shade);
    for (const char* control : kRetentionTitleControls)
        enable(control, on, QByteArray(control).startsWith("DBEdit") ? shade : Shade::Keep);
}

// Derives the presumed credit from the item's rate and reduction and the retention rate, but only
// where none was given. A credit of 4 stays 4 when the retention changes; one that is empty or 0
// is calculated, provided the item's rate is above zero.
void BenefitRules::DBEdit17Exit() {
    if (editable() && (text("ALIQUOTA_CREDITO_PRESUMIDO").isEmpty() || number("ALIQUOTA_CREDITO_PRESUMIDO") <= 0) &&
        itemNumber("ALIQUOTA") > 0)
        setField("ALIQUOTA_CREDITO_PRESUMIDO",
                 presumedCreditRate(database_, StatementText::Benefit, item_.fieldByName(QStringLiteral("ALIQUOTA")).value(),
                                    item_.fieldByName(QStringLiteral("REDUCAO")).value(),
                                    field("ALIQUOTA_RETENCAO").value()));
    // A high retention can bring the result below zero; a credit of -1.5, for example, is stored
    // as 0.
    if (number("ALIQUOTA_CREDITO_PRESUMIDO") < 0)
        setField("ALIQUOTA_CREDITO_PRESUMIDO", 0);
}

// For an item with rate 18 and reduction 10, ticking the box copies 10 to the reduction, and 18 to
// the rate if that is empty. Clearing the box sets the reduction to 0 and leaves the rate at 18.
void BenefitRules::CkB_PossuiResolucaoClick(bool checked) {
    if (!editable())
        return;
    if (!checked) {
        setField("REDUCAO_BENEFICIO_FISCAL", 0);
        return;
    }
    // A rate already given is kept, while the reduction below is copied from the item at each
    // tick.
    if (text("ALIQUOTA_BENEFICIO_FISCAL").isEmpty())
        setField("ALIQUOTA_BENEFICIO_FISCAL", item_.fieldByName(QStringLiteral("ALIQUOTA")).value());
    setField("REDUCAO_BENEFICIO_FISCAL", item_.fieldByName(QStringLiteral("REDUCAO")).value());
}

}  // namespace zavro::icms_groups
