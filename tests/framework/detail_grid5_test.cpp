/*
 * Puts a detail form through whole user visits and checks three things afterwards: the stored
 * rows, the state of the shared `list` dataset and the messages the user was told. Apart from the
 * title sort and the deletion, the tests hand the user's steps to `onNextModal` first and then
 * open the form with `NovoRegistro` or `AlteraRegistro`. The steps run while the form is up and
 * have to end by closing it. What can only be seen during the visit is copied to locals or checked
 * inside the callback. `user.answer` must be set before the step that asks a question, and
 * `user.told` collects the messages.
 */
#include "detail_fixture.h"

#include <modal_driver.h>

#include <db/database_error.h>
#include <db/update_sql.h>
#include <ui/dialogs.h>
#include <framework/detail_form.h>
#include <ui/data_controls.h>
#include <ui/grid_view.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QShowEvent>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QVBoxLayout>

#include <utility>

using namespace zavro;

namespace {

using CadastroDetalhe = test::Cadastro<framework::TF_DetailGrid5>;
class DetailGrid5Test : public test::CadastroTest {};

TEST_P(DetailGrid5Test, AFailedSaveWritesNothingKeepsTheRecordAndASecondSaveSucceeds) {
    CadastroDetalhe detail(connection.get());
    detail.bindTo(list);
    bool openAfterFailure = false;
    QString codeAfterFailure;
    const auto pending = test::onNextModal([&](QWidget* shown) {
        // Keyboard focus needs an active window, and the edits have to gain and lose focus as they
        // would under a user.
        QApplication::setActiveWindow(shown);
        // Code 1 already belongs to "Primeiro", so the unique key refuses this save. Changing only
        // the code to 2 afterwards is enough, because the name typed here is still in the record.
        typeInto(detail.codigo, "1");
        typeInto(detail.nome, "Repetido");
        click(shown, "B_Grava");
        openAfterFailure = shown->isVisible();
        codeAfterFailure = list.fieldByName("CODIGO").asString();
        typeInto(detail.codigo, "2");
        click(shown, "B_Grava");
    });
    detail.NovoRegistro(list);
    EXPECT_TRUE(openAfterFailure) << "a unique key refused the first save";
    EXPECT_EQ(codeAfterFailure, "1") << "the record keeps what was typed";
    // One message for the refused save; the successful one adds none.
    EXPECT_EQ(user.told.size(), 1);
    EXPECT_EQ(names(), (QStringList{"Primeiro", "Repetido"}));
    EXPECT_FALSE(list.updatesPending());
}

// Saves that fail for three reasons: the validation before posting refuses
// (and has told the user), a trigger raises, a unique key is violated.
TEST_P(DetailGrid5Test, EveryKindOfFailedSaveLeavesNothingWrittenAndTheRecordInTheForm) {
    // Both triggers raise only for the name "Proibido", so the corrected name of the second save
    // passes. PostgreSQL needs a function for the trigger to call, while the other dialect holds
    // the condition and the raise in the trigger itself.
    if (onPostgres())
        connection->executeNative(
            "CREATE FUNCTION recusa_nome() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "IF NEW.\"NOME\" = 'Proibido' THEN RAISE EXCEPTION 'nome proibido'; END IF; RETURN NEW; END $$;"
            "CREATE TRIGGER recusa BEFORE INSERT ON \"CADASTRO\" FOR EACH ROW EXECUTE FUNCTION recusa_nome()");
    else
        connection->executeNative("CREATE TRIGGER recusa BEFORE INSERT ON \"CADASTRO\" WHEN NEW.\"NOME\" = 'Proibido' "
                                  "BEGIN SELECT RAISE(ABORT, 'nome proibido'); END");
    // The handler stays in place for all three rounds, but only the name "Invalido" trips it, so
    // the other two failures get past posting and arise in the database.
    list.beforePost = [](db::Query& record) {
        if (record.fieldByName("NOME").asString() == "Invalido")
            throw db::SilentAbort();
    };
    // A refused post leaves the insert open; a refused apply leaves the posted
    // new record in the cache, back in edit, to be inserted by the next save.
    const struct {
        const char* code;
        const char* name;
        // The state `list` must be in right after the first, failed save.
        db::Query::State state;
    } failures[] = {{"5", "Invalido", db::Query::State::Insert},
                    {"6", "Proibido", db::Query::State::Edit},
                    {"1", "Repetido", db::Query::State::Edit}};
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        CadastroDetalhe detail(connection.get());
        detail.bindTo(list);
        // Starts at a state no row of the table expects, so a visit whose steps never ran fails
        // the comparison below.
        db::Query::State stateAfterFailure = db::Query::State::Inactive;
        const auto pending = test::onNextModal([&](QWidget* shown) {
            QApplication::setActiveWindow(shown);
            typeInto(detail.codigo, failure.code);
            typeInto(detail.nome, failure.name);
            click(shown, "B_Grava");
            stateAfterFailure = list.state();
            EXPECT_TRUE(shown->isVisible());
            EXPECT_EQ(names(), QStringList{"Primeiro"}) << "nothing was written";
            EXPECT_EQ(list.fieldByName("NOME").asString(), failure.name);
            // Replacing both values removes whichever cause this round had: code 9 is free, and
            // "Corrigido" is stopped by neither the handler nor the trigger.
            typeInto(detail.codigo, "9");
            typeInto(detail.nome, "Corrigido");
            click(shown, "B_Grava");
        });
        detail.NovoRegistro(list);
        EXPECT_EQ(stateAfterFailure, failure.state);
        EXPECT_EQ(names(), (QStringList{"Primeiro", "Corrigido"}));
        // Takes the corrected record out behind the dataset's back, then reopens `list` so that it
        // forgets the row too. Without this the next round would find code 9 taken and a second
        // name in the table.
        connection->execute("DELETE FROM cadastro WHERE codigo = 9");
        list.close();
        list.open();
    }
}

