#include "detail_fixture.h"

#include <purchase_parameters/commitment_search.h>

#include <QLabel>
#include <QLineEdit>

using namespace zavro;

namespace {

using LookupTest = test::ParametersDetailTest;

TEST_P(LookupTest, F3TheButtonAndLeavingTheEditFillTheDescriptions) {
    inDetail("B_Novo", 0, [&](Detail&) {
        // F3 searches; the chosen species fills its description and the stored sequence.
        control<QLineEdit>("DBEdit13")->setFocus();
        {
            const auto pending = inSearch([](QWidget*) {
                type("NP");
                key(Qt::Key_Return);
            });
            key(Qt::Key_F3);
        }
        backToDetail();
        EXPECT_EQ(field("CODIGO_ESPECIE_TRANSF").asString(), "NP");
        EXPECT_EQ(field("DESCRICAO_ESPECIE_TRANSF").asString(), "Nota Promissória Rural");
        EXPECT_EQ(field("ESPECIE_TRANSFERENCIA").asInteger(), 2);
        EXPECT_EQ(control<QLabel>("DBTextEspecieTransferencia")->text(), "Nota Promissória Rural");

        // The button puts the focus on its edit; cancelling changes nothing.
        {
            const auto pending = inSearch([](QWidget*) { key(Qt::Key_Escape); });
            control<QAbstractButton>("SpeedButton2")->click();
        }
        backToDetail();
        EXPECT_EQ(QApplication::focusWidget(), control<QWidget>("DBEdit15"));
        EXPECT_TRUE(field("NATUREZA_TRANSF_FORA_UF").isNull());
        EXPECT_TRUE(field("TRANSF_FORA_ESTADO").isNull());

        // Leaving a typed code looks it up; a code without a row leaves the description empty.
        const struct {
            const char* edit;
            const char* code;
            const char* description;
            const char* described;
        } typed[] = {
            {"DBEdit12", "1130401", "DESCRICAO_EMPENHO_TRANSF", "Adiantamento a Fornecedores"},
            {"DBEdit12", "999", "DESCRICAO_EMPENHO_TRANSF", ""},
            {"DBEdit15", "5.152", "TRANSF_FORA_ESTADO", "Transferência de mercadoria"},
            {"DBEdit39", "3", "NOME_PECUARISTA", "Carlos Henrique Prado"},
            {"DBEdit40", "2", "DESCRICAO_PROPRIEDADE", "Fazenda Santa Fé"},
            {"DBEdit1", "4", "RAZAO_SOCIAL", "Pantanal Alimentos Ltda"},
        };
        for (const auto& c : typed) {
            SCOPED_TRACE(c.edit);
            auto* edit = control<QLineEdit>(c.edit);
            edit->setFocus();
            edit->selectAll();
            type(c.code);
            key(Qt::Key_Tab);
            EXPECT_EQ(field(c.description).asString(), QString::fromUtf8(c.described));
        }
    });
}

// A locked edit stays locked: F3 opens no search in it (the stored code cannot be replaced that way).
TEST_P(LookupTest, F3InALockedEditSearchesNothing) {
    inDetail("B_Altera", 1, [&](Detail&) {
        ASSERT_FALSE(control<QWidget>("SpeedButton22")->isEnabled());
        ASSERT_TRUE(control<QLineEdit>("DBEdit39")->isReadOnly());
        control<QLineEdit>("DBEdit39")->setFocus();
        bool searched = false;
        {
            const auto pending = inSearch([&](QWidget*) {
                searched = true;
                key(Qt::Key_Escape);
            });
            key(Qt::Key_F3);
        }
        EXPECT_FALSE(searched);
        EXPECT_TRUE(field("PECUARISTA_ORDEM_RECEBIMENTO").isNull());
    });
}

TEST_P(LookupTest, TheCommitmentSearchOffersOnlyLeafAccountsOfTheCompanyUnderTheUnifiedChart) {
    EXPECT_EQ(purchase_parameters::commitmentSearchSql(1, 2),
              " SELECT X.* FROM( Select Codigo_Empenho \"Código\", Descricao \"Descrição\" From zavro_Ger.Empenho "
              "Where Ativo = 1 and tipo_empenho_financeiro = 1 )X  ,zavro_fis.conta_contabil cc WHERE x.\"Código\" = "
              "cc.conta AND ((cc.codigo_empresa = 2) OR ( codigo_empresa IN (SELECT e.codigo_empresa FROM "
              "zavro_fis.filial e WHERE e.codigo_empresa_filial = 2))) AND "
              "zavro_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0");
    const struct {
        int unified;
        int company;
        std::vector<double> offered;
    } cases[] = {
        {0, 1, {1130401, 2110101, 2110205}},
        {1, 1, {2110101, 2110205}},
        {1, 2, {2110101, 2110205}},  // a branch of company 1
        {1, 3, {1130401}},
    };
    for (const auto& c : cases) {
        std::vector<double> offered;
        for (const db::Row& row : test::allRows(
                 *connection, purchase_parameters::commitmentSearchSql(c.unified, c.company) + " ORDER BY 1"))
            offered.push_back(row[0].toDouble());
        EXPECT_EQ(offered, c.offered) << c.unified << "/" << c.company;
    }
}

ZAVRO_ON_EVERY_SUITE_BACKEND(LookupTest);

}  // namespace
