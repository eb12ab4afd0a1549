/*
 * Checks the suite database from the outside, through SQL on a connection, once on SQLite and once
 * on PostgreSQL. Each SuiteDatabase test builds a new scratch database with schema and demo data,
 * so a test may change rows freely and the expected counts start from the demo data. Two plain
 * tests need no database: one parses schema text, the other translates the module's statements for
 * the production dialect. The same statement file also feeds the test that runs or prepares it on
 * each back-end.
 */
#include <database_fixture.h>

#include <db/database_error.h>
#include <suite_db/large_data.h>
#include <suite_db/schema_file.h>
#include <suite_db/suite_database.h>
#include <suite_db/suite_routines.h>

#include <QFile>
#include <QRegularExpression>

using namespace zavro;
using db::DatabaseError;
using db::Value;

namespace {

// A database created with the suite schema and the demo data.
class SuiteDatabase : public ::testing::TestWithParam<test::BackendKind> {
protected:
    void SetUp() override {
        connection = suite::openSuiteConnection(scratch.url());
        suite::createSuiteDatabase(*connection);
    }
    Value scalar(db::Connection& on, const QString& sql, const db::Parameters& parameters = {}) {
        const auto rows = test::allRows(on, sql, parameters);
        // No row gives a default Value, which reads as NULL, so a caller cannot tell a missing row
        // from a NULL column.
        return rows.empty() ? Value() : rows.front().front();
    }
    Value scalar(const QString& sql, const db::Parameters& parameters = {}) { return scalar(*connection, sql, parameters); }
    // The error a statement raises, as the user would read it.
    QString readableErrorOf(const QString& sql) {
        try {
            connection->execute(sql);
        } catch (const DatabaseError& e) {
            // The raw message is turned into the user's text by the database's own routine, on the
            // same connection, which must therefore still work after the failed statement.
            return scalar("select zavro.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", e.message()}}).toString();
        }
        return QStringLiteral("no error");
    }

    test::ScratchDatabase scratch{GetParam()};
    std::unique_ptr<db::Connection> connection;
};

TEST_P(SuiteDatabase, HoldsTheDemoGroupAndChangesNothingTheSecondTime) {
    EXPECT_EQ(suite::schemaState(*connection), suite::SchemaState::Current);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM zavro_fis.empresa").toDouble(), 5);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM zavro_pec.parametros").toDouble(), 3);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM zavro.empresas_permitidas").toDouble(), 5);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM dual").toDouble(), 1);
    EXPECT_EQ(scalar("SELECT nome FROM zavro_mat.natureza_operacao WHERE codigo_natureza_operacao = :c", {{"c", 5.101}}),
              Value("Venda de produção do estabelecimento"));
    EXPECT_THROW(suite::createSuiteDatabase(*connection), DatabaseError);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM zavro_fis.empresa").toDouble(), 5);
}

TEST_P(SuiteDatabase, AnOlderOrNewerSchemaIsAnotherVersion) {
    // The two versions just outside the accepted range. With an oldest upgradable version of 3 and
    // a current one of 5 they would be 2 and 6.
    for (const int version : {suite::kOldestUpgradableVersion - 1, suite::kSchemaVersion + 1}) {
        connection->execute("UPDATE zavro.zv_schema_version SET versao = :v", {{"v", version}});
        EXPECT_EQ(suite::schemaState(*connection), suite::SchemaState::OtherVersion) << version;
        EXPECT_THROW(suite::upgradeSuiteDatabase(*connection), DatabaseError) << version;
    }
}