TEST_P(DetailGrid5Test, ASessionLostBeforeTheCommitWritesNothingAndTheNextSaveSucceeds) {
    if (!onPostgres())
        GTEST_SKIP() << "an embedded database has no server to lose";
    // The number of the session the form itself saves through, read before the visit because that
    // is the session to be dropped.
    const double pid = test::allRows(*connection, "SELECT pg_backend_pid()").front()[0].toDouble();
    CadastroDetalhe detail(connection.get());
    detail.bindTo(list);
    bool dropped = false;
    // The server drops the session after the record's statements ran and before the commit.
    detail.OnCommit = [&](bool) {
        // `exchange` returns the old value and leaves true behind, so only the first save loses
        // its session; the second passes through this handler untouched. The order to terminate
        // comes from a separate connection.
        if (!std::exchange(dropped, true))
            scratch.connect()->execute("SELECT pg_terminate_backend(:pid)", {{"pid", pid}});
    };
    const auto pending = test::onNextModal([&](QWidget* shown) {
        QApplication::setActiveWindow(shown);
        typeInto(detail.codigo, "3");
        typeInto(detail.nome, "Terceiro");
        click(shown, "B_Grava");
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(user.told.size(), 1);
        EXPECT_EQ(list.fieldByName("NOME").asString(), "Terceiro");
        // Nothing is typed again: the record kept after the failure is saved as it stands. The old
        // session is gone for good, so this save needs a new one.
        click(shown, "B_Grava");
    });
    detail.NovoRegistro(list);
    EXPECT_TRUE(dropped);
    EXPECT_EQ(names(), (QStringList{"Primeiro", "Terceiro"}));
    EXPECT_FALSE(list.updatesPending());
}

TEST_P(DetailGrid5Test, NewWithAnInvalidPendingRecordSavesNothingAndStartsNothing) {
    list.beforePost = [this](db::Query& record) {
        // Only the code is typed in this visit, so the name is still null when B_Novo tries to
        // save the pending record.
        if (record.fieldByName("NOME").isNull()) {
            ui::Dialogs::messageDialog("Informe o nome!", ui::DialogKind::Warning, {ui::DialogButton::Ok});
            throw db::SilentAbort();
        }
    };
    CadastroDetalhe detail(connection.get());
    detail.bindTo(list);
    const auto pending = test::onNextModal([&](QWidget* shown) {
        QApplication::setActiveWindow(shown);
        typeInto(detail.codigo, "7");
        click(shown, "B_Novo");
        // The state alone proves little, since a freshly started record would be in Insert as
        // well. The code 7 on the next check tells the two apart.
        EXPECT_EQ(list.state(), db::Query::State::Insert);
        EXPECT_EQ(list.fieldByName("CODIGO").asString(), "7") << "no new record was started";
        // The unsaved record makes closing ask; No discards it and lets the form close.
        user.answer = ui::DialogButton::No;
        click(shown, "B_Sair");
    });
    detail.NovoRegistro(list);
    // The validation message comes first, ahead of the question asked on closing.
    EXPECT_EQ(user.told.first(), "Informe o nome!");
    EXPECT_EQ(names(), QStringList{"Primeiro"});
}

