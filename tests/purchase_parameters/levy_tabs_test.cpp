#include "detail_fixture.h"

#include <QLineEdit>
#include <QTabWidget>

using namespace zavro;

namespace {

// The Fundepec and Fundeinfra settings of the invoicing tab.
using LevyTabsTest = test::ParametersDetailTest;

// Turning a levy on fills its empty name (and Fundepec's empty rate); what was
// typed stays. Fundeinfra is refused while Fundepec is on.
TEST_P(LevyTabsTest, TurningALevyOnFillsWhatIsEmptyAndFundeinfraWaitsForFundepec) {
    inDetail("B_Novo", 0, [&](Detail&) {
        showPage("tsFundepec");
        control<QAbstractButton>("chkDescontarFundepec")->click();
        EXPECT_EQ(field("DESCRICAO_CAMPO_FUNDEPEC").asString(), "Desc. Fundepec");
        EXPECT_EQ(field("ALIQUOTA_FUNDEPEC").asFloat(), 0.25);
        EXPECT_EQ(control<QLineEdit>("edtAliquotaFundepec")->text(), "0,25");
        control<QAbstractButton>("chkDescontarFundepec")->click();
        leaveWith("edtAliquotaFundepec", "0,5");
        control<QAbstractButton>("chkDescontarFundepec")->click();
        EXPECT_EQ(field("ALIQUOTA_FUNDEPEC").asFloat(), 0.5) << "a typed rate stays";

        showPage("TabSheetFundeinfra");
        user.told.clear();
        control<QAbstractButton>("ckbDescontarFundeinfra")->click();
        EXPECT_EQ(user.told, QStringList{"Atenção! Desative a geração do Fundepec para ativar o Fundeinfra."});
        EXPECT_FALSE(control<QAbstractButton>("ckbDescontarFundeinfra")->isChecked());
        EXPECT_TRUE(field("DESCRICAO_CAMPO_FUNDEINFRA").isNull());

        showPage("tsFundepec");
        control<QAbstractButton>("chkDescontarFundepec")->click();
        showPage("TabSheetFundeinfra");
        control<QAbstractButton>("ckbDescontarFundeinfra")->click();
        EXPECT_TRUE(control<QAbstractButton>("ckbDescontarFundeinfra")->isChecked());
        EXPECT_EQ(field("DESCRICAO_CAMPO_FUNDEINFRA").asString(), "Desc. Fundeinfra");
        EXPECT_TRUE(field("ALIQUOTA_FUNDEINFRA").isNull()) << "no rate is proposed";
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Their tax types are checked with their own words.
TEST_P(LevyTabsTest, TheLeviesTaxTypesAreCheckedWithTheirOwnWords) {
    const struct {
        const char* page;
        const char* edit;
        const char* typed;
        const char* told;
        const char* description;  // the description column and what it shows
        const char* shown;
    } cases[] = {
        {"tsFundepec", "edtTipoImpostoFundepec", "20", nullptr, "DESCRICAO_IMPOSTO_FUNDEPEC", "Fundepec"},
        {"tsFundepec", "edtTipoImpostoFundepec", "99", "Tipo Imposto Fundepec não cadastrado!",
         "DESCRICAO_IMPOSTO_FUNDEPEC", ""},
        {"tsFundepec", "edtTipoImpostoFundepec", "1", "Tipo Imposto inválido!", "DESCRICAO_IMPOSTO_FUNDEPEC", ""},
        {"TabSheetFundeinfra", "edtTipoImpostoFundeinfra", "31", "Tipo Imposto Fundeinfra não é do tipo entrada!",
         "DESCRICAO_IMPOSTO_FUNDEINFRA", ""},
    };
    inDetail("B_Novo", 0, [&](Detail&) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
            showPage(c.page);
            user.told.clear();
            leaveWith(c.edit, QString::fromLatin1(c.typed));
            EXPECT_EQ(user.told, c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList());
            EXPECT_EQ(field(c.description).asString(), QString::fromUtf8(c.shown));
            if (c.told) {
                control<QLineEdit>(c.edit)->selectAll();
                key(Qt::Key_Delete);
            }
        }
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

ZAVRO_ON_EVERY_SUITE_BACKEND(LevyTabsTest);

}  // namespace
