// Every search and filter dialog driven with the keyboard alone.
#include <database_fixture.h>
#include <modal_driver.h>
#include <recorded_dialogs.h>

#include <framework/filter/criteria_filter_dialog.h>
#include <framework/filter/text_filter_dialog.h>
#include <framework/search/multi_select_search_dialog.h>
#include <framework/search/old_search_dialog.h>
#include <framework/search/word_search_dialog.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

using namespace zavro;
using framework::pgWordSearch;

namespace {

const QString kLookup = "SELECT id \"Código\", nome \"Nome\" FROM pessoa";

class KeyboardOnlyTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db().executeNative("CREATE TABLE \"DUAL\" (\"DUMMY\" VARCHAR(1))");
        db().executeNative("INSERT INTO \"DUAL\" VALUES ('X')");
        db().executeNative("CREATE TABLE \"PESSOA\" (\"ID\" NUMERIC NOT NULL PRIMARY KEY, \"NOME\" VARCHAR(40), "
                           "\"ATIVO\" NUMERIC)");
        const QStringList names = {"Ana Souza", "Bruno Lima", "Anápolis Carnes", "Rita Alves"};
        for (int i = 0; i < names.size(); ++i)
            db().execute("INSERT INTO pessoa (id, nome, ativo) VALUES (:i, :n, 1)", {{"i", i + 1}, {"n", names[i]}});
    }

    // Keys go to whatever has the focus, as on a keyboard.
    static QWidget* focused() {
        QCoreApplication::processEvents();
        QWidget* widget = QApplication::focusWidget();
        return widget ? widget : QApplication::activeModalWidget();
    }
    static void type(const QString& text) { QTest::keyClicks(focused(), text); }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(focused(), key, modifiers);
    }
    // Tab until the focus reaches a list.
    static void tabToList() {
        for (int i = 0; i < 12 && !qobject_cast<QAbstractItemView*>(QApplication::focusWidget()); ++i)
            press(Qt::Key_Tab);
    }
    static void activate(QWidget* shown) {
        QApplication::setActiveWindow(shown);
        QCoreApplication::processEvents();
    }
    test::RecordedDialogs user;
};

TEST_P(KeyboardOnlyTest, CurrentSearchF3TabDownEnter) {
    framework::TF_PesquisaGlobal5 dialog(&db());
    bool stillOpenAfterSearch = false;
    const auto pending = test::onNextModal([&](QWidget* shown) {
        activate(shown);
        type("an");
        press(Qt::Key_F3);
        stillOpenAfterSearch = shown->isVisible();
        tabToList();
        press(Qt::Key_Down);
        press(Qt::Key_Return);
    });
    const db::Value chosen = dialog.Open(kLookup + " ORDER BY id", 2, 2, 3, pgWordSearch, QString());
    EXPECT_TRUE(stillOpenAfterSearch) << "two rows contain AN";
    EXPECT_EQ(chosen, db::Value("Anápolis Carnes"));
}

TEST_P(KeyboardOnlyTest, CurrentSearchEscapeCancels) {
    framework::TF_PesquisaGlobal5 dialog(&db());
    const auto pending = test::onNextModal([&](QWidget* shown) {
        activate(shown);
        type("rita");
        press(Qt::Key_Escape);
    });
    EXPECT_TRUE(dialog.Open(kLookup, 1, 2, 3, pgWordSearch, QString()).isNull());
}

TEST_P(KeyboardOnlyTest, ItemSearchEnterSearchesThenEnterConfirms) {
    framework::TF_PesquisaGlobal2 dialog(&db());
    const auto pending = test::onNextModal([&](QWidget* shown) {
        activate(shown);
        type("lima");
        press(Qt::Key_Return);
        press(Qt::Key_Return);
    });
    EXPECT_EQ(dialog.Open(kLookup, 1, 2, 1, pgWordSearch), db::Value(2));
}

TEST_P(KeyboardOnlyTest, OldestSearchF3ThenEnterInTheList) {
    framework::TF_PesquisaGlobal dialog(&db());
    dialog.query().setSql("SELECT id, nome FROM pessoa WHERE UPPER(nome) LIKE :WordSearch ORDER BY id");
    dialog.WordSearch = true;
    dialog.ResultField = 2;
    const auto pending = test::onNextModal([&](QWidget* shown) {
        activate(shown);
        test::findControl(shown, "Word_Search")->setFocus();
        type("alves");
        press(Qt::Key_F3);
        tabToList();
        press(Qt::Key_Return);
    });
    EXPECT_EQ(dialog.Open(), db::Value("Rita Alves"));
}

TEST_P(KeyboardOnlyTest, MultiSelectF3OnASingleHitConfirms) {
    framework::TF_PesquisaGlobal5Report dialog(&db());
    dialog.parametrosPesquisa.Sql = "SELECT 0 SEL, id \"Código\", nome \"Nome\", ativo \"ATIVO\" FROM pessoa";
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    const auto pending = test::onNextModal([&](QWidget* shown) {
        activate(shown);
        type("bruno");
        press(Qt::Key_F3);
    });
    const auto chosen = dialog.Open();
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, QStringList{"2"});
}

TEST_P(KeyboardOnlyTest, CriteriaFilterInsertTypeAndConfirm) {
    db::Query browse(&db());
    browse.sql = QStringList{"SELECT * FROM (SELECT id, nome FROM pessoa)", "/* Clausula WHERE */",
                             "/* Clausula ORDER BY */", "ORDER BY id"};
    browse.open();
    framework::TF_FiltroGlobal2 dialog(&db());
    const auto pending = test::onNextModal([&](QWidget* shown) {
        activate(shown);
        test::findControl(shown, "DBGrid1")->setFocus();
        press(Qt::Key_Insert);
        for (int column = 0; column < 3; ++column)
            press(Qt::Key_Right);
        type("3");
        press(Qt::Key_Tab);
        press(Qt::Key_O, Qt::AltModifier);
    });
    dialog.Filtro(browse);
    EXPECT_TRUE(dialog.OK);
    browse.first();
    EXPECT_EQ(browse.fieldByName("NOME").asString(), "Anápolis Carnes") << "ID = '3'";
}

TEST_P(KeyboardOnlyTest, TextFilterTypedCriterionAndEscape) {
    db::Query browse(&db());
    browse.setSql("SELECT id, nome FROM pessoa");
    browse.open();
    framework::TF_FiltroGlobal dialog(&db());
    dialog.SQL_MAINTABLE = "SELECT id, nome FROM pessoa";
    const auto pending = test::onNextModal([&](QWidget* shown) {
        activate(shown);
        dialog.MemoWhere->setFocus();
        type("id > 3");
        press(Qt::Key_O, Qt::AltModifier);
    });
    const QString statement = dialog.Filtro(browse, false);
    EXPECT_EQ(rows(statement).size(), 1u);
    const auto cancel = test::onNextModal([&](QWidget* shown) {
        activate(shown);
        press(Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.Filtro(browse, false), "SELECT id, nome FROM pessoa");
}

ZAVRO_ON_EVERY_BACKEND(KeyboardOnlyTest);

}  // namespace