TEST_P(DetailGrid5Test, CancelOnTheClosingQuestionKeepsTheFormAndNoThrowsTheChangesAway) {
    CadastroDetalhe detail(connection.get());
    detail.bindTo(list);
    bool openAfterCancel = false;
    QString typedBeforeQuestion;
    const auto pending = test::onNextModal([&](QWidget* shown) {
        QApplication::setActiveWindow(shown);
        typeInto(detail.nome, "Alterado");
        // The answer to the first Escape. The form must survive it, with the edit still open, for
        // the second Escape to ask the same question again.
        user.answer = ui::DialogButton::Cancel;
        QTest::keyClick(detail.nome, Qt::Key_Escape);
        openAfterCancel = shown->isVisible();
        typedBeforeQuestion = list.fieldByName("NOME").asString();
        user.answer = ui::DialogButton::No;
        QTest::keyClick(detail.nome, Qt::Key_Escape);
    });
    detail.AlteraRegistro(list);
    EXPECT_TRUE(openAfterCancel);
    EXPECT_EQ(typedBeforeQuestion, "Alterado") << "the typed value went into the record before the question";
    EXPECT_EQ(user.told, (QStringList{"Dados alterados. Deseja gravar o registro?",
                                      "Dados alterados. Deseja gravar o registro?"}));
    // Answering No leaves the stored name alone and also cancels the edit, so `list` is back in
    // Browse with the old value.
    EXPECT_EQ(names(), QStringList{"Primeiro"});
    EXPECT_EQ(list.state(), db::Query::State::Browse);
    EXPECT_EQ(list.fieldByName("NOME").asString(), "Primeiro");
}

TEST_P(DetailGrid5Test, AUserWhoMayNotChangeGetsALockedVisitAndTheNextOneIsFree) {
    // The three flags are new, change and delete, with 1 meaning forbidden; here only change is.
    forbid(0, 1, 0);
    CadastroDetalhe detail(connection.get());
    detail.bindTo(list);
    std::map<QString, bool> enabled;
    bool gridReadOnly = false;
    const auto locked = test::onNextModal([&](QWidget* shown) {
        for (const char* name : {"B_Novo", "B_Grava", "B_Sair"})
            enabled[name] = test::findControl(shown, name)->isEnabled();
        for (const char* name : {"Novo1", "Grava1", "Sair1"})
            enabled[name] = shown->findChild<QAction*>(name)->isEnabled();
        gridReadOnly = detail.grid->isReadOnly();
        EXPECT_TRUE(test::grabToPng(shown, test::picture("detail_grid5_locked")));
        // Typing into the locked form must not count as a change, otherwise B_Sair would ask its
        // question and `user.told` would not stay empty.
        typeInto(detail.nome, "Tentativa");
        click(shown, "B_Sair");
    });
    detail.AlteraRegistro(list);
    EXPECT_FALSE(enabled["B_Novo"]);
    EXPECT_FALSE(enabled["B_Grava"]);
    EXPECT_FALSE(enabled["Novo1"]);
    EXPECT_FALSE(enabled["Grava1"]);
    EXPECT_TRUE(enabled["B_Sair"]);
    EXPECT_TRUE(enabled["Sair1"]);
    EXPECT_TRUE(gridReadOnly);
    EXPECT_TRUE(user.told.isEmpty()) << "closing does not ask";
    EXPECT_EQ(list.state(), db::Query::State::Browse) << "the edit is cancelled after closing";
    // The same form object is opened again with the right restored, so the lock of the first visit
    // has to be undone and not merely skipped.
    forbid(0, 0, 0);
    bool freeAgain = false;
    const auto next = test::onNextModal([&](QWidget* shown) {
        freeAgain = test::findControl(shown, "B_Grava")->isEnabled() && !detail.grid->isReadOnly();
        user.answer = ui::DialogButton::No;
        click(shown, "B_Sair");
    });
    detail.NovoRegistro(list);
    EXPECT_TRUE(freeAgain);
}