TEST_P(SuiteDatabase, APreviousVersionIsUpgradedKeepingItsRows) {
    // A database as the previous version made it: no history table, no index of the
    // ICMS items' order, a company changed by its user.
    connection->execute("DROP TABLE zavro_pec.parametros_historico");
    // The index names are stored differently: PostgreSQL has a schema and a name, SQLite one name
    // with a dot in it. PostgreSQL also needs the sequence dropped by name, as DROP TABLE removes
    // only sequences owned by the table's columns.
    if (GetParam() == test::BackendKind::Postgres) {
        connection->executeNative("DROP SEQUENCE \"ZAVRO_PEC\".\"PARAMETROS_HISTORICO_SEQ\"");
        connection->executeNative("DROP INDEX \"ZAVRO_VEN\".\"ITEM_GRUPO_ICMS_ORDEM\"");
    } else {
        connection->executeNative("DROP INDEX \"ZAVRO_VEN.ITEM_GRUPO_ICMS_ORDEM\"");
    }
    connection->execute("UPDATE zavro.zv_schema_version SET versao = :v", {{"v", suite::kSchemaVersion - 1}});
    connection->execute("UPDATE zavro_pec.parametros SET serie = 'U7' WHERE codigo_empresa = 1");
    // Comes after the drops and before the state is read, so that neither the check nor the
    // upgrade works from a catalog still listing the dropped table.
    connection->refreshCatalog();
    ASSERT_EQ(suite::schemaState(*connection), suite::SchemaState::Upgradable);

    // The return value is the version the upgrade started from, not the one it reached.
    EXPECT_EQ(suite::upgradeSuiteDatabase(*connection), suite::kSchemaVersion - 1);
    EXPECT_EQ(suite::schemaState(*connection), suite::SchemaState::Current);
    // An upgrade that refilled the table from the demo data would lose 'U7', and one that added
    // the demo rows again would leave more than three.
    EXPECT_EQ(scalar("SELECT serie FROM zavro_pec.parametros WHERE codigo_empresa = 1"), Value("U7"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM zavro_pec.parametros").toDouble(), 3);
    connection->execute("INSERT INTO zavro_pec.parametros_historico (data_alteracao, usuario, codigo_empresa, tabela, "
                        "chave, coluna, operacao, valor_novo) VALUES (SYSDATE, USER, 1, 'T', 'K', 'C', 'A', 'x')");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM zavro_pec.parametros_historico").toDouble(), 1);
}

TEST_P(SuiteDatabase, KeepsTheSessionCompanyPerSession) {
    auto other = suite::openSuiteConnection(scratch.url());
    connection->execute("BEGIN ZAVRO.PKG_ZAVRO.SET_EMPRESA(:empresa); END;", {{"empresa", 3}});
    EXPECT_EQ(scalar("SELECT ZAVRO.PKG_ZAVRO.GET_EMPRESA FROM DUAL").toDouble(), 3);
    EXPECT_TRUE(scalar(*other, "SELECT ZAVRO.PKG_ZAVRO.GET_EMPRESA FROM DUAL").isNull());
    EXPECT_THROW(connection->execute("BEGIN ZAVRO.PKG_ZAVRO.SET_EMPRESA('três'); END;"), DatabaseError);
    connection->execute("BEGIN ZAVRO.SET_NLS_PARAMETERS; END;");
}

TEST_P(SuiteDatabase, ReadsTheUsersRightsAndCompanies) {
    const QString rights =
        "SELECT NVL(zavro.pkg_zavro.get_NO_INSERT,0) NO_INSERT, NVL(zavro.pkg_zavro.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(zavro.pkg_zavro.get_NO_DELETE,0) NO_DELETE from DUAL";
    auto row = test::allRows(*connection, rights).front();
    EXPECT_EQ(row, (db::Row{Value(0), Value(0), Value(0)}));
    connection->execute("INSERT INTO zavro.usuario_permissao (usuario, no_insert, no_update, no_delete) VALUES (USER, 1, 0, 1)");
    // The same session asks again and now gets 1, 0, 1, so the rights are read afresh and not kept
    // from the first query.
    row = test::allRows(*connection, rights).front();
    EXPECT_EQ(row, (db::Row{Value(1), Value(0), Value(1)}));
    EXPECT_EQ(scalar("SELECT ZAVRO.PERMISSAO_EMPRESA(2) FROM DUAL").toDouble(), 1);
    // Removes the link for every user, not just the current one. Of the five demo companies four
    // stay permitted, which the last query finds by calling the function on each row's code.
    connection->execute("DELETE FROM zavro.usuario_empresa WHERE codigo_empresa = 2");
    EXPECT_EQ(scalar("SELECT ZAVRO.PERMISSAO_EMPRESA(2) FROM DUAL").toDouble(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM zavro_fis.empresa WHERE ZAVRO.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1").toDouble(), 4);
}

TEST_P(SuiteDatabase, TurnsRealErrorsIntoReadableMessages) {
    // SQLite names no constraint in a foreign key error, so the missing parent (company 99) and
    // the existing children (company 1) share one sentence, while PostgreSQL tells them apart. For
    // the 7 characters of 'ABCDEFG' in a field of 5, the SQLite text names the field and the
    // PostgreSQL text the limit. The last case comes through in the back-end's own English, with
    // the table name in upper case.
    const struct {
        const char* sql;
        const char* sqlite;
        const char* postgres;
    } cases[] = {
        {"INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Outra')",
         "Já existe um registro com esta chave.", "Já existe um registro com esta chave."},
        {"INSERT INTO zavro_pec.parametros (codigo_empresa) VALUES (99)",
         "O registro está ligado a outro cadastro: o registro referenciado não existe ou há registros que dependem deste.",
         "Registro referenciado não encontrado (PARAMETROS_CODIGO_EMPRESA_fkey)."},
        {"DELETE FROM zavro_pec.parametros WHERE codigo_empresa = 1",
         "O registro está ligado a outro cadastro: o registro referenciado não existe ou há registros que dependem deste.",
         "Não é possível excluir ou alterar: existem registros dependentes em PARAMETROS_NATUREZA_OPERACAO."},
        {"INSERT INTO zavro_fis.empresa (codigo_empresa) VALUES (50)", "O campo RAZAO_SOCIAL é obrigatório.",
         "O campo RAZAO_SOCIAL é obrigatório."},
        {"UPDATE zavro_pec.parametros SET serie = 'ABCDEFG' WHERE codigo_empresa = 1",
         "Valor muito longo para o campo SERIE.", "Valor muito longo: o campo aceita no máximo 5 caracteres."},
        {"SELECT 1 FROM nao_existe", "no such table: NAO_EXISTE", "relation \"NAO_EXISTE\" does not exist"},
    };
    for (const auto& c : cases) {
        const char* expected = GetParam() == test::BackendKind::Sqlite ? c.sqlite : c.postgres;
        EXPECT_EQ(readableErrorOf(QString::fromUtf8(c.sql)), QString::fromUtf8(expected)) << c.sql;
    }
}

TEST_P(SuiteDatabase, ChildKeysComeFromTheSequences) {
    const double first = scalar("SELECT ZAVRO_PEC.SQ_PARAMETROS_TFSA.NEXTVAL FROM DUAL").toDouble();
    const double second = scalar("SELECT ZAVRO_PEC.SQ_PARAMETROS_TFSA.NEXTVAL FROM DUAL").toDouble();
    EXPECT_EQ(second, first + 1);
    EXPECT_GT(first, 1) << "the demo data drew the first value";
}

ZAVRO_ON_EVERY_BACKEND(SuiteDatabase);

TEST(SchemaFile, ReadsTablesViewsAndSequencesAndNamesBadLines) {
    // The input mixes cases to show that names come out in upper case: zavro.t_ordem becomes ZAVRO
    // and T_ORDEM. The second argument is the name that error messages start with.
    const auto schema = suite::parseSchema(
        "# comment\ntable ZAVRO.T\n  ID number key\n  NOME text 40 notnull\n  PAI number -> ZAVRO.P.ID\nindex zavro.t_ordem zavro.t pai nome\n"
        "index zavro.t_pai zavro.t pai id present\n"
        "view zavro.v\n  SELECT id\n  FROM zavro.t\nsequence ZAVRO.SQ_T\n",
        "x.schema");
    ASSERT_EQ(schema.tables.size(), 2u);
    EXPECT_EQ(schema.tables[0].primaryKey, QStringList{"ID"});
    EXPECT_EQ(schema.tables[0].columns[1].length, 40);
    EXPECT_TRUE(schema.tables[0].columns[1].notNull);
    EXPECT_EQ(schema.tables[0].foreignKeys.front().table, "ZAVRO.P");
    ASSERT_EQ(schema.indexes.size(), 2u);
    EXPECT_EQ(schema.indexes.front().schema, "ZAVRO");
    EXPECT_EQ(schema.indexes.front().name, "T_ORDEM");
    EXPECT_EQ(schema.indexes.front().table, "ZAVRO.T");
    EXPECT_EQ(schema.indexes.front().columns, (QStringList{"PAI", "NOME"}));
    EXPECT_FALSE(schema.indexes.front().firstColumnPresent);
    // The trailing word "present" sets a flag and is not taken as a third column.
    EXPECT_EQ(schema.indexes.back().columns, (QStringList{"PAI", "ID"}));
    EXPECT_TRUE(schema.indexes.back().firstColumnPresent) << "of the rows with a parent";
    EXPECT_EQ(schema.tables[0].columns.size(), 3u) << "an index is no column";
    // A view is kept among the tables, as the second entry here; its lines lose their indentation
    // and are joined by line breaks, and the SQL keeps its case.
    EXPECT_EQ(schema.tables[1].viewSql, "SELECT id\nFROM zavro.t");
    EXPECT_EQ(schema.sequences, QStringList{"ZAVRO.SQ_T"});
    // Each text has one bad line, and the number in the message counts from 1: in the second case
    // the table line is 1 and the column without a length is 2.
    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"  ID number", "x.schema:1: a column before any table"},
        {"table T\n  NOME text", "x.schema:2: a text column needs its length"},
        {"table T\n  NOME texto 5", "x.schema:2: unknown column type \"texto\""},
        {"tabela T", "x.schema:1: expected \"table SCHEMA.NAME\" or \"view SCHEMA.NAME\""},
        {"table T\n  ID number -> T.ID", "x.schema:2: a reference is SCHEMA.TABLE.COLUMN"},
        {"table T\nindex I", "x.schema:2: expected \"index SCHEMA.NAME SCHEMA.TABLE COLUMN...\""},
    };
    for (const auto& b : bad) {
        try {
            suite::parseSchema(QString::fromUtf8(b.text), "x.schema");
            ADD_FAILURE() << "accepted: " << b.text;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), b.error);
        }
    }
}

}  // namespace

