/*
 * Checks the benefits of an item at three levels: through the query on the open item form, through
 * the duplicate test called directly, and through the before-post check called on a query built by
 * the test. The last two kinds of test need no form. The before-post tests fill a new record in
 * layers, first the defaults, then a valid presumed credit, then the changes of the case, so a
 * case lists just what differs. A refusal arrives as a SilentAbort with its message in user.told.
 */
#include "icms_fixture.h"

#include <icms_groups/benefit_validation.h>
#include <icms_groups/item_benefits.h>

using namespace zavro;

namespace {

// The tax benefits of an item: their list on the item form, their storage
// and the test for a duplicate.
class ItemBenefitsTest : public test::IcmsGroupsTest {
protected:
    // A presumed credit that passes every check.
    static std::vector<std::pair<const char*, db::Value>> validPresumedCredit() {
        // The benefit code is not among these values: they count on the new record's default, CP.
        // A test that wants another code sets it afterwards.
        return {{"CODIGO_EMPRESA", 1},        {"UF", "MS"},
                {"ALIQUOTA_CREDITO_PRESUMIDO", 5}, {"DECRETO", "Decreto 1/2026"},
                {"CODIGO_AJUSTE", "MS10000001"}, {"CODIGO_AJUSTE_APURACAO", "MS020001"},
                {"ID_HISTORICO_ICMS", 1},     {"OBSERVACAO", "Crédito presumido"}};
    }
    // Gives a line such as "CP MS 33.33" for a stored benefit: code, state and rate. It reads the
    // table and not the form's query, so a change shows here once it has been applied.
    QStringList storedBenefits(int item) {
        QStringList codes;
        for (const db::Row& row : test::allRows(*connection,
                                                "SELECT beneficio_fiscal, uf, aliquota_credito_presumido FROM "
                                                "zavro_ven.grupo_icms_beneficio_fiscal WHERE sequencial_item_grupo_icms = :i "
                                                "ORDER BY id_grupo_icms_beneficio_fiscal",
                                                {{"i", item}}))
            codes << QStringLiteral("%1 %2 %3").arg(row[0].toString(), row[1].toString(), row[2].toString());
        return codes;
    }
};

TEST_P(ItemBenefitsTest, TheListShowsTheItemsBenefitsByCompanyAndState) {
    // A row reads company, state, credit rate and retention rate, the rates as displayed, with a
    // decimal comma. A benefit with neither company nor state therefore starts with an empty text,
    // a space and a dash, as in " - 17,000 58,820". The rows are compared after sorting, so
    // expected rows must be written in sorted order.
    const struct {
        int item;
        QStringList rows;
    } cases[] = {
        {4, {" - 17,000 58,820", "1 GO 5,000 2,000", "3 MT 7,000 0,000"}},
        {2, {}},
    };
    for (const auto& c : cases) {
        inItem(c.item, [&](Item& form) {
            db::Query& benefits = form.Qr_BeneficioFiscal;
            QStringList rows;
            for (benefits.first(); !benefits.eof(); benefits.next())
                rows << QStringLiteral("%1 %2 %3 %4")
                            .arg(benefits.fieldByName("CODIGO_EMPRESA").asString(),
                                 benefits.fieldByName("UF").isNull() ? QStringLiteral("-") : benefits.fieldByName("UF").asString(),
                                 benefits.fieldByName("ALIQUOTA_CREDITO_BENEFICIO").displayText(),
                                 benefits.fieldByName("ALIQUOTA_RETENCAO_BENEFICIO").displayText());
            // Where a benefit without a company stands differs between the back-ends.
            rows.sort();
            EXPECT_EQ(rows, c.rows) << c.item;
            if (!c.rows.isEmpty()) {
                // The account name and the formula are checked on one known row, that of Goiás,
                // which also shows that the list brings the name of the account with it.
                ASSERT_TRUE(benefits.locate("UF", "GO"));
                EXPECT_FALSE(benefits.fieldByName("FORMULA").asString().isEmpty());
                EXPECT_EQ(benefits.fieldByName("NOME_CONTA_CONTABIL").asString(), "ICMS Crédito Presumido a Recuperar");
            }
        });
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A benefit is added, changed and deleted through the list's statements.
TEST_P(ItemBenefitsTest, ABenefitIsStoredChangedAndDeleted) {
    // Item 2 starts without benefits, so storedBenefits(2) can be compared with a list of exactly
    // one row.
    inItem(2, [&](Item& form) {
        db::Query& benefits = form.Qr_BeneficioFiscal;
        benefits.append();
        // These two values come from the append itself, before the test has set anything.
        EXPECT_EQ(benefits.fieldByName("BENEFICIO_FISCAL").asString(), "CP");
        EXPECT_EQ(benefits.fieldByName("POSSUI_RESOLUCAO_SEFAZ_33").asFloat(), 0);
        for (const auto& [column, value] : validPresumedCredit())
            benefits.fieldByName(column).setValue(value);
        // Replaces the 5 set by the loop above; the decimals have to survive storage.
        benefits.fieldByName("ALIQUOTA_CREDITO_PRESUMIDO").setValue(33.33);
        // The order matters: post() ends the editing of the record, applyUpdates() sends the
        // change to the database, and commitUpdates() settles it in the query before the next
        // change begins.
        benefits.post();
        benefits.applyUpdates();
        benefits.commitUpdates();
        EXPECT_EQ(storedBenefits(2), QStringList{"CP MS 33.33"});
        // The record is edited without reopening the query, so the update, and the deletion after
        // it, must find the row that was inserted a moment ago.
        benefits.edit();
        benefits.fieldByName("ALIQUOTA_CREDITO_PRESUMIDO").setValue(12);
        benefits.post();
        benefits.applyUpdates();
        benefits.commitUpdates();
        EXPECT_EQ(storedBenefits(2), QStringList{"CP MS 12"});
        benefits.deleteRecord();
        benefits.applyUpdates();
        benefits.commitUpdates();
    });
    EXPECT_TRUE(storedBenefits(2).isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// One benefit of each code per item; a presumed credit once per company and state.
TEST_P(ItemBenefitsTest, ADuplicateIsTheSameCodeOrForAPresumedCreditTheSameCompanyAndState) {
    // The key of the stored Goiás benefit. Passed as the benefit's own key, it keeps a record that
    // is being changed from counting as its own duplicate.
    const db::Value goias = test::allRows(*connection, "SELECT id_grupo_icms_beneficio_fiscal FROM "
                                                       "zavro_ven.grupo_icms_beneficio_fiscal WHERE sequencial_item_grupo_icms = 4 "
                                                       "AND uf = 'GO'")
                                .front()[0];
    // An own key of 0 stands for a benefit not stored yet. For CP the company and state decide: GO
    // with company 1 is taken on item 4, while MS is free. For ID they are left empty and the code
    // alone decides within the item, so item 4, which has one, gives true and item 2 gives false.
    const struct {
        const char* code;
        const char* uf;
        int company;
        db::Value own;
        int item;
        bool duplicate;
    } cases[] = {
        {"CP", "GO", 1, 0, 4, true},   // a second presumed credit for company 1 in Goiás
        {"CP", "GO", 1, goias, 4, false},  // that benefit itself
        {"CP", "MS", 1, 0, 4, false},
        {"CP", "MT", 1, 0, 4, false},  // Mato Grosso's is company 3's
        {"ID", "", 0, 0, 4, true},
        {"ID", "", 0, 0, 2, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(icms_groups::Fn_VerificaBeneficioFiscal(*connection, c.code, c.uf, c.company, c.own, c.item),
                  c.duplicate)
            << c.code << " " << c.uf << " " << c.company << " " << c.item;
    }
}

// The checks before a benefit is stored, in their order; each case is a
// valid presumed credit of item 2 (or of item 4, with its benefits) with some changes.
TEST_P(ItemBenefitsTest, TheFirstFailingCheckOfABenefitIsTold) {
    // A complete retention that passes the checks. It is laid over the valid presumed credit, and
    // the cases replace single values of it.
    const std::vector<std::pair<const char*, db::Value>> retention = {
        {"GERAR_TITULO_PAGAR_RETENCAO", 1}, {"ALIQUOTA_RETENCAO", 2}, {"EMPRESA_LOCAL_RETENCAO", 1},
        {"CODIGO_ESPECIE", "DP"},           {"FORNECEDOR_RETENCAO", 2}, {"CONTA", 1140201},
        {"CONTA_CONTABIL_RETENCAO", 6},     {"OBJETO_CUSTO_RETENCAO", 300}};
    // The changes go behind the base values, and the values are set in order, so the later one
    // wins: with({{"CONTA", 1140299}}) sets CONTA to 1140201 and then to 1140299. The base list is
    // copied, so one case cannot alter it for the next.
    const auto with = [&retention](std::vector<std::pair<const char*, db::Value>> changes) {
        auto values = retention;
        values.insert(values.end(), changes.begin(), changes.end());
        return values;
    };
    // An empty told means that the benefit passes. Texts of blanks count as missing, and a rate of
    // 0 is accepted when a retention rate is given.
    const struct {
        const char* name;
        int item;
        // Decides whether the retention is checked: local company 99 is told with 1 and passes
        // with 0. An account typed without its key is told in both settings, as the two cases
        // named for it show.
        int presumedCreditSwitch;
        std::vector<std::pair<const char*, db::Value>> values;
        const char* told;
    } cases[] = {
        {"valid", 2, 0, {}, ""},
        {"no benefit", 2, 0, {{"BENEFICIO_FISCAL", "  "}}, "O campo Benefício Fiscal deve ser informado!"},
        {"no company", 2, 0, {{"CODIGO_EMPRESA", {}}}, "O campo Empresa deve ser informado!"},
        {"rate 0", 2, 0, {{"ALIQUOTA_CREDITO_PRESUMIDO", 0}}, "O valor do campo Alíquota deve ser maior que 0(zero)!"},
        {"rate 0 with a retention", 2, 0, {{"ALIQUOTA_CREDITO_PRESUMIDO", 0}, {"ALIQUOTA_RETENCAO", 1}}, ""},
        {"rate 101", 2, 0, {{"ALIQUOTA_CREDITO_PRESUMIDO", 101}}, "O valor do campo Alíquota não por ser maior que 100%!"},
        {"no decree", 2, 0, {{"DECRETO", " "}}, "O campo Decreto deve ser informado!"},
        {"negative ICMS cost", 2, 0, {{"ALIQUOTA_CUSTO_ICMS", -1}},
         "O valor do campo Alíquota Custo ICMS deve ser maior que 0 (zero)!"},
        {"retention without its rate", 2, 1, with({{"ALIQUOTA_RETENCAO", 0}}),
         "O valor do campo Alíquota Retenção deve ser maior que zero(0)!"},
        {"retention complete", 2, 1, with({}), ""},
        {"retention switched off", 2, 0, with({{"EMPRESA_LOCAL_RETENCAO", 99}}), ""},
        {"unknown local company", 2, 1, with({{"EMPRESA_LOCAL_RETENCAO", 99}}), "Empresa Local não cadastrada."},
        {"unknown species", 2, 1, with({{"CODIGO_ESPECIE", "XX"}}), "Espécie não cadastrada."},
        {"unknown supplier", 2, 1, with({{"FORNECEDOR_RETENCAO", 999}}), "Fornecedor não cadastrado."},
        {"account closed", 2, 1, with({{"CONTA", 1140299}}), "Conta Desativada!!"},
        {"account typed but its key never found", 2, 1, with({{"CONTA_CONTABIL_RETENCAO", {}}}), "Conta Desativada!!"},
        {"account typed but its key never found, retention switched off", 2, 0,
         {{"CONTA", 1130401}, {"CONTA_CONTABIL_RETENCAO", {}}}, "Conta Desativada!!"},
        {"account hidden from finance", 2, 1, with({{"CONTA", 1140202}}), "Conta não permitida para Financeiro!!"},
        {"cost object inactive", 2, 1, with({{"OBJETO_CUSTO_RETENCAO", 390}}), "Objeto de Custo não está Ativo!"},
        {"cost object unknown", 2, 1, with({{"OBJETO_CUSTO_RETENCAO", 999}}), "Objeto de Custo não cadastrado!"},
        {"no adjustment code", 2, 0, {{"CODIGO_AJUSTE", {}}},
         "O campo Código Ajuste Doc. Fiscal da Apuração e EFD deve ser informado!"},
        {"no remark", 2, 0, {{"OBSERVACAO", " "}}, "O campo Observação da Apuração e EFD deve ser informado!"},
        {"relieved ICMS under SEFAZ 33 without remark", 2, 0,
         {{"BENEFICIO_FISCAL", "ID"}, {"POSSUI_RESOLUCAO_SEFAZ_33", 1}, {"OBSERVACAO", {}}},
         "O campo Observação da Apuração e EFD deve ser informado!"},
        {"relieved ICMS", 2, 0, {{"BENEFICIO_FISCAL", "ID"}, {"CODIGO_EMPRESA", {}}, {"DECRETO", {}}}, ""},
        {"unknown benefit", 2, 0, {{"BENEFICIO_FISCAL", "XX"}}, "Benefício Fiscal não cadastrado."},
        {"unknown history", 2, 0, {{"ID_HISTORICO_ICMS", 999}}, "Histórico não cadastrado."},
        {"second relieved ICMS", 4, 0, {{"BENEFICIO_FISCAL", "ID"}},
         "Atenção! Para o Grupo Icms \"Venda de produção do estabelecimento\", já existe Benefício Fiscal do \"ICMS "
         "desonerado\" cadastado."},
        {"second presumed credit in Goiás", 4, 0, {{"UF", "GO"}, {"RAZAO_SOCIAL", "Frigorífico Boa Vista Ltda"}},
         "Atenção! Para o Grupo Icms \"Venda de produção do estabelecimento\", já existe Benefício Fiscal do \"Crédito "
         "presumido de ICMS\" cadastado para Empresa \"Frigorífico Boa Vista Ltda\" e UF \"GO\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A query of its own for each case. The record is appended but never posted or applied, so
        // nothing reaches the table and the cases do not depend on one another.
        db::Query benefit(connection.get());
        benefit.setSql(icms_groups::benefitsStatement());
        benefit.params.set("sequencial_item_grupo_icms", c.item);
        benefit.open();
        benefit.append();
        // Must come before the values below, which would otherwise be overwritten by the defaults.
        icms_groups::applyNewBenefitDefaults(*connection, benefit, c.item);
        for (const auto& [column, value] : validPresumedCredit())
            benefit.fieldByName(column).setValue(value);
        for (const auto& [column, value] : c.values)
            benefit.fieldByName(column).setValue(value);
        user.told.clear();
        try {
            // Called directly instead of through post(), which lets the test choose the switch and
            // the group description quoted in the duplicate messages.
            icms_groups::Qr_BeneficioFiscalBeforePost(benefit, *connection, c.presumedCreditSwitch,
                                                      "Venda de produção do estabelecimento", nullptr);
        } catch (const db::SilentAbort&) {
        }
        // Joining the messages checks their number too: a second message would add a line break
        // and fail the comparison, and a benefit that passes must leave the text empty.
        EXPECT_EQ(user.told.join('\n'), QString::fromUtf8(c.told));
        // The record is given the species by its code, DP, and the check fills in the matching
        // key, 1.
        if (QLatin1String(c.name) == QLatin1String("retention complete")) {
            EXPECT_EQ(benefit.fieldByName("ESPECIE_RETENCAO").asInteger(), 1) << "the species is stored by its key";
        }
    }
}

// A benefit posted stores none of what the panels of its code hide, and only
// those; one refused keeps everything typed.
TEST_P(ItemBenefitsTest, APostedBenefitDropsOnlyWhatItsCodeHides) {
    // The first case is accepted as ID and loses company, state and decree, but keeps the
    // adjustment code. The second is accepted as CP and loses the rate that belongs to the other
    // code. The third is refused, because the resolution is set and the remark is missing, so
    // nothing is emptied, not even what ID would hide.
    const struct {
        const char* code;
        std::vector<std::pair<const char*, db::Value>> typed;
        std::vector<const char*> emptied;
        std::vector<const char*> kept;
    } cases[] = {
        {"ID", {{"POSSUI_RESOLUCAO_SEFAZ_33", 0}}, {"CODIGO_EMPRESA", "UF", "DECRETO"}, {"CODIGO_AJUSTE"}},
        {"CP", {{"POSSUI_RESOLUCAO_SEFAZ_33", 1}, {"ALIQUOTA_BENEFICIO_FISCAL", 4}}, {"ALIQUOTA_BENEFICIO_FISCAL"},
         {"CODIGO_EMPRESA", "UF", "DECRETO"}},
        {"ID", {{"POSSUI_RESOLUCAO_SEFAZ_33", 1}, {"OBSERVACAO", {}}}, {}, {"CODIGO_EMPRESA", "UF", "DECRETO"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        db::Query benefit(connection.get());
        benefit.setSql(icms_groups::benefitsStatement());
        benefit.params.set("sequencial_item_grupo_icms", 2);
        benefit.open();
        benefit.append();
        icms_groups::applyNewBenefitDefaults(*connection, benefit, 2);
        for (const auto& [column, value] : validPresumedCredit())
            benefit.fieldByName(column).setValue(value);
        // Set after the defaults, which would put CP back, and before the values typed for the
        // case.
        benefit.fieldByName("BENEFICIO_FISCAL").setValue(QString::fromLatin1(c.code));
        for (const auto& [column, value] : c.typed)
            benefit.fieldByName(column).setValue(value);
        try {
            // Whether the benefit was refused is not asserted here; it shows in which columns are
            // still filled afterwards.
            icms_groups::Qr_BeneficioFiscalBeforePost(benefit, *connection, 0, "Venda", nullptr);
        } catch (const db::SilentAbort&) {
        }
        // The columns are read from the record still being inserted, since the check empties them
        // there before anything is stored.
        for (const char* column : c.emptied)
            EXPECT_TRUE(benefit.fieldByName(column).isNull()) << column;
        for (const char* column : c.kept)
            EXPECT_FALSE(benefit.fieldByName(column).isNull()) << column;
        // For CP the resolution flag goes back to 0 and not to null, so it cannot be listed among
        // the emptied columns. The case typed 1, which proves that the check reset it.
        if (QLatin1String(c.code) == QLatin1String("CP")) {
            EXPECT_EQ(benefit.fieldByName("POSSUI_RESOLUCAO_SEFAZ_33").asFloat(), 0);
        }
    }
}

// Parameterized tests run only once they are instantiated, which this line does for the whole
// fixture.
ZAVRO_ON_EVERY_SUITE_BACKEND(ItemBenefitsTest);

}  // namespace