TEST_P(DetailGrid5Test, LockingStopsAtTheFirst512ControlsAndLeavesTheRest) {
    forbid(0, 1, 0);
    CadastroDetalhe detail(connection.get());
    std::vector<ui::SpeedButton*> many;
    // With the form's own 12 controls this makes 612 candidates for a lock that holds 512. The
    // buttons belong to the form through their parent, and `many` only points at them.
    for (int i = 0; i < 600; ++i)
        many.push_back(new ui::SpeedButton(detail.grid->parentWidget()));
    const auto pending = test::onNextModal([&](QWidget* shown) { click(shown, "B_Sair"); });
    detail.AlteraRegistro(list);
    // The counter stops one past the capacity of 512, it does not go on to 612.
    EXPECT_EQ(detail.SavedObjectsCount, 513);
    // Counted after the form has closed: closing does not lift the lock, so 500 of the 600 buttons
    // are still disabled here.
    const auto disabled = std::count_if(many.begin(), many.end(), [](auto* b) { return !b->isEnabled(); });
    // The form's own twelve lockable controls (buttons, menu and tool-bar items, the grid) come first.
    EXPECT_EQ(disabled, 512 - 12);
    EXPECT_TRUE(many.back()->isEnabled()) << "those beyond the capacity keep their state";
}

TEST_P(DetailGrid5Test, ATitleClickOnAGridOfTheFormSortsItAscending) {
    CadastroDetalhe detail(connection.get());
    connection->execute("INSERT INTO cadastro (codigo, nome) VALUES (2, 'Anterior')");
    db::Query children(connection.get());
    children.setSql("SELECT codigo, nome FROM cadastro");
    children.open();
    detail.grid->setDataset(&children);
    // Column 1 is the name. The second click must neither turn the order round nor add a second
    // pair of anchor lines to a statement that started with none.
    detail.CliqueTitulo(detail.grid, 1);
    detail.CliqueTitulo(detail.grid, 1);
    EXPECT_EQ(children.sql, (QStringList{"SELECT codigo, nome FROM cadastro", "/* Clausula WHERE */",
                                         "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    children.first();
    EXPECT_EQ(children.fieldByName("NOME").asString(), "Anterior");
}

TEST_P(DetailGrid5Test, DeletingAsksOrTakesTheGivenAnswer) {
    CadastroDetalhe detail(connection.get());
    list.first();
    // With false nobody is asked and the last argument is the answer: 7 leaves the record alone,
    // while 6 further down deletes it.
    detail.ExcluiRegistro(list, false, 7);
    EXPECT_EQ(names(), QStringList{"Primeiro"});
    user.answer = ui::DialogButton::No;
    // With true the user's own answer decides, so No wins over the 6 passed along.
    detail.ExcluiRegistro(list, true, 6);
    EXPECT_EQ(user.told, QStringList{"Deseja excluir registro?"});
    EXPECT_EQ(names(), QStringList{"Primeiro"});
    int committed = 0;
    // The handler receives true when the commit belongs to a deletion, so only those are counted.
    detail.OnCommit = [&](bool deleting) { committed += deleting ? 1 : 0; };
    detail.ExcluiRegistro(list, false, 6);
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(committed, 1);
    EXPECT_FALSE(list.updatesPending());
}

// A form that counts the runs of its show handler.
class CountingShow : public CadastroDetalhe {
public:
    using CadastroDetalhe::CadastroDetalhe;
    int shows = 0;

protected:
    // The base handler still has to run, or the visit would not be set up as in the plain form.
    void FormShow() override {
        ++shows;
        CadastroDetalhe::FormShow();
    }
};

TEST_P(DetailGrid5Test, RestoringTheWindowIsNoNewVisit) {
    CountingShow detail(connection.get());
    detail.bindTo(list);
    int shows = 0;
    const auto pending = test::onNextModal([&](QWidget* shown) {
        // The system shows a window restored from the task bar again.
        QShowEvent restored;
        // Marks the event as coming from the window system, which is how Qt tells a restored
        // window from one the program shows.
        QSpontaneKeyEvent::setSpontaneous(&restored);
        // Sent straight to the form: sending through the application would clear the mark.
        static_cast<QObject*>(shown)->event(&restored);
        // Still 1 if only the opening of the form counted; a second run for the restored window
        // would make it 2.
        shows = detail.shows;
        click(shown, "B_Sair");
    });
    detail.AlteraRegistro(list);
    EXPECT_EQ(shows, 1);
}

// The tests above are parameterized and run only through this line, once for each backend it
// supplies.
ZAVRO_ON_EVERY_SUITE_BACKEND(DetailGrid5Test);

}  // namespace
