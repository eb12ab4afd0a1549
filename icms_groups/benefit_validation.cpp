/*
 * Checks the current row of the benefit query just before it is posted, and completes it with
 * looked-up names and keys. Qr_BeneficioFiscalBeforePost reads the benefit code first, because
 * that code decides which other columns must be filled; BenefitChecks reads the row, runs the
 * lookups and raises the refusals. A refusal leaves by exception, so the code after a check may
 * rely on it. The duplicate test is the last check, and only after it are the columns of the
 * hidden panels emptied, so a refused post keeps what was typed there.
 */
#include "benefit_validation.h"

#include "benefit_code_reads.h"
#include "item_benefits.h"
#include "retention.h"

#include <db/connection.h>
#include <db/database_error.h>
#include <db/query.h>
#include <ui/dialogs.h>

#include <memory>

namespace zavro::icms_groups {

namespace {

// Serves one post and owns nothing: the row, the connection and the form belong to the caller. Its
// methods are const yet change the row, since constness does not reach the query behind the
// reference.
class BenefitChecks {
public:
    BenefitChecks(db::Query& benefit, db::Connection& database, ItemControls* form)
        : benefit_(benefit), database_(database), form_(form) {}

    db::Field& field(const char* column) const { return benefit_.fieldByName(QLatin1String(column)); }
    QString text(const char* column) const { return field(column).asString().trimmed(); }
    // text() trims, so a value made only of spaces is blank too.
    bool blank(const char* column) const { return text(column).isEmpty(); }
    double number(const char* column) const { return field(column).asFloat(); }
    bool ticked(const char* column) const { return number(column) == 1; }

    // Never returns, which lets callers use a filled column or a found row on the next line
    // without testing it again.
    [[noreturn]] void refuse(const QString& message, const char* focus,
                             ui::DialogKind kind = ui::DialogKind::Information) const {
        refuseThenFocus(message, kind, form_, focus);
    }
    void requireFilled(const char* column, const char* message, const char* focus) const {
        if (blank(column))
            refuse(QString::fromUtf8(message), focus);
    }
    // An account typed whose key was never found (one the session company
    // cannot see) is no account.
    void requireAccountKey() const {
        // The typed code and the key found for it are separate columns. An empty code passes here;
        // requiring one is left to the caller.
        if (!blank("CONTA") && blank("CONTA_CONTABIL_RETENCAO"))
            refuse(QStringLiteral("Conta Desativada!!"), "DBEdit15", ui::DialogKind::Warning);
    }
    // A rate that must be above 0 and at most 100.
    void requireRate(const char* column, const char* notPositive, const char* aboveHundred, const char* focus) const {
        // Blank is tested together with zero so that both get the same message: 0 is refused, 0.5
        // and 100 pass, and 100.01 gets the second message.
        if (blank(column) || number(column) <= 0)
            refuse(QString::fromUtf8(notPositive), focus);
        if (number(column) > 100)
            refuse(QString::fromUtf8(aboveHundred), focus);
    }
    // The row of a code's table, read with the code's value; empty when there is none.
    std::unique_ptr<db::Query> lookUp(const QStringList& lines, const char* parameter, const db::Value& value) const {
        // The parameter name must match the placeholder in the statement, as it is the only one
        // bound.
        return db::openQuery(database_, lines, {{QLatin1String(parameter), value}});
    }
    // A code that is not found is told in a warning box, its names cleared.
    void requireFound(db::Query& found, const char* message, std::initializer_list<const char*> cleared,
                      const char* focus) const {
        if (!found.isEmpty())
            return;
        // The names are cleared before the refusal because refuse() does not come back; otherwise
        // the row would keep an earlier code's name beside the unknown code.
        for (const char* column : cleared)
            field(column).setValue(db::Value());
        refuse(QString::fromUtf8(message), focus, ui::DialogKind::Warning);
    }

