/*
 * Drives the filter dialog, which turns chosen fields, prompted values and free text into a
 * criterion or an ordering around a base statement. Filtro either shows the dialog and returns
 * when it closes, or, with true as its second argument, works hidden from what the dialog's
 * controls already hold. Prompts are answered from a prepared list and messages are recorded, so
 * the tests can check what was asked and told, and then run the returned statement to see which
 * rows it selects.
 */
#include <database_fixture.h>
#include <recorded_dialogs.h>
#include <modal_driver.h>

#include <db/database_error.h>
#include <framework/filter/text_filter_dialog.h>
#include <ui/dialogs.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QListWidget>

using namespace zavro;

namespace {

// Serves both as the dialog's base and as the browsed query. The helper that reads names relies on
// nome being the second column.
const QString kBase = "SELECT codigo, nome, criado FROM empresa";

class TextFilterTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // The type of CRIADO depends on the back-end: TIMESTAMP(0) on Postgres, DATE otherwise.
        db().executeNative(QString("CREATE TABLE \"EMPRESA\" (\"CODIGO\" NUMERIC NOT NULL PRIMARY KEY, "
                                   "\"NOME\" VARCHAR(40), \"CRIADO\" %1)")
                               .arg(onPostgres() ? "TIMESTAMP(0)" : "DATE"));
        const QStringList names = {"Boi Gordo", "Frigorífico d'Oeste", "Casa do Boi"};
        // Row i gets code i + 1 and that same day of March 2024, so "Boi Gordo" is 1 on 01/03 and
        // "Casa do Boi" is 3 on 03/03.
        for (int i = 0; i < names.size(); ++i)
            db().execute("INSERT INTO empresa (codigo, nome, criado) VALUES (:c, :n, TO_DATE(:d, 'DD/MM/YYYY'))",
                         {{"c", i + 1}, {"n", names[i]}, {"d", QString("0%1/03/2024").arg(i + 1)}});
        browse.setConnection(&db());
        browse.setSql(kBase);
        browse.open();
    }
    static void chooseField(framework::TF_FiltroGlobal& dialog, const QString& name) {
        // A name missing from the list gives a null item, because value(0) of an empty list is a
        // null pointer.
        dialog.ListFieldWhere->setCurrentItem(dialog.ListFieldWhere->findItems(name, Qt::MatchExactly).value(0));
    }
    QStringList names(const QString& statement) {
        QStringList all;
        for (const db::Row& row : rows(statement))
            all << row[1].toString();
        return all;
    }
    db::Query browse;
    test::RecordedDialogs user;
    // These three refer into user and must stay below it, since members are initialised in order
    // of declaration.
    QStringList& answers = user.answers;
    QStringList& asked = user.asked;
    QStringList& told = user.told;
};

TEST_P(TextFilterTest, ButtonsWriteTheCriterionAndOkGivesTheProvedStatement) {
    framework::TF_FiltroGlobal dialog(&db());
    dialog.SQL_MAINTABLE = kBase;
    const auto pending = test::onNextModal([&](QWidget* shown) {
        chooseField(dialog, "NOME");
        // Replaces the whole list of answers; it has to be set before the click that asks.
        answers = QStringList{"Boi"};
        
        static_cast<QAbstractButton*>(test::findControl(shown, "SpeedButton11"))->click();
        // Writes the AND that joins the two criteria. Each criterion begins with a blank, hence
        // the two blanks after AND in the expected text.
        static_cast<QAbstractButton*>(test::findControl(shown, "SpeedButton9"))->click();
        chooseField(dialog, "CRIADO");
        // The range asks twice, for its first and its last value, and takes these in that order.
        answers = QStringList{"01/03/2024", "02/03/2024"};
        static_cast<QAbstractButton*>(test::findControl(shown, "SpeedButton12"))->click();
        EXPECT_TRUE(test::grabToPng(shown, test::picture("filtro_global")));
        static_cast<QAbstractButton*>(test::findControl(shown, "B_OK"))->click();
    });
    const QString statement = dialog.Filtro(browse, false);
    EXPECT_EQ(asked, (QStringList{"Contendo", "Valor Inicial", "Valor Final"}));
    EXPECT_EQ(dialog.MemoWhere->toPlainText(),
              " \"NOME\" like '%Boi%' AND  \"CRIADO\" BETWEEN TO_DATE('01/03/2024', 'DD-MM-YYYY') AND "
              "TO_DATE('02/03/2024', 'DD-MM-YYYY')");
    // "Casa do Boi" contains the word too, but its date of 03/03 lies past the end of the range.
    EXPECT_EQ(names(statement), QStringList{"Boi Gordo"});
    EXPECT_TRUE(told.isEmpty());
}

