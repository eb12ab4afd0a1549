#include <database_fixture.h>
#include <modal_driver.h>

#include <db/database_error.h>
#include <framework/search/word_search_dialog.h>
#include <ui/dialogs.h>
#include <ui/error_reporting.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace zavro;
using framework::pgSingle;
using framework::pgWordSearch;

namespace {

const QString kLookup = "SELECT id \"Código\", nome \"Nome\", cidade \"Cidade\" FROM pessoa";

class WordSearchDialogTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db().executeNative("CREATE TABLE \"PESSOA\" (\"ID\" NUMERIC NOT NULL PRIMARY KEY, \"NOME\" VARCHAR(60), "
                           "\"CIDADE\" VARCHAR(30))");
        const QStringList names = {"José da Silva", "JOSÉ PEREIRA", "Maria d'Ajuda", "50% Carne_Boa", "Ana -- /* x */",
                                   "Anápolis; Carnes"};
        for (int i = 0; i < names.size(); ++i)
            db().execute("INSERT INTO pessoa (id, nome, cidade) VALUES (:i, :n, :c)",
                         {{"i", i + 1}, {"n", names[i]}, {"c", i % 2 ? "Goiânia" : "Anápolis"}});
        ui::setErrorReporter([this](const std::exception& error) {
            const auto* database = dynamic_cast<const db::DatabaseError*>(&error);
            reported << (database ? database->message() : QString(error.what()));
        });
    }
    void TearDown() override {
        ui::setErrorReporter({});
        DatabaseTest::TearDown();
    }

    // Runs `act` on the shown dialog; a dialog still open afterwards is cancelled.
    template <typename Dialog, typename... Args>
    db::Value openAndDo(Dialog& dialog, const std::function<void(QWidget*)>& act, Args... args) {
        const auto pending = test::onNextModal([&](QWidget* shown) {
            QApplication::setActiveWindow(shown);
            QCoreApplication::processEvents();
            act(shown);
            stillOpen = shown->isVisible();
            if (stillOpen)
                static_cast<QDialog*>(shown)->reject();
        });
        return dialog.Open(args...);
    }

    static void search(QWidget* dialog, const QString& text, const QString& letterCase = "RadioMaiuscula") {
        static_cast<QRadioButton*>(test::findControl(dialog, letterCase))->setChecked(true);
        auto* word = static_cast<QLineEdit*>(test::findControl(dialog, "Word_Search"));
        word->setFocus();
        word->setText(text);
        QTest::keyClick(word, Qt::Key_Return);
    }

    // The rows the list shows once it has drawn itself.
    static int shownRows(QWidget* dialog) {
        QTest::qWait(20);
        return static_cast<QAbstractItemView*>(test::findControl(dialog, "DBGrid1"))->model()->rowCount();
    }

    QStringList reported;
    bool stillOpen = false;
};

TEST_P(WordSearchDialogTest, ASingleHitClosesTheDialogWithThatRowsResult) {
    framework::TF_PesquisaGlobal5 dialog(&db());
    const db::Value chosen =
        openAndDo(dialog, [](QWidget* shown) { search(shown, "pereira"); }, kLookup, 1, 2, 3, pgWordSearch, QString());
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(chosen, db::Value(2));
    EXPECT_FALSE(dialog.query().isActive()) << "the query is closed between uses";
}

TEST_P(WordSearchDialogTest, AccentedTextMatchesInEitherCaseUnlessAsTyped) {
    framework::TF_PesquisaGlobal5 dialog(&db());
    int upper = 0;
    int lower = 0;
    const db::Value asTyped = openAndDo(
        dialog,
        [&](QWidget* shown) {
            search(shown, "josé");
            upper = shownRows(shown);
            search(shown, "JOSÉ", "RadioMinuscula");
            lower = shownRows(shown);
            search(shown, "JOSÉ", "RadioIdentico");
        },
        kLookup, 1, 2, 3, pgWordSearch, QString());
    EXPECT_EQ(upper, 2);
    EXPECT_EQ(lower, 2);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(asTyped, db::Value(2)) << "as typed, only JOSÉ PEREIRA";
}