namespace {

// The module's statements, one per line (the file beside this test).
QStringList moduleStatements() {
    // The macro has to be a string literal, as it is joined to another one in the message below.
    // An unreadable file throws, so it cannot pass for a list without statements.
    QFile file(QStringLiteral(ZAVRO_MODULE_STATEMENTS));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " ZAVRO_MODULE_STATEMENTS);
    QStringList statements;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // A statement must fit on one line. The test for "--" looks at the untrimmed line, so a
        // comment has to start in the first column.
        if (!line.trimmed().isEmpty() && !line.startsWith(QStringLiteral("--")))
            statements << line;
    }
    return statements;
}

// Queries run with every parameter bound to NULL; statements that write are
// prepared only, so that the demo data stays as it is.
TEST_P(SuiteDatabase, EveryStatementOfTheModuleRunsOrPrepares) {
    const QStringList statements = moduleStatements();
    // Guards the loop: a file cut short or emptied would otherwise pass with little or nothing
    // checked.
    ASSERT_GT(statements.size(), 150);
    for (const QString& sql : statements) {
        try {
            // A line may translate to several parts, and each is treated by its kind. The try is
            // inside the statement loop, so one bad statement is reported and the rest are still
            // checked.
            for (const db::TranslatedPart& part : connection->translate(sql).parts) {
                if (part.isCommit)
                    continue;
                if (!part.returnsRows) {
                    connection->prepareOnly(part);
                    continue;
                }
                // A comparison with NULL matches nothing, so the run shows that the back-end
                // accepts the statement's syntax and names, not that its rows are right.
                db::Parameters nulls;
                for (const QString& name : part.parameters)
                    nulls.set(name, Value());
                test::allRows(*connection, sql, nulls);
            }
        } catch (const DatabaseError& e) {
            ADD_FAILURE() << sql.toStdString() << "\n  " << e.message().toStdString();
        }
    }
}

