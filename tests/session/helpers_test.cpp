#include "../plugin/module_fixture.h"

#include <modal_driver.h>

#include <db/database_error.h>
#include <db/query.h>
#include <session/helpers.h>
#include <ui/control_colours.h>
#include <ui/data_controls.h>

#include <QBuffer>
#include <QWidget>

using namespace zavro;
using namespace zavro::session;

namespace {

class HelpersTest : public test::ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        plugin::DBSync(*connection);
    }
    db::Connection& data() { return moduleDatabase(); }
};

TEST_P(HelpersTest, BuscaCampoWithANullKeyAndWithACondition) {
    EXPECT_TRUE(BuscaCampo(data(), "zavro_fis.empresa", "razao_social", "codigo_empresa", {}, db::Value()).isNull());
    EXPECT_EQ(BuscaCampo(data(), "zavro_fis.empresa", "razao_social", "codigo_empresa", {}, 1).toString(),
              test::allRows(*connection, "SELECT razao_social FROM zavro_fis.empresa WHERE codigo_empresa = 1")
                  .front()[0]
                  .toString());
    EXPECT_TRUE(BuscaCampo(data(), "zavro_fis.empresa", "razao_social", "codigo_empresa", "codigo_empresa > 1", 1).isNull());
    EXPECT_FALSE(BuscaCampo(data(), "zavro_fis.empresa", "razao_social", "codigo_empresa", "codigo_empresa > 1", 2).isNull());
    EXPECT_TRUE(BuscaCampo(data(), "zavro_fis.empresa", "razao_social", "codigo_empresa", {}, 999).isNull());
}

