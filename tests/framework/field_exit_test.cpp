// The focused lookup's exit handler around a save, in both detail generations:
// it runs exactly once, before the record is posted, and a refusal stops the save.
#include "detail_fixture.h"

#include <db/database_error.h>
#include <framework/detail_form.h>
#include <ui/dialogs.h>
#include <ui/lookup_link.h>

#include <QApplication>

using namespace zavro;

namespace {

// A detail form whose name edit is a lookup (the code, its first field, is
// not): the exit handler notes the name it sees each time it runs and, while
// `refuse` is set, refuses it with a message.
template <class Generation>
class LookupCadastro : public test::Cadastro<Generation> {
public:
    explicit LookupCadastro(db::Connection* database) : test::Cadastro<Generation>(database) {
        auto* link = new ui::LookupLink(this->nome, new ui::SpeedButton(this->clientArea()));
        link->onExit = [this] {
            seen << this->nome->text();
            if (!refuse)
                return;
            ui::Dialogs::messageDialog(QStringLiteral("Nome inválido"), ui::DialogKind::Warning, {ui::DialogButton::Ok});
            throw db::SilentAbort();
        };
    }
    QStringList seen;
    bool refuse = false;
};

class FieldExitTest : public test::CadastroTest {
protected:
    // Opens a new record, types a code and a name and leaves the focus in the name, then `act`s; closes without saving.
    // The handler's runs until then are returned.
    template <class Generation>
    QStringList onNewRecord(LookupCadastro<Generation>& detail, const std::function<void(QWidget*)>& act) {
        detail.bindTo(list);
        QStringList runs;
        const auto pending = test::onNextModal([&](QWidget* shown) {
            QApplication::setActiveWindow(shown);
            typeInto(detail.codigo, "2");
            settle();
            typeInto(detail.nome, "Segundo");
            act(shown);
            settle();
            runs = detail.seen;
            detail.refuse = false;
            user.answer = ui::DialogButton::No;
            if (shown->isVisible())
                click(shown, "B_Sair");
        });
        detail.NovoRegistro(list);
        return runs;
    }
    // The user's next step comes after the events of the last one.
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    template <class Generation>
    void runsOnceBeforeNew() {
        LookupCadastro<Generation> detail(connection.get());
        const QStringList runs = onNewRecord(detail, [&](QWidget* shown) { click(shown, "B_Novo"); });
        EXPECT_EQ(runs, QStringList{"Segundo"})
            << "once, and no run when the new record's show handler takes the focus to the code";
        EXPECT_EQ(names(), (QStringList{"Primeiro", "Segundo"}));
    }

    template <class Generation>
    void aRefusalStopsTheSave(const char* button) {
        user.told.clear();
        LookupCadastro<Generation> detail(connection.get());
        bool stayed = false;
        onNewRecord(detail, [&](QWidget* shown) {
            detail.refuse = true;
            click(shown, button);
            stayed = shown->isVisible();
        });
        EXPECT_TRUE(stayed);
        EXPECT_EQ(user.told.count("Nome inválido"), 1) << "told once";
        EXPECT_EQ(names(), QStringList{"Primeiro"}) << "nothing saved";
    }
};

TEST_P(FieldExitTest, TheNewerFormRunsTheHandlerOnceBeforeSavingAndStartingANewRecord) {
    runsOnceBeforeNew<framework::TF_DetailGrid5>();
}

TEST_P(FieldExitTest, TheOlderFormRunsTheHandlerOnceAsTheFirstStepOfGrava) {
    runsOnceBeforeNew<framework::TF_DetailGrid2>();
}

TEST_P(FieldExitTest, ARefusingHandlerStopsTheSaveOfEitherGeneration) {
    aRefusalStopsTheSave<framework::TF_DetailGrid5>("B_Grava");
    aRefusalStopsTheSave<framework::TF_DetailGrid2>("B_Grava");
    aRefusalStopsTheSave<framework::TF_DetailGrid5>("B_Novo");
}

TEST_P(FieldExitTest, ClosingRunsTheHandlerOnceAndARefusalIsToldOnce) {
    LookupCadastro<framework::TF_DetailGrid5> detail(connection.get());
    detail.bindTo(list);
    QStringList runsAfterCancel;
    const auto pending = test::onNextModal([&](QWidget* shown) {
        QApplication::setActiveWindow(shown);
        typeInto(detail.codigo, "2");
        typeInto(detail.nome, "Segundo");
        settle();
        detail.seen.clear();
        user.answer = ui::DialogButton::Cancel;
        QTest::keyClick(detail.nome, Qt::Key_Escape);  // the question, answered Cancel
        settle();
        runsAfterCancel = detail.seen;
        detail.refuse = true;
        QTest::keyClick(detail.nome, Qt::Key_Escape);  // refused before any question
        settle();
        EXPECT_TRUE(shown->isVisible());
        detail.refuse = false;
        user.answer = ui::DialogButton::No;
        click(shown, "B_Sair");
    });
    detail.NovoRegistro(list);
    EXPECT_EQ(runsAfterCancel, QStringList{"Segundo"});
    EXPECT_EQ(user.told.count("Nome inválido"), 1);
    EXPECT_EQ(user.told.count("Dados alterados. Deseja gravar o registro?"), 2);
}

// A save takes what every control shows: a memo still focused gives its text too.
TEST_P(FieldExitTest, TheTextOfAFocusedMemoIsSaved) {
    test::Cadastro<framework::TF_DetailGrid2> detail(connection.get());
    detail.codigo->bind(&list, "CODIGO");
    auto* memo = new ui::DBMemo(detail.codigo->parentWidget());
    memo->bind(&list, "NOME");
    const auto pending = test::onNextModal([&](QWidget* shown) {
        QApplication::setActiveWindow(shown);
        typeInto(detail.codigo, "2");
        memo->setFocus();
        QTest::keyClicks(memo, "Segundo");
        click(shown, "B_Grava");
        if (shown->isVisible()) {
            user.answer = ui::DialogButton::No;
            click(shown, "B_Sair");
        }
    });
    detail.NovoRegistro(list);
    EXPECT_EQ(names(), (QStringList{"Primeiro", "Segundo"}));
}

ZAVRO_ON_EVERY_SUITE_BACKEND(FieldExitTest);

}  // namespace
