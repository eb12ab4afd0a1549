/*
 * Drives the criteria filter dialog against a real table on each back-end and checks the statement
 * and the rows it leaves in the browse query. SetUp builds four companies and opens `browse`;
 * filter() fills the dialog's criterion rows while it is shown and confirms it; names() then walks
 * the browse. Messages to the user are collected in `told`, so a test can also prove that none
 * appeared.
 */
#include <database_fixture.h>
#include <recorded_dialogs.h>
#include <modal_driver.h>

#include <framework/filter/criteria_filter_dialog.h>
#include <ui/dialogs.h>

#include <QAbstractButton>
#include <QTableView>

using namespace zavro;

namespace {

class CriteriaFilterTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db().executeNative("CREATE TABLE \"DUAL\" (\"DUMMY\" VARCHAR(1))");
        db().executeNative("INSERT INTO \"DUAL\" VALUES ('X')");
        // PostgreSQL's DATE holds a day without a time, so the column is a timestamp to the second
        // there.
        db().executeNative(QString("CREATE TABLE \"EMPRESA\" (\"CODIGO\" NUMERIC NOT NULL PRIMARY KEY, "
                                   "\"NOME\" VARCHAR(40), \"CRIADO\" %1)")
                               .arg(onPostgres() ? "TIMESTAMP(0)" : "DATE"));
        const QStringList names = {"Boi Gordo", "Frigorífico d'Oeste", "Casa do Boi", "Açougue"};
        // Gives codes 5, 10, 15 and 20 and dates 01/03/2024 to 04/03/2024, in the order of the
        // names; the expected results below follow from these.
        for (int i = 0; i < names.size(); ++i)
            db().execute("INSERT INTO empresa (codigo, nome, criado) VALUES (:c, :n, TO_DATE(:d, 'DD/MM/YYYY'))",
                         {{"c", (i + 1) * 5}, {"n", names[i]}, {"d", QString("0%1/03/2024").arg(i + 1)}});
        browse.setConnection(&db());
        // The inner SELECT has its own condition and parameter; the filter's WHERE goes outside
        // it, at the marker line, and so can name the selected columns.
        browse.sql = QStringList{"SELECT * FROM (SELECT codigo, nome, criado FROM empresa WHERE codigo > :minimo)",
                                 "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY codigo"};
        // Below every code, so the unfiltered browse shows all four rows.
        browse.params.set("minimo", 0);
        browse.open();
    }
    // Fills the criterion rows in the shown dialog and confirms it.
    void filter(framework::TF_FiltroGlobal2& dialog, const std::vector<framework::Criterion>& criteria) {
        // Set up before Filtro, which runs the dialog modally; the captured references are still
        // alive when the handler runs.
        const auto pending = test::onNextModal([&](QWidget* shown) {
            db::Query& rows = dialog.Q_Criterio;
            for (const auto& c : criteria) {
                rows.append();
                rows.fieldByName("CONECTOR").setValue(c.conector);
                rows.fieldByName("CAMPO").setValue(c.campo);
                rows.fieldByName("OPERADOR").setValue(c.operador);
                rows.fieldByName("VALOR1").setValue(c.valor1);
                rows.fieldByName("VALOR2").setValue(c.valor2);
                // Each criterion is posted as a row of its own before the next is appended.
                rows.post();
            }
            EXPECT_TRUE(test::grabToPng(shown, test::picture("filtro_global2")));
            static_cast<QAbstractButton*>(test::findControl(shown, "B_OK"))->click();
        });
        dialog.Filtro(browse);
    }
    QStringList names() {
        QStringList all;
        // Moves the browse's cursor to the end, so a test that needs a certain current row has to
        // position it again.
        for (browse.first(); !browse.eof(); browse.next())
            all << browse.fieldByName("NOME").asString();
        return all;
    }
    db::Query browse;
    test::RecordedDialogs user;
    // Bound to user.told, so it has to be declared after `user`.
    QStringList& told = user.told;
};

TEST_P(CriteriaFilterTest, RowsAreProvedThenWrittenIntoTheBrowseStatement) {
    framework::TF_FiltroGlobal2 dialog(&db());
    // LIKE '%Boi%' finds codes 5 and 15, and the second row adds code 20, the one code above 15.
    filter(dialog, {{"E", "NOME", "CONTENDO", "Boi", ""}, {"OU", "CODIGO", "MAIOR", "15", ""}});
    EXPECT_TRUE(dialog.OK);
    EXPECT_EQ(names(), (QStringList{"Boi Gordo", "Casa do Boi", "Açougue"}));
    // mid(1) skips the SELECT line. The first criterion's "E" is replaced by blanks, since nothing
    // precedes it, while "OU" becomes OR.
    EXPECT_EQ(browse.sql.mid(1), (QStringList{"/* Clausula WHERE */", "WHERE ", "  \"NOME\" LIKE '%Boi%'",
                                              "OR  \"CODIGO\" > '15'", "/* Clausula ORDER BY */", "ORDER BY codigo"}));
    // The values were written into the text as literals, so no parameter is left to fill.
    EXPECT_TRUE(dialog.ParametersValues.entries().empty());
    EXPECT_TRUE(told.isEmpty());
}

