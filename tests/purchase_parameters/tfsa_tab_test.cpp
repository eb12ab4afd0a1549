#include "detail_fixture.h"

#include <QLineEdit>
#include <QTabWidget>

using namespace zavro;

namespace {

// The TFSA switch, its occurrence and its currency.
using TfsaTabTest = test::ParametersDetailTest;

TEST_P(TfsaTabTest, TheGroupFollowsTheSwitch) {
    inDetail("B_Novo", 0, [&](Detail&) {
        showPage("TabSheet19");
        EXPECT_FALSE(control<QWidget>("GroupBoxTFSA")->isEnabled()) << "off on a new record";
        control<QAbstractButton>("DBCheckBoxUtilizaTFSA")->click();
        EXPECT_TRUE(control<QWidget>("GroupBoxTFSA")->isEnabled());
        control<QAbstractButton>("DBCheckBoxUtilizaTFSA")->click();
        EXPECT_FALSE(control<QWidget>("GroupBoxTFSA")->isEnabled());
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Only an occurrence that deducts from the settlement is taken; another is told and emptied.
TEST_P(TfsaTabTest, TheOccurrenceMustDeductFromTheSettlement) {
    connection->execute("UPDATE zavro_pec.ocorrencia SET deduzir_acerto = 1 WHERE codigo_ocorrencia = 2");
    const struct {
        const char* typed;
        const char* told;
        const char* code;
        const char* description;
    } cases[] = {
        {"2", nullptr, "2", "Taxa de Fiscalização Sanitária"},
        {"1", "Atenção! O tipo de ocorrência informado deve deduzir do acerto. Por favor verifique", "", ""},
        {"", nullptr, "", ""},
    };
    inDetail("B_Novo", 0, [&](Detail&) {
        showPage("TabSheet19");
        control<QAbstractButton>("DBCheckBoxUtilizaTFSA")->click();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            user.told.clear();
            leaveWith("DBEditOcorrencia", QString::fromLatin1(c.typed));
            EXPECT_EQ(user.told, c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList());
            EXPECT_EQ(field("TFSA_CODIGO_OCORRENCIA").asString(), QString::fromLatin1(c.code));
            EXPECT_EQ(field("Descrição Ocorrência").asString(), QString::fromUtf8(c.description));
        }
        leaveWith("DBEditMoeda", "1");
        EXPECT_EQ(field("Descrição Índice").asString(), "UPF-RS");
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

ZAVRO_ON_EVERY_SUITE_BACKEND(TfsaTabTest);

}  // namespace
