/*
 * Checks the older detail generation, TF_DetailGrid2: its look, saving, closing with a change,
 * deleting and viewing. The tests use the record and the cached list of CadastroTest. Where the
 * form is shown modally, the actions on it are prepared with onNextModal before the call that
 * opens it, and the checks on the table follow when that call returns.
 */
#include "detail_fixture.h"

#include <framework/detail_form.h>

#include <QAction>
#include <QApplication>
#include <QMenu>

using namespace zavro;

namespace {

using OlderCadastro = test::Cadastro<framework::TF_DetailGrid2>;

// A concrete form that replaces Grava, as older forms do.
class CountingCadastro : public OlderCadastro {
public:
    using OlderCadastro::OlderCadastro;
    // Counts, then saves as the base does, so a test can tell that the button reached the override
    // and that the record was still stored.
    void Grava() override {
        ++saves;
        OlderCadastro::Grava();
    }
    int saves = 0;
};

class DetailGrid2Test : public test::CadastroTest {};

TEST_P(DetailGrid2Test, LooksAsTheOlderGeneration) {
    OlderCadastro detail(connection.get());
    EXPECT_EQ(detail.objectName(), "F_DetailGrid2");
    EXPECT_EQ(detail.windowTitle(), "F_DetailGrid2");
    EXPECT_EQ(detail.size(), QSize(535, 245));
    EXPECT_EQ(test::findControl(&detail, "B_Novo")->toolTip(), "Grava e insere um novo registro");
    EXPECT_EQ(test::findControl(&detail, "B_Grava")->toolTip(), "Grava e fecha a tela");
    EXPECT_EQ(test::findControl(&detail, "B_Sair")->toolTip(), "Fechar a tela");
    EXPECT_EQ(test::findControl(&detail, "B_Grava")->width(), 76);
    // The action is looked up by name and used at once, so a missing Modifica1 would crash the
    // test instead of failing it.
    EXPECT_EQ(detail.findChild<QAction*>("Modifica1")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Return));
    EXPECT_EQ(detail.findChild<QAction*>("N1"), nullptr) << "no separators";
}

TEST_P(DetailGrid2Test, SavingTakesTheTypedValueThroughTheFormsOwnGrava) {
    CountingCadastro detail(connection.get());
    detail.bindTo(list);
    // The handler types into `detail` itself, while `shown` is the same form as the modal driver
    // found it.
    const auto pending = test::onNextModal([&](QWidget* shown) {
        QApplication::setActiveWindow(shown);
        typeInto(detail.codigo, "2");
        typeInto(detail.nome, "Segundo");  // still in the field when saving
        click(shown, "B_Grava");
    });
    detail.NovoRegistro(list);
    // Exactly one save for one click; a second pass through Grava would show here.
    EXPECT_EQ(detail.saves, 1);
    EXPECT_EQ(names(), (QStringList{"Primeiro", "Segundo"}));
    EXPECT_TRUE(test::grabToPng(&detail, test::picture("detail_grid2")));
}

// Closing takes the value still being typed as a leave, as the newer generation
// does: a value typed and not left is a change the question asks about.
TEST_P(DetailGrid2Test, ClosingTakesTheValueStillBeingTypedBeforeAsking) {
    OlderCadastro detail(connection.get());
    detail.bindTo(list);
    const auto pending = test::onNextModal([&](QWidget* shown) {
        QApplication::setActiveWindow(shown);
        typeInto(detail.codigo, "5");  // not left
        // Cancel on the first Escape keeps the form open, so the record can be examined and edited
        // further.
        user.answer = ui::DialogButton::Cancel;
        QTest::keyClick(detail.codigo, Qt::Key_Escape);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(list.fieldByName("CODIGO").asString(), "5") << "the typed code is in the record";
        // A second change, so that both the code and the name have to be in the saved row.
        typeInto(detail.nome, "Alterado");
        // Yes on the second Escape saves and closes, which lets AlteraRegistro below return.
        user.answer = ui::DialogButton::Yes;
        QTest::keyClick(detail.nome, Qt::Key_Escape);
    });
    detail.AlteraRegistro(list);
    // The question appears twice, once for each Escape.
    EXPECT_EQ(user.told, (QStringList{"Dados alterados. Deseja gravar o registro?",
                                      "Dados alterados. Deseja gravar o registro?"}));
    EXPECT_EQ(names(), QStringList{"Alterado"});
    // The stored key went from 1 to 5, which proves that the value typed and not left was saved
    // too.
    EXPECT_EQ(test::allRows(*connection, "SELECT codigo FROM cadastro").front()[0].toDouble(), 5);
}

// Deletes the same record twice, with a different answer each time: No must leave it stored and
// Yes must remove it, and each attempt puts its own question.
TEST_P(DetailGrid2Test, DeletingAlwaysAsks) {
    OlderCadastro detail(connection.get());
    list.first();
    user.answer = ui::DialogButton::No;
    detail.ExcluiRegistro(list);
    EXPECT_EQ(names(), QStringList{"Primeiro"});
    user.answer = ui::DialogButton::Yes;
    detail.ExcluiRegistro(list);
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(user.told, (QStringList{"Deseja excluir registro?", "Deseja excluir registro?"}));
}

TEST_P(DetailGrid2Test, AfterViewingTheSavingButtonsAreOn) {
    OlderCadastro detail(connection.get());
    list.first();
    const auto pending = test::onNextModal([&](QWidget* shown) {
        EXPECT_FALSE(test::findControl(shown, "B_Grava")->isEnabled());
        click(shown, "B_Sair");
    });
    // Switched off beforehand, so that the check below proves that viewing ends by switching the
    // saving actions on, whatever their state was before.
    detail.findChild<QAction*>("Grava1")->setEnabled(false);
    detail.ConsultaRegistro(list);
    // The names are streamed into the failure text, since a loop would not otherwise tell which
    // control was still off.
    for (const char* name : {"B_Grava", "B_Novo"})
        EXPECT_TRUE(test::findControl(&detail, name)->isEnabled()) << name;
    for (const char* name : {"Grava1", "Novo1"})
        EXPECT_TRUE(detail.findChild<QAction*>(name)->isEnabled()) << name;
}

ZAVRO_ON_EVERY_SUITE_BACKEND(DetailGrid2Test);

}  // namespace