TEST_P(HelpersTest, CompanyNamesAndTheAllCompaniesText) {
    db::Connection unconnected;  // any database access would throw
    EXPECT_EQ(NomeEmpresa(unconnected, 0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(unconnected, -5), "<Todas>");
    const QString name = NomeEmpresa(data(), 1);
    EXPECT_FALSE(name.isEmpty());
    EXPECT_EQ(name, name.toUpper());
    EXPECT_EQ(NomeEmpresa(data(), 999), "");
    EXPECT_EQ(RamoAtividadeEmpresa(data(), 1), "FRIG");
    EXPECT_EQ(RamoAtividadeEmpresa(data(), 999), "");
}

TEST_P(HelpersTest, SingleTaxationByCodeEnding) {
    for (const char* code : {"102", "02", "160", "115"})
        connection->execute("INSERT INTO zavro_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, "
                            "tributacao_monofasica) VALUES (:c, 'teste', 1)",
                            {{"c", code}});
    connection->execute("INSERT INTO zavro_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, "
                        "tributacao_monofasica) VALUES ('202', 'nao marcada', 0)");
    const struct {
        const char* code;
        bool single;
    } cases[] = {{"102", true}, {"02", false}, {"160", false}, {"115", true}, {"061", true}, {"202", false}, {"999", false}};
    for (const auto& c : cases)
        EXPECT_EQ(TributacaoMonofasica(data(), c.code), c.single) << c.code;
}

TEST_P(HelpersTest, SequencesByTrimmedNameAndTheirOwnError) {
    const double first = ProximoValorSequencia(data(), "  zavro_pec.sq_parametros_tfsa ");
    EXPECT_EQ(ProximoValorSequencia(data(), "zavro_pec.sq_parametros_tfsa"), first + 1);
    try {
        ProximoValorSequencia(data(), "  zavro_pec.sq_nao_existe  ");
        ADD_FAILURE() << "a missing sequence gave a number";
    } catch (const db::DatabaseError& error) {
        EXPECT_EQ(error.message(), "Sequence zavro_pec.sq_nao_existe não existe!");
    }
}

TEST_P(HelpersTest, LookupsOfFlagsWithMissingRows) {
    EXPECT_EQ(LayoutExportacaoAtivo(data(), 1), 1);
    EXPECT_EQ(LayoutExportacaoAtivo(data(), 4), 0);
    EXPECT_EQ(LayoutExportacaoAtivo(data(), 999), 0);
    EXPECT_EQ(EntidadeAtiva(data(), 1), 1);
    EXPECT_EQ(EntidadeAtiva(data(), 999), 0);
    EXPECT_EQ(ValorConfiguracao(data(), "CODIGO_PAIS_EMPRESA").toDouble(), 1058);
    EXPECT_FALSE(UsuarioBanco(data()).isEmpty());
    EXPECT_LT(std::abs(DataHoraServidor(data()).secsTo(QDateTime::currentDateTime())), 5);
}

TEST_P(HelpersTest, ARoleCountsOnlyWhenGrantedToTheSessionUser) {
    const QString me = UsuarioBanco(data());
    connection->execute("DELETE FROM sys.sysauth$");
    connection->execute("DELETE FROM sys.user$");
    connection->execute("INSERT INTO sys.user$ (user#, name, type#) VALUES (1, :me, 1)", {{"me", me}});
    connection->execute("INSERT INTO sys.user$ (user#, name, type#) VALUES (2, 'ZAVRO_GERENTE', 0)");
    connection->execute("INSERT INTO sys.user$ (user#, name, type#) VALUES (3, 'ZAVRO_DIRETOR', 0)");
    connection->execute("INSERT INTO sys.sysauth$ (grantee#, privilege#) VALUES (1, 2)");
    EXPECT_TRUE(PossuiRole(data(), "ZAVRO_GERENTE"));
    EXPECT_FALSE(PossuiRole(data(), "ZAVRO_DIRETOR"));
    EXPECT_FALSE(PossuiRole(data(), "zavro_gerente")) << "as the dictionary stores it";
}

TEST_P(HelpersTest, OrderCategoriesAreCheckedWithTheirMessages) {
    db::Connection unconnected;
    EXPECT_TRUE(ValidaCategoriaPedido(unconnected, 0));
    EXPECT_TRUE(ValidaCategoriaPedido(data(), 1));
    EXPECT_FALSE(ValidaCategoriaPedido(data(), 3));
    EXPECT_FALSE(ValidaCategoriaPedido(data(), 999));
    EXPECT_EQ(user.told, (QStringList{"Atenção! Esta categoria está desativada!", "Categoria não cadastrada!"}));
}

TEST_P(HelpersTest, RetypingTheSameNumberIsNoChange) {
    db::Query companies(&data());
    companies.setSql("SELECT codigo_empresa, ramo_atividade FROM zavro_fis.empresa WHERE codigo_empresa = 1");
    companies.open();
    companies.edit();
    companies.fieldByName("CODIGO_EMPRESA").setAsString("1");
    EXPECT_FALSE(RegistroAlterado(&companies));
    companies.fieldByName("CODIGO_EMPRESA").setAsString("7");
    EXPECT_TRUE(RegistroAlterado(&companies));
    EXPECT_FALSE(RegistroAlterado(nullptr));
}

TEST_P(HelpersTest, IifPicksByTheCondition) {
    EXPECT_EQ(Iif(1, "sim", "não").toString(), "sim");
    EXPECT_EQ(Iif(0, "sim", "não").toString(), "não");
    EXPECT_EQ(Iif("true", 1, 2).toDouble(), 1);
}

TEST_P(HelpersTest, DeferralFollowsTheTaxSituation) {
    db::Query item(&data());
    item.setSql("SELECT codigo_empresa, ramo_atividade FROM zavro_fis.empresa WHERE codigo_empresa = 1");
    item.open();
    item.edit();
    item.fieldByName("RAMO_ATIVIDADE").setValue(7);
    ui::DBEdit edit;
    edit.bind(&item, "RAMO_ATIVIDADE");
    HabilitaDiferimento(data(), "051", &edit, -1);
    EXPECT_TRUE(edit.isEnabled());
    EXPECT_EQ(ui::backgroundColour(&edit), ui::windowColour());
    HabilitaDiferimento(data(), "000", &edit, 0);
    EXPECT_FALSE(edit.isEnabled());
    EXPECT_EQ(item.fieldByName("RAMO_ATIVIDADE").asFloat(), 0);
    EXPECT_EQ(ui::backgroundColour(&edit), ui::menuColour());
    EXPECT_THROW(HabilitaDiferimento(data(), "999", &edit, -1), db::DatabaseError) << "no such situation";
    connection->execute("UPDATE zavro_fis.situacao_tributaria SET diferimento = NULL WHERE codigo_situacao_tributaria = '051'");
    HabilitaDiferimento(data(), "051", &edit, -1);
    EXPECT_FALSE(edit.isEnabled()) << "a situation without a flag has no deferral";
}

TEST_P(HelpersTest, TheLogoIsReadFromTheSessionCompanyAndNoneOnFailure) {
    plugin::DataModule_Library->SetEmpresa(1);
    EXPECT_TRUE(LogotipoEmpresa(data()).isNull()) << "the demo company has no logo";
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    connection->execute("UPDATE zavro_fis.empresa SET logotipo = :l WHERE codigo_empresa = ZAVRO.PKG_ZAVRO.GET_EMPRESA",
                        {{"l", png}});
    EXPECT_EQ(LogotipoEmpresa(data()).size(), QSize(40, 20));
    connection->execute("UPDATE zavro_fis.empresa SET logotipo = :l WHERE codigo_empresa = ZAVRO.PKG_ZAVRO.GET_EMPRESA",
                        {{"l", QByteArray("not a picture")}});
    EXPECT_TRUE(LogotipoEmpresa(data()).isNull());
}

TEST_P(HelpersTest, TheSessionRowsAreReadOnceAsText) {
    handOver({{"*BDE*LANGUAGE", "2", 2}, {"*BDE*USER NAME", "gado", 1}});
    EXPECT_EQ(LeParametrosSessao(data()), "USER NAME=gado\nLANGUAGE=2");
    EXPECT_EQ(LeParametrosSessao(data()), "");
}

ZAVRO_ON_EVERY_SUITE_BACKEND(HelpersTest);

}  // namespace
