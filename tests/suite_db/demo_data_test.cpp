// The demo data as the ICMS rules read it: every code an item or a benefit
// names exists, and the attributes of the tax situations agree with each other.
#include <database_fixture.h>

#include <suite_db/suite_database.h>
#include <suite_db/suite_routines.h>

using namespace zavro;

namespace {

class DemoData : public ::testing::TestWithParam<test::BackendKind> {
protected:
    void SetUp() override {
        connection = suite::openSuiteConnection(scratch.url());
        suite::createSuiteDatabase(*connection);
    }
    // Reads the first column of the first row without checking that there is one, so the SQL must
    // return at least a row; a COUNT without GROUP BY does so even for an empty table.
    double count(const QString& sql) {
        return test::allRows(*connection, sql).front().front().toDouble();
    }

    // Declared before the connection and so destroyed after it: the connection closes while its
    // database still exists.
    test::ScratchDatabase scratch{GetParam()};
    std::unique_ptr<db::Connection> connection;
};

TEST_P(DemoData, NamesOnlyWhatExistsAndAgreesWithItself) {
    // Each query counts offending rows, so a fault is absent when its count is 0. NVL and DECODE
    // keep NULLs from dropping out of a comparison: a product without a group compares as 0, and
    // so does a NULL flag. With flag 0 and taxation type 5 the DECODE pair gives 0 <> 1 and the
    // row counts; with flag 1 and type 5 it gives 1 <> 1 and the row does not. SUBSTR from
    // position 2 skips the first character, so '102' is judged as '02'.
    const struct {
        const char* fault;
        const char* sql;
    } faults[] = {
        {"an item whose nature, destination, category or tax situation is missing",
         "SELECT COUNT(*) FROM zavro_ven.v_item_grupo_icms WHERE nome IS NULL "
         "OR descricao_destino IS NULL OR descricao_categoria IS NULL "
         "OR descricao_situacao_tributaria IS NULL"},
        {"an exception rule whose tax situation is missing",
         "SELECT COUNT(*) FROM zavro_ven.v_item_grupo_icms "
         "WHERE (cst_simples_nacional IS NOT NULL AND descricao_cst_simples_nacional IS NULL) "
         "OR (cst_consumidor_final IS NOT NULL AND descricao_cst_consumidor_final IS NULL)"},
        {"a price-list exclusion naming a product of another group",
         "SELECT COUNT(*) FROM zavro_ven.item_grupo_icms_produto_pauta x, "
         "zavro_ven.item_grupo_icms i, zavro_ven.produto p "
         "WHERE x.sequencial_item_grupo_icms = i.sequencial_item_grupo_icms "
         "AND x.sequencial_produto = p.sequencial_produto "
         "AND NVL(p.sequencial_grupo_icms, 0) <> i.sequencial_grupo_icms"},
        {"a benefit missing from the benefit list",
         "SELECT COUNT(*) FROM zavro_ven.grupo_icms_beneficio_fiscal g WHERE NOT EXISTS "
         "(SELECT 1 FROM zavro_ven.v_beneficio_fiscal b "
         "WHERE b.codigo_beneficio_fiscal = g.beneficio_fiscal)"},
        {"a presumed credit without a formula for its state",
         "SELECT COUNT(*) FROM zavro_ven.grupo_icms_beneficio_fiscal g "
         "WHERE g.beneficio_fiscal = 'CP' AND "
         "zavro_ven.pkg_grupo_icms_beneficiofiscal.formula_beneficio(g.beneficio_fiscal, g.uf) "
         "IS NULL"},
        {"a tax situation with an empty attribute",
         "SELECT COUNT(*) FROM zavro_fis.situacao_tributaria "
         "WHERE codigo_tipo_tributacao IS NULL OR codigo_tipo_reducao IS NULL "
         "OR substituicao_tributaria IS NULL OR tributacao_monofasica IS NULL "
         "OR diferimento IS NULL"},
        {"a situation whose substitution flag and taxation type disagree",
         "SELECT COUNT(*) FROM zavro_fis.situacao_tributaria "
         "WHERE DECODE(substituicao_tributaria, 1, 1, 0) <> "
         "DECODE(codigo_tipo_tributacao, 5, 1, 0)"},
        {"a single-phase situation of another taxation type or code",
         "SELECT COUNT(*) FROM zavro_fis.situacao_tributaria "
         "WHERE DECODE(tributacao_monofasica, 1, 1, 0) <> "
         "DECODE(codigo_tipo_tributacao, 7, 1, 0) "
         "OR (tributacao_monofasica = 1 "
         "AND SUBSTR(codigo_situacao_tributaria, 2, 2) NOT IN ('02', '15', '53', '61'))"},
    };
    // EXPECT goes on after a failure, so one run reports every fault, each with its own text.
    for (const auto& f : faults)
        EXPECT_EQ(count(QString::fromUtf8(f.sql)), 0) << f.fault;
    // An empty table has no offenders and would pass the queries above, so the price-list
    // exclusions and the 'CP' benefits must have rows.
    EXPECT_GT(count("SELECT COUNT(*) FROM zavro_ven.item_grupo_icms_produto_pauta"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM zavro_ven.grupo_icms_beneficio_fiscal "
                    "WHERE beneficio_fiscal = 'CP'"),
              0);
}

ZAVRO_ON_EVERY_BACKEND(DemoData);

}  // namespace
