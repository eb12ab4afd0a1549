#include "detail_fixture.h"
#include "../framework/stored_history.h"

#include <purchase_parameters/parameters_copy.h>

#include <QAction>

using namespace zavro;

namespace {

// A new company 4 started from company 1's parameters.
class ParametersCopyTest : public test::ParametersDetailTest {
protected:
    int count(const QString& table, int company) {
        return test::allRows(*connection, QStringLiteral("SELECT 1 FROM %1 WHERE codigo_empresa = :c").arg(table),
                             {{"c", company}})
            .size();
    }
    const QStringList lists{"zavro_pec.parametros_natureza_operacao", "zavro_pec.parametros_fundeinfra",
                            "zavro_pec.parametros_tfsa", "zavro_pec.parametros_fundesa", "zavro_pec.tara_grupo_especie"};
    int rowsOfCompanyFour() {
        int rows = count("zavro_pec.parametros", 4);
        for (const QString& list : lists)
            rows += count(list, 4);
        return rows + count("zavro_pec.parametros_permite_alt_pesagem", 4) + count("zavro_pec.parametros_historico", 4);
    }
    // Asks for a copy of company 1 as company 4 from the list's menu and runs `review` in the detail form.
    void copyOneAsFour(const std::function<void(Detail&)>& review) {
        user.answers << "1" << "4";
        const auto pending = test::onNextModal([&](QWidget* shown) {
            QApplication::setActiveWindow(shown);
            QCoreApplication::processEvents();
            review(*purchase_parameters::F_ParametrosCompraGadoDetalhe);
            if (shown->isVisible())
                static_cast<QDialog*>(shown)->reject();
        });
        list->findChild<QAction*>("NovoAPartirDe1")->trigger();
    }
    void save(Detail& detail) { static_cast<QAbstractButton*>(test::findControl(&detail, "B_Grava"))->click(); }
};

TEST_P(ParametersCopyTest, TheCopyCarriesEverySettingButTheCompanysOwnAndItsListsWithTheSave) {
    for (const QString& list : lists)
        ASSERT_GT(count(list, 1), 0) << list.toStdString();
    const db::Value days = stored("DIAS_LIMITE_ABATE", 1);
    // A setting the insert of a new row leaves out goes with the copy too.
    connection->execute("UPDATE zavro_pec.parametros SET utiliza_pistola_classificadora = 1 WHERE codigo_empresa = 1");
    copyOneAsFour([&](Detail& detail) {
        EXPECT_EQ(field("CODIGO_EMPRESA").asInteger(), 4);
        EXPECT_EQ(field("DIAS_LIMITE_ABATE").value(), days);
        for (const QString& own : purchase_parameters::companySpecificColumns())
            EXPECT_TRUE(field(own.toLatin1().constData()).isNull()) << own.toStdString();
        EXPECT_EQ(rowsOfCompanyFour(), 0) << "nothing is stored before the save";
        field("LOCAL_RECEBIMENTO_ANIMAIS").setValue("Curral Quatro");
        save(detail);
    });
    // The rules the copy fails were told before the review: its receiving place is the company's own.
    ASSERT_FALSE(user.told.isEmpty());
    EXPECT_TRUE(user.told[0].startsWith("Revise a cópia antes de gravar. As listas da empresa de origem"));
    EXPECT_TRUE(user.told[0].contains("são copiadas ao gravar.\nEla ainda não atende a estas regras:\n- 10: "))
        << user.told[0].toStdString();
    EXPECT_EQ(stored("LOCAL_RECEBIMENTO_ANIMAIS", 4).toString(), "Curral Quatro");
    EXPECT_EQ(stored("UTILIZA_PISTOLA_CLASSIFICADORA", 4).toDouble(), 1);
    EXPECT_EQ(stored("DIAS_LIMITE_ABATE", 4), days);
    for (const QString& list : lists)
        EXPECT_EQ(count(list, 4), count(list, 1)) << list.toStdString();
    EXPECT_EQ(count("zavro_pec.parametros_permite_alt_pesagem", 4), 0) << "a user is listed for one company only";
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    // Every value the copy's save stored is in the history, as inserted under company 4.
    EXPECT_EQ(test::unrecordedColumns(*connection, "ZAVRO_PEC.PARAMETROS", "CODIGO_EMPRESA", 4), QStringList());
    for (const purchase_parameters::ChildTable& list : purchase_parameters::childTables()) {
        const QString table = QLatin1String(list.table);
        for (const db::Row& row : test::allRows(
                 *connection, QStringLiteral("SELECT %1 FROM %2 WHERE codigo_empresa = 4").arg(list.key, table)))
            EXPECT_EQ(test::unrecordedColumns(*connection, table, QLatin1String(list.key), row[0]), QStringList())
                << table.toStdString();
    }
    EXPECT_EQ(test::allRows(*connection, "SELECT 1 FROM zavro_pec.parametros_historico WHERE codigo_empresa = 4 "
                                         "AND operacao <> 'I'").size(), 0u);
}

TEST_P(ParametersCopyTest, TheListsGoToTheCompanySavedWhenTheReviewChangedIt) {
    copyOneAsFour([&](Detail& detail) {
        field("CODIGO_EMPRESA").setValue(5);
        field("LOCAL_RECEBIMENTO_ANIMAIS").setValue("Curral Cinco");
        save(detail);
    });
    EXPECT_EQ(rowsOfCompanyFour(), 0);
    for (const QString& list : lists)
        EXPECT_EQ(count(list, 5), count(list, 1)) << list.toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_P(ParametersCopyTest, ANewRecordStartedInTheCopysFormIsNoCopy) {
    copyOneAsFour([&](Detail& detail) {
        field("LOCAL_RECEBIMENTO_ANIMAIS").setValue("Curral Quatro");
        static_cast<QAbstractButton*>(test::findControl(&detail, "B_Novo"))->click();  // saves the copy, starts another
        EXPECT_TRUE(field("CODIGO_EMPRESA").isNull());
        field("CODIGO_EMPRESA").setValue(5);
        field("LOCAL_RECEBIMENTO_ANIMAIS").setValue("Curral Cinco");
        field("FUNRURAL_PESSOA_FISICA").setValue(0);
        save(detail);
        EXPECT_FALSE(detail.isVisible()) << user.told.join(" / ").toStdString();
    });
    EXPECT_EQ(user.told.size(), 1) << "the review was told for the copy only";
    EXPECT_EQ(stored("LOCAL_RECEBIMENTO_ANIMAIS", 5).toString(), "Curral Cinco");
    for (const QString& list : lists) {
        EXPECT_EQ(count(list, 4), count(list, 1)) << list.toStdString();
        EXPECT_EQ(count(list, 5), 0) << list.toStdString();
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_P(ParametersCopyTest, ACopyGivenUpOrFailingAtItsLastListStoresNothing) {
    user.answer = ui::DialogButton::No;  // closing: the copy is not saved
    copyOneAsFour([&](Detail&) {});
    EXPECT_EQ(rowsOfCompanyFour(), 0);

    // The last list's rows cannot be written for a second company.
    if (GetParam() == test::BackendKind::Postgres)
        connection->executeNative("CREATE UNIQUE INDEX \"UQ_TARA\" ON \"ZAVRO_PEC\".\"TARA_GRUPO_ESPECIE\" (\"ID_GRUPO_ESPECIE\")");
    else
        connection->executeNative("CREATE UNIQUE INDEX \"UQ_TARA\" ON \"ZAVRO_PEC.TARA_GRUPO_ESPECIE\" (\"ID_GRUPO_ESPECIE\")");
    bool stayed = false;
    copyOneAsFour([&](Detail& detail) {
        field("LOCAL_RECEBIMENTO_ANIMAIS").setValue("Curral Quatro");
        save(detail);
        stayed = detail.isVisible();
    });
    EXPECT_TRUE(stayed) << "the copy stays in the form";
    EXPECT_EQ(errors.size(), 1) << "the refusal is told";
    EXPECT_EQ(rowsOfCompanyFour(), 0);
}

TEST_P(ParametersCopyTest, ACompanyThatCannotBeTheCopyIsRefused) {
    const struct {
        QStringList answers;
        const char* told;
    } cases[] = {
        {{"4"}, "A empresa 4 não tem parâmetros."},
        {{"1", "2"}, "A empresa 2 já tem parâmetros."},
        {{"1", "777"}, "Empresa 777 não cadastrada!"},
        {{"x"}, "Informe o código de uma empresa."},
        {{"3"}, "O usuário não tem acesso à empresa 3."},
        {{"1", "5"}, "O usuário não tem acesso à empresa 5."},
    };
    // Company 3 has parameters and company 5 none; the user may see neither.
    connection->execute("DELETE FROM zavro.usuario_empresa WHERE codigo_empresa IN (3, 5)");
    for (const auto& [answers, told] : cases) {
        user.told.clear();
        user.answers = answers;
        list->findChild<QAction*>("NovoAPartirDe1")->trigger();
        EXPECT_EQ(user.told, QStringList{QString::fromUtf8(told)});
    }
    EXPECT_EQ(rowsOfCompanyFour(), 0);
}

ZAVRO_ON_EVERY_SUITE_BACKEND(ParametersCopyTest);

}  // namespace
