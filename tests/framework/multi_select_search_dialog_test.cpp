#include <database_fixture.h>
#include <recorded_dialogs.h>
#include <modal_driver.h>

#include <framework/search/multi_select_search_dialog.h>
#include <ui/dialogs.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace zavro;

namespace {

const QString kMulti = "SELECT 0 SEL, id \"Código\", nome \"Nome\", ativo \"ATIVO\" FROM produtor";

class MultiSelectSearchTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db().executeNative("CREATE TABLE \"PRODUTOR\" (\"ID\" NUMERIC NOT NULL PRIMARY KEY, \"NOME\" VARCHAR(40), "
                           "\"ATIVO\" NUMERIC)");
        const struct {
            int id;
            const char* nome;
            int ativo;
        } rows[] = {{1, "Fazenda Boa Vista", 1}, {2, "Fazenda Santa Rita", 1}, {3, "Sítio Velho", 0},
                    {4, "Fazenda Nova", 1}};
        for (const auto& row : rows)
            db().execute("INSERT INTO produtor (id, nome, ativo) VALUES (:i, :n, :a)",
                         {{"i", row.id}, {"n", row.nome}, {"a", row.ativo}});
    }
    std::optional<QStringList> openAndDo(framework::TF_PesquisaGlobal5Report& dialog,
                                         const std::function<void(QWidget*)>& act) {
        const auto pending = test::onNextModal([&](QWidget* shown) {
            QApplication::setActiveWindow(shown);
            QCoreApplication::processEvents();
            act(shown);
            if (shown->isVisible())
                static_cast<QAbstractButton*>(test::findControl(shown, "B_OK"))->click();
        });
        return dialog.Open();
    }
    // The rows the list shows once it has drawn itself.
    static int shownRows(QWidget* dialog) {
        QTest::qWait(20);
        return static_cast<QTableView*>(test::findControl(dialog, "cxGrid1DBTableView1"))->model()->rowCount();
    }
    static void click(QWidget* dialog, const char* name) {
        static_cast<QAbstractButton*>(test::findControl(dialog, name))->click();
    }
    test::RecordedDialogs user;
    QStringList& told = user.told;
};

TEST_P(MultiSelectSearchTest, TickedRowsComeBackAndTheActiveFilterNarrowsTheList) {
    framework::TF_PesquisaGlobal5Report dialog(&db());
    dialog.parametrosPesquisa.Sql = kMulti;
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    int activeRows = 0;
    bool tickShown = false;
    const auto chosen = openAndDo(dialog, [&](QWidget* shown) {
        activeRows = shownRows(shown);
        auto* view = static_cast<QTableView*>(test::findControl(shown, "cxGrid1DBTableView1"));
        tickShown = !view->isColumnHidden(0) && view->isColumnHidden(10);
        click(shown, "chkInativos");
        QTest::qWait(20);
        EXPECT_TRUE(test::grabToPng(shown, test::picture("pesquisa_global5_report")));
        click(shown, "b_SelecionarTodos");
        view->model()->setData(view->model()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    });
    EXPECT_EQ(activeRows, 3) << "the list opens with the active rows only";
    EXPECT_TRUE(tickShown);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, (QStringList{"1", "3", "4"}));
    EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty()) << "the arguments are reset after use";
}

TEST_P(MultiSelectSearchTest, ASingleRowComesBackEvenUnticked) {
    framework::TF_PesquisaGlobal5Report dialog(&db());
    dialog.parametrosPesquisa.Sql = kMulti;
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    dialog.parametrosPesquisa.ResultField = 2;
    const auto chosen = openAndDo(dialog, [&](QWidget* shown) {
        auto* word = static_cast<QLineEdit*>(test::findControl(shown, "Word_Search"));
        word->setText("rita");
        click(shown, "B_Localiza");
        EXPECT_FALSE(shown->isVisible()) << "a single hit of a later search confirms it";
    });
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, QStringList{"Fazenda Santa Rita"});
}

TEST_P(MultiSelectSearchTest, NeitherActiveNorInactiveIsRefusedAndTheListStays) {
    framework::TF_PesquisaGlobal5Report dialog(&db());
    dialog.parametrosPesquisa.Sql = "SELECT id \"Código\", nome \"Nome\", ativo FROM produtor";
    int before = 0;
    int after = 0;
    const auto chosen = openAndDo(dialog, [&](QWidget* shown) {
        before = shownRows(shown);
        click(shown, "chkAtivos");
        after = shownRows(shown);
        click(shown, "b_InverterSelecao");
    });
    EXPECT_EQ(told, QStringList{"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"});
    EXPECT_EQ(before, after);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, QStringList{"1"}) << "single mode: the current row's first column";
}

TEST_P(MultiSelectSearchTest, AFailingStatementGivesNoListAndNoMessage) {
    framework::TF_PesquisaGlobal5Report dialog(&db());
    dialog.parametrosPesquisa.Sql = "SELECT nada FROM produtor";
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    EXPECT_FALSE(dialog.Open().has_value());
    EXPECT_TRUE(told.isEmpty());
    EXPECT_FALSE(dialog.parametrosPesquisa.utilizaMultiplasSelecao);
}

TEST_P(MultiSelectSearchTest, CancelGivesNoList) {
    framework::TF_PesquisaGlobal5Report dialog(&db());
    dialog.parametrosPesquisa.Sql = kMulti;
    const auto pending = test::onNextModal([](QWidget* shown) { click(shown, "B_Cancela"); });
    EXPECT_FALSE(dialog.Open().has_value());
}

ZAVRO_ON_EVERY_BACKEND(MultiSelectSearchTest);

}  // namespace
