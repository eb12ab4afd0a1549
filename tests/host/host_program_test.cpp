// The host program as a person or a script starts it.
#include <database_fixture.h>

#include <QProcess>
#include <QTemporaryDir>

using namespace zavro;
using zavro::test::BackendKind;

namespace {

struct HostRun {
    int exitCode;
    QString out;
    QString err;
};

HostRun runProgram(const char* program, const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.start(QString::fromLocal8Bit(program), arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

HostRun runHost(const QStringList& arguments) { return runProgram(ZAVRO_HOST_PATH, arguments); }

class HostProgram : public ::testing::TestWithParam<BackendKind> {
protected:
    test::ScratchDatabase database{GetParam()};
};

TEST_P(HostProgram, InitDbCreatesOnceThenChangesNothing) {
    const HostRun first = runHost({"--init-db", database.url()});
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_EQ(first.out.trimmed(), QStringLiteral("Created the suite database with demo data in %1").arg(database.url()));
    const HostRun second = runHost({"--init-db", database.url()});
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_EQ(second.out.trimmed(), QStringLiteral("%1 already holds the suite database; nothing changed").arg(database.url()));
}

TEST_P(HostProgram, ShowsTheModuleAndItConsumesTheHandOverRows) {
    QTemporaryDir shots;
    const HostRun run = runHost({"--db", database.url(), "--language", "2", "--screenshots", shots.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const char* screen :
         {"F_ParametrosCompraGado", "F_Grupo_Icms", "F_Grupo_Icms_Detalhe", "F_Grupo_Icms_Item",
          "F_Grupo_Icms_Item-TabGeral", "F_Grupo_Icms_Item-tabConsumidorFinal", "F_Grupo_Icms_Detalhe_Copiar",
          "F_Grupo_Icms_Item_Imposto", "F_GrupoIcmsItemProdutoPauta", "F_Grupo_Icms_Item_BeneficioFiscal",
          "F_Grupo_Icms_Item_BeneficioFiscal-ID", "F_ParametrosCompraGadoDetalhe",
          "F_ParametrosCompraGadoDetalhe-TabSheet1", "F_ParametrosCompraGadoDetalhe-TabSheet5",
          "F_ParametrosCompraGadoDetalhe-TabSFunruralGeral", "F_ParametrosCompraGadoDetalhe-TabSDanfeFolha",
          "F_ParametrosCompraGadoDetalhe-TabSDanfeReceita", "F_ParametrosCompraGadoDetalhe-tbsComposicaoAliquota",
          "F_PesquisaGlobal5", "F_PesquisaGlobal2", "F_FiltroGlobal2", "F_FiltroGlobal", "PreviewWindow", "F_Preview",
          "F_Erro", "F_ProcessarContabilizacaoInconsistencia", "F_VerificaParametros", "F_ComparaParametros",
          "F_LocalizaConfiguracao"})
        EXPECT_TRUE(QFile::exists(shots.filePath(QString::fromLatin1(screen) + QStringLiteral(".png")))) << screen;
    const auto connection = database.connect();
    EXPECT_TRUE(test::allRows(*connection, QStringLiteral("SELECT NAME FROM ZAVRO.ZAVRO_SESSION")).empty());
    // The inconsistencies recorded for the tour's picture are taken back.
    EXPECT_TRUE(test::allRows(*connection, QStringLiteral("SELECT 1 FROM ZAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO")).empty());
}

TEST_P(HostProgram, ChecksEveryCompanysParametersForAnAdministratorsScript) {
    // An empty database is not set up by a check.
    const HostRun empty = runHost({"--db", database.url(), "--check-parameters"});
    EXPECT_EQ(empty.exitCode, 2);
    EXPECT_TRUE(empty.err.contains("holds no suite database")) << empty.err.toStdString();
    ASSERT_EQ(runHost({"--init-db", database.url()}).exitCode, 0);
    const HostRun failing = runHost({"--db", database.url(), "--check-parameters"});
    EXPECT_EQ(failing.exitCode, 1) << failing.err.toStdString();
    const QStringList lines = failing.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "3\tCarnes do Cerrado S.A.\t10\tAtenção! Informe o Local Recebimento de Animais - Aba Abate / "
                        "Escala.\tAbate › Escala");
    // Mended, the demo's third company passes every rule.
    database.connect()->execute(QStringLiteral(
        "UPDATE zavro_pec.parametros SET local_recebimento_animais = 'Curral Central', forma_impressao_etiqueta = 'UN', "
        "exibir_resumo_abate_destino = 1, funrural_pessoa_fisica = 0, funrural_pf_gilral = 0, funrural_pf_contribuicao = 0, "
        "funrural_pf_senar = 0, funrural_pessoa_juridica = 0, funrural_pj_gilral = 0, funrural_pj_contribuicao = 0, "
        "funrural_pj_senar = 0 WHERE codigo_empresa = 3"));
    const HostRun passing = runHost({"--db", database.url(), "--check-parameters"});
    EXPECT_EQ(passing.exitCode, 0) << passing.out.toStdString();
    EXPECT_TRUE(passing.out.isEmpty());
}

TEST_P(HostProgram, PrintsACompanysHistoryForAScript) {
    ASSERT_EQ(runHost({"--init-db", database.url()}).exitCode, 0);
    const auto connection = database.connect();
    const QString insert = QStringLiteral(
        "INSERT INTO zavro_pec.parametros_historico (data_alteracao, usuario, codigo_empresa, tabela, chave, coluna, "
        "operacao, valor_anterior, valor_novo) VALUES (:quando, 'ANA', :empresa, 'ZAVRO_PEC.PARAMETROS', "
        "'CODIGO_EMPRESA=1', 'SERIE', 'A', :antes, '2')");
    connection->execute(insert, {{"quando", db::Value(QDate(2026, 1, 5), QTime(9, 30))}, {"empresa", 1}, {"antes", "1"}});
    connection->execute(insert, {{"quando", db::Value(QDate(2026, 2, 7), QTime(10, 0))}, {"empresa", 1},
                                 {"antes", "a\tb\nc"}});
    connection->execute(insert, {{"quando", db::Value(QDate(2026, 2, 8))}, {"empresa", 2}, {"antes", "x"}});

    const HostRun all = runHost({"--db", database.url(), "--history", "1"});
    EXPECT_EQ(all.exitCode, 0) << all.err.toStdString();
    EXPECT_EQ(all.out, "2026-02-07 10:00:00\tANA\t1\tFaturamento › Série\ta\\tb\\nc\t2\tA\tZAVRO_PEC.PARAMETROS\t"
                       "CODIGO_EMPRESA=1\n"
                       "2026-01-05 09:30:00\tANA\t1\tFaturamento › Série\t1\t2\tA\tZAVRO_PEC.PARAMETROS\t"
                       "CODIGO_EMPRESA=1\n");
    const HostRun since = runHost({"--db", database.url(), "--history", "1", "--since", "2026-02-01"});
    EXPECT_EQ(since.out.count(u'\n'), 1) << since.out.toStdString();
}

TEST(HostHelp, BothProgramsPrintTheirUsageAndExitWithZero) {
    for (const char* program : {ZAVRO_HOST_PATH, ZAVRO_SQL_PATH}) {
        const HostRun run = runProgram(program, {"--help"});
        EXPECT_EQ(run.exitCode, 0) << program;
        EXPECT_TRUE(run.out.startsWith("usage: zavro-")) << run.out.toStdString();
    }
}

TEST_P(HostProgram, RefusesADatabaseWithAnotherSchemaVersion) {
    ASSERT_EQ(runHost({"--init-db", database.url()}).exitCode, 0);
    database.connect()->execute(QStringLiteral("UPDATE ZAVRO.ZV_SCHEMA_VERSION SET VERSAO = 99"));
    const HostRun run = runHost({"--init-db", database.url()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("holds another version of the suite schema"))) << run.err.toStdString();
}

// A database URL's secret is shown nowhere: not by the host when the database
// cannot be opened, checked or created, nor by the SQL tool.
TEST_P(HostProgram, ASecretInTheDatabaseUrlIsNeverShown) {
    const QStringList urls =
        GetParam() == BackendKind::Postgres
            ? QStringList{"postgresql://zavro:s3cret@127.0.0.1:1/x", "postgresql://127.0.0.1:1/x?password=s3cret"}
            : QStringList{"sqlite:/no/such/folder/x.db?password=s3cret", "odbc:DSN=zavro;UID=u;PWD=s3cret"};
    for (const QString& url : urls) {
        const struct {
            const char* program;
            QStringList arguments;
        } runs[] = {
            {ZAVRO_HOST_PATH, {"--db", url, "--screenshots", "/tmp"}},
            {ZAVRO_HOST_PATH, {"--check-parameters", "--db", url}},
            {ZAVRO_HOST_PATH, {"--init-db", url}},
            {ZAVRO_SQL_PATH, {url, "select 1 from dual"}},
        };
        for (const auto& run : runs) {
            SCOPED_TRACE((QString::fromLatin1(run.program).section('/', -1) + ' ' + run.arguments.join(' ')).toStdString());
            const HostRun ran = runProgram(run.program, run.arguments);
            EXPECT_NE(ran.exitCode, 0);
            EXPECT_FALSE(ran.err.isEmpty()) << "the failure is told";
            EXPECT_FALSE((ran.out + ran.err).contains("s3cret")) << ran.err.toStdString();
        }
    }
}

ZAVRO_ON_EVERY_BACKEND(HostProgram);

TEST(HostProgramFailures, SayWhatIsWrongInOneLineAndExitWithTwo) {
    QTemporaryDir folder;
    const QString missingFolderDb = QStringLiteral("sqlite:") + folder.filePath(QStringLiteral("no/such/folder.db"));
    const struct {
        QStringList arguments;
        const char* expected;
    } cases[] = {
        {{"--language", "9"}, "zavro-host: --language: \"9\" is not 1, 2 or 3"},
        {{"--db", "mysql://x"}, "zavro-host: cannot open database mysql://x: Unknown database URL"},
        {{"--db", missingFolderDb}, "zavro-host: cannot open database"},
    };
    for (const auto& c : cases) {
        const HostRun run = runHost(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.expected;
        EXPECT_TRUE(run.err.startsWith(QString::fromUtf8(c.expected))) << run.err.toStdString();
        EXPECT_EQ(run.err.trimmed().count(u'\n'), 0) << run.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("no"))));
}

}  // namespace

namespace {

HostRun runSql(const QStringList& arguments, const QByteArray& input = {}) {
    return runProgram(ZAVRO_SQL_PATH, arguments, input);
}

class SqlTool : public ::testing::TestWithParam<BackendKind> {
protected:
    test::ScratchDatabase database{GetParam()};
};

TEST_P(SqlTool, ShowsTheTranslationAndTheRowsAndNamesErrors) {
    ASSERT_EQ(runHost({"--init-db", database.url()}).exitCode, 0);
    const HostRun translated = runSql({database.url(), "--translate-only", "select nvl(dummy, 'y') d from dual"});
    EXPECT_EQ(translated.exitCode, 0);
    EXPECT_EQ(translated.err.trimmed(),
              "select COALESCE(\"DUMMY\", 'y') \"D\" from (SELECT CAST('X' AS VARCHAR(1)) AS \"DUMMY\") \"DUAL\"");
    EXPECT_TRUE(translated.out.isEmpty());

    const HostRun rows = runSql({database.url(), "--param", "n=3", "select dummy, :n * 2 dobro from dual"});
    EXPECT_EQ(rows.exitCode, 0) << rows.err.toStdString();
    EXPECT_EQ(rows.out, "DUMMY\tDOBRO\nX\t6\n");

    const HostRun several = runSql({database.url(), "-"}, "select 1 um from dual\nselect * from nao_existe\n");
    EXPECT_EQ(several.exitCode, 1);
    EXPECT_TRUE(several.out.startsWith("UM\n1\n")) << several.out.toStdString();
    EXPECT_TRUE(several.err.contains("error: ")) << several.err.toStdString();

    const HostRun prepared = runSql({database.url(), "--prepare-only", "delete from dual where dummy = :x"});
    EXPECT_EQ(prepared.exitCode, 0) << prepared.err.toStdString();
    EXPECT_EQ(test::allRows(*database.connect(), "SELECT dummy FROM dual").size(), 1u);
}

ZAVRO_ON_EVERY_BACKEND(SqlTool);

}  // namespace
