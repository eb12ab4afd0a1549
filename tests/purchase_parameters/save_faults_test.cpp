// A save of the parameters that fails at each step stores the whole record or
// nothing, and the next save succeeds.
#include "detail_fixture.h"

#include <suite_db/suite_routines.h>

#include <QProcess>

#include <functional>

using namespace zavro;

namespace {

class SaveFaultsTest : public test::ParametersDetailTest {
protected:
    bool onPostgres() const { return GetParam() == test::BackendKind::Postgres; }

    // What a new company 4 that passes every check leaves in the database,
    // read on a connection opened afresh.
    QString storedCompany() const {
        const auto fresh = suite::openSuiteConnection(scratch.url());
        const auto rows = test::allRows(*fresh,
                                        "SELECT local_recebimento_animais, funrural_pessoa_fisica FROM zavro_pec.parametros "
                                        "WHERE codigo_empresa = 4");
        return rows.empty() ? QStringLiteral("nothing")
                            : rows.front()[0].toString() + QLatin1Char('/') + rows.front()[1].toString();
    }

    // Opens a new record for company 4, breaks it with `breakIt`, saves, notes
    // what is stored, mends it with `mend` and saves again.
    void failThenSave(const std::function<void(Detail&)>& breakIt, const std::function<void(Detail&)>& mend) {
        QString afterFailure;
        bool stayed = false;
        inDetail("B_Novo", 0, [&](Detail& detail) {
            field("CODIGO_EMPRESA").setValue(4);
            field("FUNRURAL_PESSOA_FISICA").setValue(0);
            breakIt(detail);
            static_cast<QAbstractButton*>(test::findControl(&detail, "B_Grava"))->click();
            stayed = detail.isVisible();
            afterFailure = storedCompany();
            mend(detail);
            static_cast<QAbstractButton*>(test::findControl(&detail, "B_Grava"))->click();
        });
        EXPECT_TRUE(stayed) << "the record stays in the form";
        EXPECT_EQ(afterFailure, "nothing");
        EXPECT_EQ(storedCompany(), "Local/0") << "the next save stores the whole record";
    }
};

TEST_P(SaveFaultsTest, ARuleRefusesTheRecord) {
    failThenSave([this](Detail&) { field("FUNRURAL_PESSOA_FISICA").setValue(5); },
                 [this](Detail&) { field("FUNRURAL_PESSOA_FISICA").setValue(0); });
    EXPECT_EQ(user.told.size(), 1) << "the rule's message";
}

TEST_P(SaveFaultsTest, AConstraintRefusesTheRecord) {
    failThenSave([this](Detail&) { field("CODIGO_EMPRESA").setValue(1); },
                 [this](Detail&) { field("CODIGO_EMPRESA").setValue(4); });
    EXPECT_EQ(errors.size(), 1) << "the database's refusal is told";
}

TEST_P(SaveFaultsTest, TheSessionDropsBetweenTheStatementsAndTheCommit) {
    if (!onPostgres())
        GTEST_SKIP() << "an embedded database has no server to lose";
    const double pid = test::allRows(*connection, "SELECT pg_backend_pid()").front()[0].toDouble();
    bool dropped = false;
    failThenSave(
        [&](Detail& detail) {
            detail.OnCommit = [&, written = detail.OnCommit](bool deleting) {
                written(deleting);
                if (!std::exchange(dropped, true))
                    scratch.connect()->execute("SELECT pg_terminate_backend(:pid)", {{"pid", pid}});
            };
        },
        [](Detail&) {});
    EXPECT_TRUE(dropped);
}

TEST_P(SaveFaultsTest, TheProcessIsKilledAtTheCommit) {
    QProcess saving;
    saving.start(QStringLiteral(ZAVRO_INTERRUPTED_SAVE), {scratch.url(), QStringLiteral("4")});
    ASSERT_TRUE(saving.waitForReadyRead(30000)) << saving.readAllStandardError().toStdString();
    ASSERT_EQ(saving.readAllStandardOutput().trimmed(), "applied");
    saving.kill();
    ASSERT_TRUE(saving.waitForFinished());
    EXPECT_EQ(storedCompany(), "nothing") << "the database opened again holds none of it";
    inDetail("B_Novo", 0, [&](Detail& detail) {
        field("CODIGO_EMPRESA").setValue(4);
        field("FUNRURAL_PESSOA_FISICA").setValue(0);
        static_cast<QAbstractButton*>(test::findControl(&detail, "B_Grava"))->click();
    });
    EXPECT_EQ(storedCompany(), "Local/0") << "the next save stores the whole record";
    EXPECT_TRUE(errors.isEmpty());
}

// Another user's save of the same company, of a column of the record's own
// update or of a Funrural text the save writes after it, is not overwritten:
// the save is refused, and the company opened again shows what is stored and
// saves.
TEST_P(SaveFaultsTest, AnotherUsersSaveOfTheSameCompanyIsNotOverwritten) {
    const auto otherUser = suite::openSuiteConnection(scratch.url());
    const auto storedOf = [&](const char* column) {
        return test::allRows(*otherUser, QStringLiteral("SELECT %1 FROM zavro_pec.parametros WHERE codigo_empresa = 1")
                                             .arg(QString::fromLatin1(column)))
            .front()[0];
    };
    const struct {
        const char* column;
        const char* theirs;
    } cases[] = {{"LOCAL_RECEBIMENTO_ANIMAIS", "Curral Novo"}, {"OBSERVACAO_FUNRURAL_FOLHA", "Texto B\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        errors.clear();
        const double mine = storedOf("dias_limite_abate").toDouble() + 1;
        bool stayed = false;
        inDetail("B_Altera", 1, [&](Detail& detail) {
            // While this user has the company open, another one saves it.
            otherUser->execute(QStringLiteral("UPDATE zavro_pec.parametros SET %1 = :v WHERE codigo_empresa = 1")
                                   .arg(QString::fromLatin1(c.column)),
                               {{"v", QString::fromUtf8(c.theirs)}});
            field("DIAS_LIMITE_ABATE").setValue(mine);
            static_cast<QAbstractButton*>(test::findControl(&detail, "B_Grava"))->click();
            stayed = detail.isVisible();
            EXPECT_EQ(field("DIAS_LIMITE_ABATE").asFloat(), mine) << "the user's value stays in the form";
        });
        EXPECT_TRUE(stayed);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(QString::fromLatin1(c.column))) << errors[0].toStdString();
        EXPECT_EQ(storedOf(c.column).toString(), QString::fromUtf8(c.theirs));
        EXPECT_NE(storedOf("dias_limite_abate").toDouble(), mine);

        inDetail("B_Altera", 1, [&](Detail& detail) {
            EXPECT_EQ(field(c.column).asString(), QString::fromUtf8(c.theirs)) << "opened again, it shows what is stored";
            field("DIAS_LIMITE_ABATE").setValue(mine);
            static_cast<QAbstractButton*>(test::findControl(&detail, "B_Grava"))->click();
            EXPECT_FALSE(detail.isVisible());
        });
        EXPECT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
        EXPECT_EQ(storedOf("dias_limite_abate").toDouble(), mine);
        EXPECT_EQ(storedOf(c.column).toString(), QString::fromUtf8(c.theirs)) << "their value kept by the next save";
    }
}

ZAVRO_ON_EVERY_SUITE_BACKEND(SaveFaultsTest);

}  // namespace