TEST_P(WordSearchDialogTest, TypedValuesNeverChangeTheStatement) {
    const QByteArray longText(5000, 'a');
    const struct {
        const char* typed;
        int rows;  // -1: the dialog closed on a single hit
    } cases[] = {
        {"d'ajuda", -1},
        {"50%", -1},  // a typed percent sign is a wildcard of LIKE
        {"_", 6},  // so is an underscore
        {"-- /*", -1},
        {"; carnes", -1},
        {"x'; DELETE FROM pessoa; --", 0},
        {longText.constData(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        framework::TF_PesquisaGlobal5 dialog(&db());
        int rows = -1;
        openAndDo(
            dialog,
            [&](QWidget* shown) {
                search(shown, c.typed);
                rows = shown->isVisible() ? shownRows(shown) : -1;
            },
            kLookup, 1, 2, 3, pgWordSearch, QString());
        EXPECT_EQ(rows, c.rows);
        EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
    }
    EXPECT_EQ(rows("SELECT COUNT(*) FROM pessoa")[0][0], db::Value(6));
}

TEST_P(WordSearchDialogTest, ANumberColumnIsSearchedByItsTextInEveryLetterCase) {
    for (const char* letterCase : {"RadioMaiuscula", "RadioMinuscula", "RadioIdentico"}) {
        SCOPED_TRACE(letterCase);
        framework::TF_PesquisaGlobal5 dialog(&db());
        const db::Value chosen = openAndDo(
            dialog, [&](QWidget* shown) { search(shown, "6", letterCase); }, kLookup, 2, 1, 1, pgWordSearch,
            QString());
        EXPECT_EQ(chosen, db::Value("Anápolis; Carnes"));
        EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
    }
}

TEST_P(WordSearchDialogTest, ARowIdColumnIsCarriedButNeitherShownNorOffered) {
    framework::TF_PesquisaGlobal5 dialog(&db());
    QStringList offered;
    QString preselected;
    bool firstHidden = false;
    const db::Value chosen = openAndDo(
        dialog,
        [&](QWidget* shown) {
            auto* columns = static_cast<QComboBox*>(test::findControl(shown, "ComboBox1"));
            for (int i = 0; i < columns->count(); ++i)
                offered << columns->itemText(i);
            preselected = columns->currentText();
            firstHidden = static_cast<QTableView*>(test::findControl(shown, "DBGrid1"))->isColumnHidden(0);
            columns->setCurrentText("Nome");
            search(shown, "Maria");
        },
        "SELECT id \"RowId\", nome \"Nome\", cidade \"Cidade\" FROM pessoa", 1, 3, 3, pgWordSearch, QString());
    EXPECT_EQ(offered, (QStringList{"Nome", "Cidade"}));
    EXPECT_EQ(preselected, "Cidade") << "the default column counts the ROWID column";
    EXPECT_TRUE(firstHidden);
    EXPECT_EQ(chosen, db::Value(3)) << "so does the result column";
}

TEST_P(WordSearchDialogTest, TheOrderFieldOrdersTheListAndATitleClickReplacesIt) {
    framework::TF_PesquisaGlobal5 dialog(&db());
    QString firstName;
    QStringList statement;
    openAndDo(
        dialog,
        [&](QWidget* shown) {
            auto* grid = static_cast<QTableView*>(test::findControl(shown, "DBGrid1"));
            firstName = grid->model()->index(0, 1).data().toString();
            EXPECT_TRUE(test::grabToPng(shown, test::picture("pesquisa_global5")));
            dialog.sortBy(0);
            dialog.sortBy(0);
            search(shown, "an");
            statement = dialog.query().sql;
        },
        kLookup, 1, 2, 3, pgWordSearch, "Nome");
    EXPECT_EQ(firstName, "50% Carne_Boa");
    EXPECT_EQ(statement.mid(3), (QStringList{"/* Clausula WHERE */", "WHERE UPPER(\"Nome\") LIKE '%AN%'",
                                             "/* Clausula ORDER BY */", "ORDER BY \"Código\""}));
}

TEST_P(WordSearchDialogTest, AFailedSearchIsReportedAndTheNextOneReplacesIt) {
    framework::TF_PesquisaGlobal5 dialog(&db());
    int rowsAfter = -1;
    openAndDo(
        dialog,
        [&](QWidget* shown) {
            db().executeNative("ALTER TABLE \"PESSOA\" RENAME TO \"PESSOA_ANTIGA\"");
            search(shown, "an");
            EXPECT_TRUE(shown->isVisible());
            db().executeNative("ALTER TABLE \"PESSOA_ANTIGA\" RENAME TO \"PESSOA\"");
            search(shown, "an");
            rowsAfter = shownRows(shown);
        },
        kLookup, 1, 2, 3, pgWordSearch, QString());
    EXPECT_EQ(reported.size(), 1);
    EXPECT_EQ(rowsAfter, 2);
}

TEST_P(WordSearchDialogTest, CancelOrAnEmptyListGiveNull) {
    framework::TF_PesquisaGlobal5 dialog(&db());
    EXPECT_TRUE(openAndDo(dialog, [](QWidget* shown) { QTest::keyClick(shown, Qt::Key_Escape); }, kLookup, 1, 2, 3,
                          pgSingle, QString())
                    .isNull());
    EXPECT_FALSE(stillOpen) << "Escape cancels";
    EXPECT_TRUE(openAndDo(
                    dialog,
                    [](QWidget* shown) {
                        search(shown, "ninguém");
                        static_cast<QAbstractButton*>(test::findControl(shown, "B_OK"))->click();
                    },
                    kLookup, 1, 2, 3, pgWordSearch, QString())
                    .isNull());
    EXPECT_FALSE(stillOpen);
}

TEST_P(WordSearchDialogTest, EnterInTheListConfirmsTheCurrentRow) {
    framework::TF_PesquisaGlobal5 dialog(&db());
    const db::Value chosen = openAndDo(
        dialog,
        [](QWidget* shown) {
            auto* grid = static_cast<QTableView*>(test::findControl(shown, "DBGrid1"));
            EXPECT_TRUE(grid->hasFocus()) << "a list without search bar has the focus";
            QTest::keyClick(grid, Qt::Key_Down);
            QTest::keyClick(grid, Qt::Key_Return);
        },
        kLookup + " ORDER BY id", 2, 1, 1, pgSingle, QString());
    EXPECT_EQ(chosen, db::Value("JOSÉ PEREIRA"));
}

TEST_P(WordSearchDialogTest, AFaultyCallerStatementRaisesOutOfOpenWithoutShowing) {
    framework::TF_PesquisaGlobal5 dialog(&db());
    bool shown = false;
    const auto pending = test::onNextModal(
        [&](QWidget* modal) {
            shown = true;
            static_cast<QDialog*>(modal)->reject();
        },
        300);
    EXPECT_THROW(dialog.Open("SELECT nada \"X\" FROM pessoa", 1, 1, 1, pgWordSearch, QString()), db::DatabaseError);
    QTest::qWait(400);
    EXPECT_FALSE(shown);
}

TEST_P(WordSearchDialogTest, TheOlderDialogNeverChoosesASingleHitByItself) {
    framework::TF_PesquisaGlobal2 dialog(&db());
    QString defaultOperator;
    int rows = -1;
    openAndDo(
        dialog,
        [&](QWidget* shown) {
            defaultOperator = static_cast<QComboBox*>(test::findControl(shown, "ComboBox2"))->currentText();
            search(shown, "pereira");
            rows = shownRows(shown);
            EXPECT_TRUE(test::findControl(shown, "DBGrid1")->hasFocus()) << "Enter moved on to the list";
        },
        kLookup, 1, 2, 1, pgWordSearch);
    EXPECT_EQ(defaultOperator, "Contendo");
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(stillOpen);
}

ZAVRO_ON_EVERY_BACKEND(WordSearchDialogTest);

}  // namespace