// On the production database the module's statements go as written (through
// ODBC): each `:name` becomes a `?` marker and the names are bound in marker order.
TEST(ProductionDialect, EveryStatementOfTheModuleGoesAsWrittenButItsParameters) {
    static const QRegularExpression parameter(QStringLiteral(R"(:(\w+))"));
    const QStringList statements = moduleStatements();
    ASSERT_GT(statements.size(), 150);
    for (const QString& sql : statements) {
        QString expected = sql.trimmed();
        QStringList names;
        // Collected before the replacement removes the names, and with repeats kept: "a = :x OR b
        // = :x" becomes "a = ? OR b = ?" and gives x, x, one name per marker.
        for (const QRegularExpressionMatch& match : parameter.globalMatch(expected))
            names << match.captured(1);
        expected.replace(parameter, QStringLiteral("?"));
        const db::TranslatedStatement translated = db::translateStatement(sql, db::Dialect::Production, {});
        ASSERT_EQ(translated.parts.size(), 1u) << sql.toStdString();
        EXPECT_EQ(translated.parts.front().text, expected) << sql.toStdString();
        EXPECT_EQ(translated.parts.front().parameters, names) << sql.toStdString();
    }
}

TEST_P(SuiteDatabase, RoutinesRefuseArgumentsOfTheWrongKind) {
    for (const char* sql : {"SELECT ZAVRO.PERMISSAO_EMPRESA('um') FROM DUAL",
                            "SELECT ZAVRO_FIN.VALOR_INDICE(1, 'ontem') FROM DUAL",
                            "SELECT ZAVRO_FIN.VALOR_INDICE('dois', SYSDATE) FROM DUAL",
                            "SELECT zavro_fis.pkg_conta_contabil.possui_filhos('x') FROM DUAL",
                            "SELECT zavro_ven.pkg_grupo_icms_beneficiofiscal.formula_beneficio('GO0001') FROM DUAL",
                            "BEGIN ZAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.CONTABILIZA('três'); END;"}) {
        EXPECT_THROW(connection->execute(QString::fromUtf8(sql)), DatabaseError) << sql;
    }
    // PostgreSQL refuses further statements in a transaction after an error until it is rolled
    // back, so this query shows that the failures left no such state.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM dual").toDouble(), 1) << "the connection stays usable";
}

}  // namespace