    void retention() const;

private:
    db::Query& benefit_;
    db::Connection& database_;
    ItemControls* form_;
};

// Each mandatory code is required before it is looked up, so no lookup here runs with a blank one.
// The order also decides which message the user sees when several columns are wrong.
void BenefitChecks::retention() const {
    requireRate("ALIQUOTA_RETENCAO", "O valor do campo Alíquota Retenção deve ser maior que zero(0)!",
                "O valor do campo Alíquota Retenção não por ser maior que 100%!", "DBEdit17");
    requireFilled("EMPRESA_LOCAL_RETENCAO", "O campo Empresa Local deve ser informado!", "DBEdit12");
    requireFound(*lookUp(companyByCode(), "codigo_empresa", field("EMPRESA_LOCAL_RETENCAO").value()),
                 "Empresa Local não cadastrada.", {"NOME_EMPRESA"}, "DBEdit12");
    requireFilled("CODIGO_ESPECIE", "O campo Espécie deve ser informado!", "DBEdit13");
    // Kept in a variable, unlike the company and supplier reads, because the species key is copied
    // from it after the check.
    const auto species = lookUp(speciesByCode(), "codigo_especie", text("CODIGO_ESPECIE"));
    requireFound(*species, "Espécie não cadastrada.", {"NOME_ESPECIE", "ESPECIE_RETENCAO"}, "DBEdit13");
    // The species is stored by its key.
    field("ESPECIE_RETENCAO").setValue(species->fieldByName(QStringLiteral("sequencial_especie_titulo")).value());
    requireFilled("FORNECEDOR_RETENCAO", "O campo Fornecedor deve ser informado!", "DBEdit14");
    requireFound(*lookUp(supplierByCode(), "codigo_fornecedor", field("FORNECEDOR_RETENCAO").value()),
                 "Fornecedor não cadastrado.", {"NOME_FORNECEDOR"}, "DBEdit14");
    requireFilled("CONTA", "O campo Conta Contábil deve ser informado!", "DBEdit15");
    // An empty text means the account is accepted; anything else is the message to show.
    const QString refusal = financeAccountRefusal(database_, StatementText::Benefit, text("CONTA"));
    if (!refusal.isEmpty())
        refuse(refusal, "DBEdit15", ui::DialogKind::Warning);
    requireAccountKey();
    // The cost object is optional and a blank one ends the method, so a check on another column
    // belongs above this line.
    if (blank("OBJETO_CUSTO_RETENCAO"))
        return;
    const auto costObject = lookUp(costObjectByCode(), "codigo_objeto_custo", field("OBJETO_CUSTO_RETENCAO").value());
    // Has to precede the Ativo test, which reads a column of the found row.
    if (costObject->isEmpty())
        refuse(QStringLiteral("Objeto de Custo não cadastrado!"), "DBEdit16", ui::DialogKind::Warning);
    if (costObject->fieldByName(QStringLiteral("Ativo")).asFloat() == 0)
        refuse(QStringLiteral("Objeto de Custo não está Ativo!"), "DBEdit16", ui::DialogKind::Warning);
}

// The fields of the panels the posted code hides are not stored: only those of that code.
void clearFieldsHiddenBy(db::Query& benefit, bool idPanels) {
    const auto set = [&benefit](const char* column, const db::Value& value) {
        benefit.fieldByName(QLatin1String(column)).setValueIfDifferent(value);
    };
    // Codes other than "ID" lose only the resolution tick and the two fiscal benefit rates, and
    // keep the company, decree and retention columns.
    if (!idPanels) {
        set("POSSUI_RESOLUCAO_SEFAZ_33", 0);
        for (const char* column : {"ALIQUOTA_BENEFICIO_FISCAL", "REDUCAO_BENEFICIO_FISCAL"}) set(column, {});
        return;
    }
    for (const char* column : {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "UF", "FORMULA", "DECRETO"}) set(column, {});
    // These get 0 instead of an empty value, so that the payable title reads as not ticked.
    for (const char* zero :
         {"ALIQUOTA_CREDITO_PRESUMIDO", "ALIQUOTA_CUSTO_ICMS", "GERAR_TITULO_PAGAR_RETENCAO", "ALIQUOTA_RETENCAO"})
        set(zero, 0);
    for (const char* column : kRetentionTitleColumns) set(column, {});
}

}  // namespace

void Qr_BeneficioFiscalBeforePost(db::Query& benefit, db::Connection& database, int utiliza_credito_presumido,
                                  const QString& itemName, ItemControls* benefitForm) {
    const BenefitChecks checks(benefit, database, benefitForm);
    checks.requireFilled("BENEFICIO_FISCAL", "O campo Benefício Fiscal deve ser informado!", "DBLookupComboBox1");
    // Trimmed once here; the panel choice, the lookup and the duplicate test all use this same
    // text.
    const QString code = checks.text("BENEFICIO_FISCAL");
    const bool idPanels = code == QLatin1String("ID");
    const bool presumedCredit = code == QLatin1String("CP");
    if (presumedCredit) {
        checks.requireFilled("CODIGO_EMPRESA", "O campo Empresa deve ser informado!", "Edit_CodigoEmpresa");
        // The presumed credit rate is required only when there is no retention: with the title
        // unticked and a retention rate of 0 it must be above 0, while a retention rate of 5 lets
        // it stay blank.
        if (checks.number("GERAR_TITULO_PAGAR_RETENCAO") == 0 && checks.number("ALIQUOTA_RETENCAO") == 0)
            checks.requireRate("ALIQUOTA_CREDITO_PRESUMIDO", "O valor do campo Alíquota deve ser maior que 0(zero)!",
                               "O valor do campo Alíquota não por ser maior que 100%!", "DBEdit3");
        checks.requireFilled("DECRETO", "O campo Decreto deve ser informado!", "DBEdit4");
        // A blank cost rate becomes 0 before the range tests, so leaving it empty is accepted and
        // stored as 0.
        if (checks.blank("ALIQUOTA_CUSTO_ICMS"))
            checks.field("ALIQUOTA_CUSTO_ICMS").setValue(0);
        if (checks.number("ALIQUOTA_CUSTO_ICMS") < 0)
            checks.refuse(QStringLiteral("O valor do campo Alíquota Custo ICMS deve ser maior que 0 (zero)!"), "DBEdit6");
        if (checks.number("ALIQUOTA_CUSTO_ICMS") > 100)
            checks.refuse(QStringLiteral("O valor do campo Alíquota Custo ICMS não por ser maior que 100%!"), "DBEdit6");
        // Both conditions are needed: with the switch at anything but 1, a ticked title does not
        // bring in the retention checks.
        if (utiliza_credito_presumido == 1 && checks.ticked("GERAR_TITULO_PAGAR_RETENCAO"))
            checks.retention();
        checks.requireFilled("CODIGO_AJUSTE", "O campo Código Ajuste Doc. Fiscal da Apuração e EFD deve ser informado!",
                             "DBEdit1");
        checks.requireFilled("CODIGO_AJUSTE_APURACAO",
                             "O campo Código Ajuste Apuração ICMS da Apuração e EFD deve ser informado!", "DBEdit5");
        checks.requireFilled("ID_HISTORICO_ICMS", "O campo Histórico da Apuração e EFD deve ser informado!", "DBEdit2");
    }
    // Covers the rows for which retention() did not run, so an account typed there still needs its
    // key.
    if (!idPanels)
        checks.requireAccountKey();
    // "CP" always needs the remark, "ID" only with the resolution ticked, and other codes can
    // leave it blank.
    if (presumedCredit || (idPanels && checks.ticked("POSSUI_RESOLUCAO_SEFAZ_33")))
        checks.requireFilled("OBSERVACAO", "O campo Observação da Apuração e EFD deve ser informado!", "DBM_Observacao");

    const auto found = checks.lookUp({QStringLiteral(" select codigo_beneficio_fiscal "),
                                      QStringLiteral("   ,    descricao_beneficio_fiscal "),
                                      QStringLiteral("   from zavro_ven.v_beneficio_fiscal "),
                                      QStringLiteral("  where codigo_beneficio_fiscal = :codigo_beneficio_fiscal ")},
                                     "codigo_beneficio_fiscal", code);
    checks.requireFound(*found, "Benefício Fiscal não cadastrado.", {"DESCRICAO_BENEFICIO_FISCAL"}, "DBLookupComboBox1");
    checks.field("DESCRICAO_BENEFICIO_FISCAL").setValue(found->fieldByName(QStringLiteral("descricao_beneficio_fiscal")).value());
    // Only "CP" was made to fill the history above; for other codes it is optional, but one that
    // is given must exist.
    if (!checks.blank("ID_HISTORICO_ICMS")) {
        const auto history =
            checks.lookUp(historyById(), "id_historico_icms", checks.field("ID_HISTORICO_ICMS").value());
        checks.requireFound(*history, "Histórico não cadastrado.", {"HISTORICO_ICMS"}, "DBEdit2");
        checks.field("HISTORICO_ICMS").setValue(history->fieldByName(QStringLiteral("descricao")).value());
    }
    // A true result means the benefit clashes with another one. The row's own key and its item are
    // passed along with the code, state and company.
    if (!Fn_VerificaBeneficioFiscal(database, code, checks.text("UF"), checks.field("CODIGO_EMPRESA").value(),
                                    checks.field("ID_GRUPO_ICMS_BENEFICIO_FISCAL").value(),
                                    checks.field("SEQUENCIAL_ITEM_GRUPO_ICMS").value())) {
        // Only a benefit that passed every check loses what its code hides.
        clearFieldsHiddenBy(benefit, idPanels);
        return;
    }
    // The duplicate message names the company and state only for "CP", the code that requires a
    // company.
    const QString benefitName = checks.field("DESCRICAO_BENEFICIO_FISCAL").asString();
    const QString message =
        presumedCredit
            ? duplicateBenefitMessage(itemName, benefitName, checks.field("RAZAO_SOCIAL").asString(), checks.text("UF"))
            : duplicateBenefitMessage(itemName, benefitName);
    checks.refuse(message, "DBEdit2", ui::DialogKind::Warning);
}

}  // namespace zavro::icms_groups