// The cases share one browse, so each must replace the filter of the one before: "5, 20" brings
// back two rows that the date range had excluded. ENTRE includes both its ends, 02/03 and 03/03,
// and NULO finds nothing because every row has a name.
TEST_P(CriteriaFilterTest, QuotesDatesAndRangesApply) {
    const struct {
        framework::Criterion row;
        QStringList expected;
    } cases[] = {
        {{"", "NOME", "IGUAL", "Frigorífico d'Oeste", ""}, {"Frigorífico d'Oeste"}},
        {{"", "CRIADO", "ENTRE", "02/03/2024", "03/03/2024"}, {"Frigorífico d'Oeste", "Casa do Boi"}},
        {{"", "CODIGO", "DENTRO", "5, 20", ""}, {"Boi Gordo", "Açougue"}},
        {{"", "NOME", "NULO", "", ""}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.operador.toStdString());
        framework::TF_FiltroGlobal2 dialog(&db());
        filter(dialog, {c.row});
        EXPECT_TRUE(dialog.OK);
        EXPECT_EQ(names(), c.expected);
    }
    EXPECT_TRUE(told.isEmpty());
}

// The first criterion fails as a date, since February has no day 31; the second names a column the
// SELECT does not have, so it fails when it is tried. Both must leave the browse with its old text
// and all four rows.
TEST_P(CriteriaFilterTest, AnImpossibleDateOrAFailingTestChangesNothing) {
    const QStringList before = browse.sql;
    framework::TF_FiltroGlobal2 dialog(&db());
    filter(dialog, {{"", "CRIADO", "IGUAL", "31/02/2024", ""}});
    EXPECT_EQ(told, QStringList{"Data Inválida!\n\rFormato válido : DD/MM/AAAA"});
    framework::TF_FiltroGlobal2 second(&db());
    filter(second, {{"", "INEXISTENTE", "IGUAL", "1", ""}});
    EXPECT_EQ(told.last(), "Erro no Critério de Seleção!");
    EXPECT_FALSE(second.OK);
    EXPECT_EQ(browse.sql, before);
    EXPECT_EQ(names().size(), 4);
}

TEST_P(CriteriaFilterTest, ConfirmingNoRowsRemovesThePreviousFilter) {
    framework::TF_FiltroGlobal2 dialog(&db());
    filter(dialog, {{"", "NOME", "INICIADO", "Boi", ""}});
    // INICIADO matches the start of the name: "Boi Gordo" passes, "Casa do Boi" does not.
    EXPECT_EQ(names().size(), 1);
    framework::TF_FiltroGlobal2 again(&db());
    filter(again, {});
    EXPECT_EQ(names().size(), 4);
    // Along with the condition, the WHERE marker line is gone from the statement.
    EXPECT_EQ(browse.sql, (QStringList{"SELECT * FROM (SELECT codigo, nome, criado FROM empresa WHERE codigo > :minimo)",
                                       "/* Clausula ORDER BY */", "ORDER BY codigo"}));
}

TEST_P(CriteriaFilterTest, TheOperatorDecidesWhichValuesCanBeTyped) {
    framework::TF_FiltroGlobal2 dialog(&db());
    const auto pending = test::onNextModal([&](QWidget* shown) {
        // Columns 2, 3 and 4 of the grid's model hold the operator, the first value and the second
        // value.
        auto* grid = static_cast<QTableView*>(test::findControl(shown, "DBGrid1"));
        QAbstractItemModel* model = grid->model();
        dialog.Q_Criterio.append();
        EXPECT_EQ(dialog.Q_Criterio.fieldByName("CAMPO").asString(), "CODIGO") << "a new row starts on the first field";
        dialog.Q_Criterio.post();
        // Works through the model as an editor would, so the rules tested are the grid's and not
        // those of the dataset alone.
        model->setData(model->index(0, 3), "10", Qt::EditRole);
        EXPECT_FALSE(model->flags(model->index(0, 4)) & Qt::ItemIsEditable) << "the second value is for ENTRE only";
        model->setData(model->index(0, 2), "ENTRE", Qt::EditRole);
        EXPECT_TRUE(model->flags(model->index(0, 4)) & Qt::ItemIsEditable);
        model->setData(model->index(0, 4), "20", Qt::EditRole);
        // NULO takes no value, so both typed values, 10 and 20, are cleared and the first one is
        // locked too.
        model->setData(model->index(0, 2), "NULO", Qt::EditRole);
        EXPECT_TRUE(dialog.Q_Criterio.fieldByName("VALOR1").isNull());
        EXPECT_TRUE(dialog.Q_Criterio.fieldByName("VALOR2").isNull());
        EXPECT_FALSE(model->flags(model->index(0, 3)) & Qt::ItemIsEditable);
        // Ends the modal run, so that Filtro below returns with OK false.
        static_cast<QAbstractButton*>(test::findControl(shown, "B_Cancela"))->click();
    });
    dialog.Filtro(browse);
    EXPECT_FALSE(dialog.OK);
}

ZAVRO_ON_EVERY_BACKEND(CriteriaFilterTest);

}  // namespace