namespace {

TEST_P(SuiteDatabase, TheOnlineAccountingRaisesCtbOnlineAndRecordsWhatItFound) {
    // Company 1 must pass without an exception; the single row expected further down also shows
    // that it left no entry.
    connection->execute("BEGIN ZAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.CONTABILIZA(1); END;");
    try {
        connection->execute("BEGIN ZAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.CONTABILIZA(3); END;");
        FAIL() << "the inactive commitment of company 3 went unnoticed";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("CTB_ONLINE")) << e.message().toStdString();
    }
    // The session's company is set before the findings are written. grava_inconsistencia takes no
    // arguments, so it depends on what the calls before it left behind, and the order must stay.
    connection->execute("BEGIN ZAVRO.PKG_ZAVRO.SET_EMPRESA(3); END;");
    connection->execute("BEGIN\n  ZAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;\nEND;");
    const auto rows = test::allRows(*connection, "select i.*, substr(i.descricao_erro, 1, 250) descricao from "
                                                 "zavro_fis.inconsistencia_contabilizacao i order by i.data, i.especie");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], Value(3));
    // The alias descricao follows the columns of i.*, so it is the last one however many the table
    // has.
    EXPECT_EQ(rows[0].back(), Value("Empenho do adiantamento 1130499 inexistente ou inativo"));
    connection->execute("BEGIN  ZAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE ZAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM zavro_fis.inconsistencia_contabilizacao").toDouble(), 0);
}

