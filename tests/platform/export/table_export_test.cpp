#include <export/spreadsheet_formats.h>
#include <export/table_export.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace zavro;
using exporting::CellKind;
using exporting::ExportColumn;
using exporting::ExportOutcome;

namespace {

// Rows held in memory.
class RowsOf : public exporting::RowReader {
public:
    explicit RowsOf(std::vector<std::vector<db::Value>> rows) : rows_(std::move(rows)) {}
    bool next(std::vector<db::Value>& cells) override {
        if (next_ >= rows_.size())
            return false;
        cells = rows_[next_++];
        return true;
    }

private:
    std::vector<std::vector<db::Value>> rows_;
    std::size_t next_ = 0;
};

// A company, a weight, a date and a remark: the cells a spreadsheet must tell apart.
const std::vector<ExportColumn> kColumns{{"Empresa", CellKind::Number, "", 60},
                                         {"Peso", CellKind::Number, "#,##0.00", 80},
                                         {"Entrada", CellKind::Date, "", 80},
                                         {"Observação", CellKind::Text, "", 200}};

std::vector<std::vector<db::Value>> sampleRows() {
    return {{1, 1234.5, QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QStringLiteral("Fazenda Boa Vista")},
            {2, db::Value(), QDateTime(QDate(2026, 3, 2), QTime(14, 30)), QStringLiteral("Lote; \"especial\"\nsegunda linha")},
            {3, 0.1, db::Value(), db::Value()}};
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One member of a zip file.
QByteArray unzipped(const QString& path, const QString& member) {
    QProcess unzip;
    unzip.start("unzip", {"-p", path, member});
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
}

class TableExportTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString path(const QString& name) const { return folder.filePath(name); }
};

TEST_F(TableExportTest, CsvIsUtf8WithSemicolonsDecimalCommasAndQuotedCells) {
    RowsOf rows(sampleRows());
    const ExportOutcome outcome = exporting::writeCsv(path("lista.csv"), kColumns, rows);
    ASSERT_TRUE(outcome.written()) << outcome.error.toStdString();
    EXPECT_EQ(outcome.rows, 3);
    EXPECT_EQ(QString::fromUtf8(contents(path("lista.csv"))),
              QString::fromUtf8("\xEF\xBB\xBF"
                                "Empresa;Peso;Entrada;Observação\r\n"
                                "1;1234,5;01/03/2026;Fazenda Boa Vista\r\n"
                                "2;;02/03/2026 14:30:00;\"Lote; \"\"especial\"\"\nsegunda linha\"\r\n"
                                "3;0,1;;\r\n"));
}

TEST_F(TableExportTest, XlsxHoldsNumbersAndDatesWithTheirDisplayFormats) {
    RowsOf rows(sampleRows());
    const ExportOutcome outcome = exporting::writeXlsx(path("lista.xlsx"), "Parâmetros: compra", kColumns, rows);
    ASSERT_TRUE(outcome.written()) << outcome.error.toStdString();
    const QString sheet = QString::fromUtf8(unzipped(path("lista.xlsx"), "xl/worksheets/sheet1.xml"));
    const QString styles = QString::fromUtf8(unzipped(path("lista.xlsx"), "xl/styles.xml"));
    const QString workbook = QString::fromUtf8(unzipped(path("lista.xlsx"), "xl/workbook.xml"));
    // Numbers are numbers, dates are day numbers, texts are written inline in this mode.
    EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"B2\" s=\"\\d+\"><v>1234.5</v></c>"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"C2\" s=\"\\d+\"><v>46082</v></c>")));
    EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"C3\" s=\"\\d+\"><v>46083.6041666666")));
    EXPECT_TRUE(sheet.contains("Fazenda Boa Vista"));
    EXPECT_TRUE(sheet.contains("Observação"));
    EXPECT_FALSE(sheet.contains("r=\"B3\""));  // a null leaves the cell empty
    EXPECT_TRUE(styles.contains("formatCode=\"#,##0.00\""));
    EXPECT_TRUE(styles.contains("formatCode=\"dd/mm/yyyy\""));
    EXPECT_TRUE(styles.contains("formatCode=\"dd/mm/yyyy hh:mm:ss\""));
    EXPECT_TRUE(workbook.contains("name=\"Parâmetros_ compra\""));
    // A new workbook has a new file's permissions; one written again keeps those it had.
    QFile plain(path("plain.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const auto modeOf = [&](const char* name) {
        return QFile::permissions(path(name)) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    };
    EXPECT_EQ(modeOf("lista.xlsx"), modeOf("plain.txt"));
    const QFile::Permissions kept = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QFile::setPermissions(path("lista.xlsx"), kept);
    RowsOf again(sampleRows());
    ASSERT_TRUE(exporting::writeXlsx(path("lista.xlsx"), "Lista", kColumns, again).written());
    EXPECT_EQ(modeOf("lista.xlsx"), kept);
}

