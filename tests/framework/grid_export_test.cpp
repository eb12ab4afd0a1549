#include "suite_fixture.h"

#include <framework/export/grid_export.h>
#include <ui/grid_view.h>
#include <ui/progress.h>

#include <QFile>
#include <QTemporaryDir>

using namespace zavro;
using framework::ExportFormat;

namespace {

QString contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Cattle lots in a grid that shows a code, a state chosen from a drop-down
// and a weight, and hides the name.
class GridExportTest : public test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connection->executeNative("CREATE TABLE \"LOTE\" (\"CODIGO\" NUMERIC, \"NOME\" VARCHAR(60), "
                                  "\"SITUACAO\" VARCHAR(1), \"PESO\" NUMERIC)");
        connection->startTransaction();
        for (int code = 1; code <= 250; ++code)
            connection->execute("INSERT INTO lote (codigo, nome, situacao, peso) VALUES (:c, :n, :s, :p)",
                                {{"c", code}, {"n", QStringLiteral("Lote %1").arg(code)},
                                 {"s", code % 2 ? "A" : "F"}, {"p", 1000.25 * code}});
        connection->commit();
        lots.setConnection(connection.get());
        lots.setSql("SELECT codigo, nome, situacao, peso FROM lote WHERE codigo <= :ultimo ORDER BY codigo");
        lots.params.set("ultimo", 200);
        lots.open();
        lots.fieldByName("PESO").displayFormat = "#,##0.00";
        grid.setDataset(&lots);
        grid.setColumns({{.name = "colCodigo", .fieldName = "CODIGO", .caption = "Código"},
                         {.name = "colNome", .fieldName = "NOME", .caption = "Nome", .visible = false},
                         {.name = "colSituacao", .fieldName = "SITUACAO", .caption = "Situação",
                          .pickList = {"Aberto", "Fechado"}, .pickValues = {"A", "F"}},
                         {.name = "colPeso", .fieldName = "PESO", .caption = "Peso"}});
    }
    void TearDown() override { ui::Progress::setWatcher({}); }
    QString path(const QString& name) const { return folder.filePath(name); }

    db::Query lots;
    ui::Grid grid;
    QTemporaryDir folder;
};

TEST_P(GridExportTest, TheVisibleColumnsGoWithTheirTitlesAndTheRowsOfTheStatement) {
    const int loaded = lots.loadedCount();
    lots.moveTo(5);
    user.answers << path("lotes");
    ASSERT_TRUE(framework::exportGrid(grid, "Lotes", ExportFormat::Csv, nullptr));
    ASSERT_EQ(user.requests.size(), 1u);
    EXPECT_EQ(user.requests[0].caption, "Exportar para CSV");
    EXPECT_EQ(user.requests[0].fileTypes, "Arquivo CSV (*.csv)");
    EXPECT_TRUE(user.requests[0].defaultValue.endsWith("/Lotes.csv"));
    const QStringList lines = contents(path("lotes.csv")).split("\r\n");
    ASSERT_EQ(lines.size(), 202);  // titles, 200 rows and the empty text after the last line break
    EXPECT_EQ(lines[0], QString::fromUtf8("\xEF\xBB\xBF") + "Código;Situação;Peso");
    EXPECT_EQ(lines[1], "1;Aberto;1000,25");
    EXPECT_EQ(lines[200], "200;Fechado;200050");
    // The grid keeps its place and its rows.
    EXPECT_EQ(lots.recNo(), 5);
    EXPECT_EQ(lots.loadedCount(), loaded);
}

TEST_P(GridExportTest, ACancelledExportLeavesNoFileAndAnUnwritableOneIsTold) {
    std::vector<int> steps;
    ui::Progress::setWatcher([&](const QString& label, int done, int) {
        EXPECT_EQ(label, "Exportando...");
        steps.push_back(done);
        return done < 50;
    });
    for (const ExportFormat format : {ExportFormat::Csv, ExportFormat::Xlsx}) {
        user.answers << path("lotes");
        EXPECT_FALSE(framework::exportGrid(grid, "Lotes", format, nullptr));
    }
    EXPECT_EQ(steps.back(), 50);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(user.told.isEmpty());

    ui::Progress::setWatcher({});
    user.answers << path("missing/lotes.xlsx");
    EXPECT_FALSE(framework::exportGrid(grid, "Lotes", ExportFormat::Xlsx, nullptr));
    ASSERT_EQ(user.told.size(), 1);
    EXPECT_TRUE(user.told[0].startsWith("Não foi possível gravar o arquivo " + path("missing/lotes.xlsx") + ": "));
}

ZAVRO_ON_EVERY_SUITE_BACKEND(GridExportTest);

}  // namespace