TEST_P(SuiteDatabase, TheGeneratorAddsVolumesOfTheSameShape) {
    // The expected counts are demo rows plus generated ones: 5 + 3 companies, 3 + 3 parameter rows
    // and 5 + 3 permitted companies. The last number, 300, comes back as the items of group 9999.
    suite::generateLargeData(*connection, {3, 2000, 500, 300});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM zavro_fis.empresa").toDouble(), 8);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM zavro_pec.parametros").toDouble(), 6);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM zavro.empresas_permitidas").toDouble(), 8);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM zavro_ven.produto WHERE produto_cupim = 1").toDouble(), 1 + 4);
    EXPECT_EQ(scalar("SELECT descricao FROM zavro_ven.produto WHERE codigo_produto = 100007"), Value("Produto Gerado 7"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM zavro_ven.entidade WHERE ativa = 0").toDouble(), 1 + 10);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM zavro_ven.v_item_grupo_icms i, zavro_ven.grupo_icms g "
                     "WHERE i.sequencial_grupo_icms = g.sequencial_grupo_icms AND g.codigo_grupo_icms = 9999").toDouble(), 300);
}

TEST_P(SuiteDatabase, EachSessionSeesOnlyItsOwnHandOverRows) {
    auto other = suite::openSuiteConnection(scratch.url());
    connection->execute("INSERT INTO zavro.zavro_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 1)");
    // Only PostgreSQL is given a second writer here. Both sessions store the same name, with '3'
    // and '2'; the first must find its own '3', also after the other has deleted by the same
    // pattern. The asterisks are plain characters in LIKE, and % is the wildcard.
    if (GetParam() == test::BackendKind::Postgres) {
        other->execute("INSERT INTO zavro.zavro_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 1)");
        EXPECT_EQ(scalar("select c_value from zavro.zavro_session where name like '*BDE*%'"), Value("3"));
        other->execute("delete zavro.zavro_session where name like '*BDE*%'");
        EXPECT_EQ(scalar("select c_value from zavro.zavro_session where name like '*BDE*%'"), Value("3"));
    }
    connection->execute("delete zavro.zavro_session where name like '*BDE*%'");
    EXPECT_TRUE(scalar("select c_value from zavro.zavro_session").isNull());
}

TEST_P(SuiteDatabase, IndexValuesAndAccountChildren) {
    EXPECT_EQ(scalar("SELECT ZAVRO_FIN.VALOR_INDICE(1, TO_DATE('15/06/2024', 'DD/MM/YYYY')) FROM DUAL").toDouble(), 25.21);
    // The expected value is fixed while the date is today's, so the demo data has to give 26.78 on
    // whatever day the test runs.
    EXPECT_EQ(scalar("SELECT zavro_fin.valor_indice(1, trunc(sysdate)) FROM DUAL").toDouble(), 26.78);
    EXPECT_TRUE(scalar("SELECT ZAVRO_FIN.VALOR_INDICE(1, TO_DATE('15/06/2020', 'DD/MM/YYYY')) FROM DUAL").isNull());
    EXPECT_EQ(scalar("SELECT zavro_fis.pkg_conta_contabil.possui_filhos(1) FROM DUAL").toDouble(), 1);
    EXPECT_EQ(scalar("SELECT zavro_fis.pkg_conta_contabil.possui_filhos(2) FROM DUAL").toDouble(), 0);
}

}  // namespace