TEST_F(TableExportTest, ACancelOrFailureLeavesTheFileThatWasThere) {
    struct Case {
        const char* name;
        bool xlsx;
    };
    for (const Case& format : {Case{"lista.csv", false}, Case{"lista.xlsx", true}}) {
        SCOPED_TRACE(format.name);
        {
            QFile before(path(format.name));
            ASSERT_TRUE(before.open(QIODevice::WriteOnly));
            before.write("earlier");
        }
        RowsOf rows(sampleRows());
        const auto cancelAtSecond = [](int written) { return written < 2; };
        const ExportOutcome outcome =
            format.xlsx ? exporting::writeXlsx(path(format.name), "Lista", kColumns, rows, cancelAtSecond)
                        : exporting::writeCsv(path(format.name), kColumns, rows, cancelAtSecond);
        EXPECT_EQ(outcome.status, ExportOutcome::Status::Cancelled);
        EXPECT_EQ(contents(path(format.name)), "earlier");
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"lista.csv", "lista.xlsx"}));

    for (const bool xlsx : {false, true}) {
        RowsOf rows(sampleRows());
        const QString missing = path("missing/folder/lista");
        const ExportOutcome outcome = xlsx ? exporting::writeXlsx(missing, "Lista", kColumns, rows)
                                           : exporting::writeCsv(missing, kColumns, rows);
        EXPECT_EQ(outcome.status, ExportOutcome::Status::Failed);
        EXPECT_FALSE(outcome.error.isEmpty());
    }
}

TEST(CsvNumber, IsTheShortestTextThatReadsBackWithoutAnExponent) {
    const struct {
        double number;
        const char* written;
    } cases[] = {
        {2800.5, "2800,5"},
        {0.1, "0,1"},
        {1234567.891, "1234567,891"},
        {-12.25, "-12,25"},
        {0.30000000000000004, "0,30000000000000004"},
        {2.0 / 3, "0,6666666666666666"},
        {100000, "100000"},
        {123456789012345, "123456789012345"},
        {1e15, "1000000000000000"},
        {1.5e20, "150000000000000000000"},
        {1e-7, "0,0000001"},
        {1e-30, "0,000000000000000000000000000001"},
        {0, "0"},
        {-0.0, "0"},
        {std::nan(""), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exporting::csvNumber(c.number), QString::fromLatin1(c.written)) << c.number;
}

TEST(SpreadsheetNumberFormat, ShowsNumbersAsTheirDisplayFormatDoes) {
    const struct {
        const char* display;
        const char* spreadsheet;
    } cases[] = {{"", "General"},
                 {"##,###,##0.000", "#,##0.000"},
                 {",0.00", "#,##0.00"},  // a comma anywhere in the whole part groups thousands
                 {"#,##0.00;-#,##0.00", "#,##0.00;-#,##0.00"},
                 {"00,0", "#,000"},
                 {"##0.00", "##0.00"},
                 {"0.00%", "0.00\\%"},  // text to the display format, not a percentage
                 {"R$ #,##0.00", "\\R\\$ #,##0.00"},
                 {"0.0 'kg'", "0.0 \"kg\""},
                 {"0.00;", "0.00;-0.00"},  // an empty section shows as the first
                 {"0.00;;\"zero\"", "0.00;-0.00;\"zero\""},
                 {"0.0 'd\"a'", "0.0 \"d\"\\\"\"a\""},
                 {"Qtde ,0", "\\Q\\t\\d\\e #,##0"},
                 {"0.00E+00", "0.00E+00"}};
    for (const auto& [display, spreadsheet] : cases)
        EXPECT_EQ(exporting::spreadsheetNumberFormat(display), spreadsheet) << display;
}

}  // namespace
