#include "icms_fixture.h"

#include <icms_groups/item_benefits.h>
#include "ui_item_form.h"

using namespace zavro;

namespace {

// The tax benefits of an item: their list on the item form, their storage
// and the test for a duplicate.
class ItemBenefitsTest : public test::IcmsGroupsTest {
protected:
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
            EXPECT_EQ(form.controls().Spb_AtualizaBeneficioFiscal->isEnabled(), !c.rows.isEmpty());
            EXPECT_EQ(form.controls().Spb_ExcluirBeneficioFiscal->isEnabled(), !c.rows.isEmpty());
            if (!c.rows.isEmpty()) {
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
    inItem(2, [&](Item& form) {
        db::Query& benefits = form.Qr_BeneficioFiscal;
        benefits.append();
        EXPECT_EQ(benefits.fieldByName("BENEFICIO_FISCAL").asString(), "CP");
        EXPECT_EQ(benefits.fieldByName("POSSUI_RESOLUCAO_SEFAZ_33").asFloat(), 0);
        benefits.fieldByName("UF").setValue("GO");
        benefits.fieldByName("ALIQUOTA_CREDITO_PRESUMIDO").setValue(33.33);
        benefits.post();
        benefits.applyUpdates();
        benefits.commitUpdates();
        EXPECT_EQ(storedBenefits(2), QStringList{"CP GO 33.33"});
        benefits.edit();
        benefits.fieldByName("ALIQUOTA_CREDITO_PRESUMIDO").setValue(12);
        benefits.post();
        benefits.applyUpdates();
        benefits.commitUpdates();
        EXPECT_EQ(storedBenefits(2), QStringList{"CP GO 12"});
        benefits.deleteRecord();
        benefits.applyUpdates();
        benefits.commitUpdates();
    });
    EXPECT_TRUE(storedBenefits(2).isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// One benefit of each code per item; a presumed credit once per company and state.
TEST_P(ItemBenefitsTest, ADuplicateIsTheSameCodeOrForAPresumedCreditTheSameCompanyAndState) {
    const db::Value goias = test::allRows(*connection, "SELECT id_grupo_icms_beneficio_fiscal FROM "
                                                       "zavro_ven.grupo_icms_beneficio_fiscal WHERE sequencial_item_grupo_icms = 4 "
                                                       "AND uf = 'GO'")
                                .front()[0];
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

ZAVRO_ON_EVERY_SUITE_BACKEND(ItemBenefitsTest);

}  // namespace