TEST_P(TextFilterTest, ComparisonsCheckTheFieldAndTheDate) {
    framework::TF_FiltroGlobal dialog(&db());
    dialog.SQL_MAINTABLE = kBase;
    const auto pending = test::onNextModal([&](QWidget* shown) {
        answers = QStringList{"x"};
        // No field is chosen yet, so this gives a message and writes no criterion.
        dialog.Expressao("Valor igual a", "=");
        chooseField(dialog, "CRIADO");
        // February has no 30th, so the date is refused and again nothing is written.
        answers = QStringList{"30/02/2024"};
        static_cast<QAbstractButton*>(test::findControl(shown, "SpeedButton3"))->click();
        chooseField(dialog, "NOME");
        answers = QStringList{"d'Oeste"};
        dialog.Expressao("Diferente de", " <> ");
        static_cast<QAbstractButton*>(test::findControl(shown, "B_Cancela"))->click();
    });
    EXPECT_EQ(dialog.Filtro(browse, false), kBase) << "cancelled: the current statement";
    EXPECT_EQ(told, (QStringList{"Selecione um campo disponível!", "Data Inválida!\n\rEstilo válido : DD/MM/AAAA"}));
    // Cancelling does not clear the criterion; it holds the one step that passed the checks, with
    // the apostrophe doubled.
    EXPECT_EQ(dialog.MemoWhere->toPlainText(), " \"NOME\" <> 'd''Oeste'");
}

TEST_P(TextFilterTest, AnOrderingAloneGivesTheQuotedNameFollowedByDesc) {
    framework::TF_FiltroGlobal dialog(&db());
    dialog.SQL_MAINTABLE = kBase;
    // Put straight into the list of chosen orderings. The trailing desc has to be split off before
    // quoting, giving "NOME" desc and not one quoted name "NOME desc".
    dialog.ListFieldOrderSelect->addItem("NOME desc");
    const QString statement = dialog.Filtro(browse, true);
    EXPECT_EQ(statement, "SELECT * FROM ( " + kBase + ") X/* Clausula ORDER BY */ order by \"NOME\" desc");
    EXPECT_EQ(names(statement), (QStringList{"Frigorífico d'Oeste", "Casa do Boi", "Boi Gordo"}));
    EXPECT_EQ(dialog.ListFieldOrder->count(), 2) << "a chosen field is not offered again";
    dialog.ListFieldOrderSelect->setCurrentRow(0);
    // Gives the field back to the offered list under its bare name, without desc, so it can be
    // chosen again.
    dialog.removeOrdering();
    EXPECT_EQ(dialog.ListFieldOrder->count(), 3);
    EXPECT_TRUE(dialog.ListFieldOrder->findItems("NOME", Qt::MatchExactly).size() == 1);
}

TEST_P(TextFilterTest, AFaultyCriterionIsToldAndKeepsTheDialogOpen) {
    framework::TF_FiltroGlobal dialog(&db());
    dialog.SQL_MAINTABLE = kBase;
    bool stillOpen = false;
    const auto pending = test::onNextModal([&](QWidget* shown) {
        dialog.MemoWhere->setPlainText("nada = 1");
        // OK tries the statement before closing. The unknown column makes it fail, so the message
        // appears and the dialog stays open for a correction.
        static_cast<QAbstractButton*>(test::findControl(shown, "B_OK"))->click();
        stillOpen = shown->isVisible();
        dialog.MemoWhere->setPlainText("codigo = 2");
        static_cast<QAbstractButton*>(test::findControl(shown, "B_OK"))->click();
    });
    const QString statement = dialog.Filtro(browse, false);
    EXPECT_TRUE(stillOpen);
    // One message: the corrected criterion passes on the second OK without another.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r"));
    EXPECT_EQ(names(statement), QStringList{"Frigorífico d'Oeste"});
    // With the dialog hidden nobody could correct the text, so the same fault throws instead of
    // waiting for a new try.
    dialog.MemoWhere->setPlainText("nada = 1");
    EXPECT_THROW(dialog.Filtro(browse, true), db::SilentAbort) << "hidden, the failure ends the call";
}

ZAVRO_ON_EVERY_BACKEND(TextFilterTest);

}  // namespace
