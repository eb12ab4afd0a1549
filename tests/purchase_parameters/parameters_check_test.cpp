#include "detail_fixture.h"

#include <purchase_parameters/check_window.h>
#include <purchase_parameters/compare_window.h>
#include <purchase_parameters/parameters_check.h>
#include <purchase_parameters/rule_places.h>
#include <framework/form_languages.h>
#include <i18n/language_dispatcher.h>
#include <ui/field_binding.h>
#include <ui/grid_view.h>
#include <ui/progress.h>
#include <ui/control_kinds.h>

#include <QAction>

using namespace zavro;
using purchase_parameters::CompanyFailure;

namespace {

class ParametersCheckTest : public test::ParametersDetailTest {
protected:
    // Company 1 set up against five rules at once.
    void breakCompanyOne() {
        connection->execute(
            "UPDATE zavro_pec.parametros SET local_recebimento_animais = 'Cur', descontar_fundepec = 1, "
            "descontar_fundeinfra = 1, funrural_pessoa_fisica = 9, exibir_resumo_abate_destino = 0, "
            "exibir_resumo_abate_sexo = 0, exibir_resumo_abate_peso = 0, exibir_resumo_abate_especie = 0, "
            "exibir_resumo_abate_classif = 0, tipo_imposto_senar = 99999 WHERE codigo_empresa = 1");
    }
    static std::vector<int> rulesOf(const std::vector<CompanyFailure>& failures, int company) {
        std::vector<int> rules;
        for (const CompanyFailure& failed : failures)
            if (failed.company == company)
                rules.push_back(failed.failure.rule);
        return rules;
    }
    QString pagePath(QWidget* widget) {
        QStringList path;
        for (QWidget* shown = widget; shown->parentWidget() != nullptr; shown = shown->parentWidget()) {
            if (auto* pages = qobject_cast<QTabWidget*>(shown->parentWidget()->parentWidget());
                pages != nullptr && pages->indexOf(shown) >= 0)
                path.prepend(pages->tabText(pages->indexOf(shown)).remove('&'));
        }
        return path.join(" › ");
    }
};

TEST_P(ParametersCheckTest, EveryFailingRuleOfEveryCompanyIsFoundAndNothingIsWritten) {
    // The demo's third company is set up only in part.
    const auto demo = purchase_parameters::checkAllCompanies(*connection);
    EXPECT_EQ(demo.companies, 3);
    EXPECT_TRUE(rulesOf(demo.failures, 1).empty());
    EXPECT_EQ(rulesOf(demo.failures, 3), (std::vector<int>{10, 21, 34, 40}));
    // Every rule names a column the form can set, on a page: the label printing form too.
    for (const CompanyFailure& failed : demo.failures)
        EXPECT_FALSE(purchase_parameters::placeOfColumn(failed.failure.column).page.isEmpty()) << failed.failure.rule;

    breakCompanyOne();
    const auto check = purchase_parameters::checkAllCompanies(*connection);
    EXPECT_EQ(rulesOf(check.failures, 1), (std::vector<int>{5, 11, 34, 38, 39, 40, 43}));
    EXPECT_TRUE(rulesOf(check.failures, 2).empty());
    EXPECT_GT(check.statements, 0);
    const CompanyFailure& place = check.failures[1];
    EXPECT_EQ(place.companyName, "Frigorífico Boa Vista Ltda");
    EXPECT_EQ(place.failure.message,
              "Atenção! O Local Recebimento de Animais - Aba Abate / Escala - não poder ser menor que 5 caracteres.");
    EXPECT_EQ(place.failure.column, "LOCAL_RECEBIMENTO_ANIMAIS");
    // A save would clear the unknown tax type; the check leaves it stored.
    const auto senar = std::find_if(check.failures.begin(), check.failures.end(),
                                    [](const CompanyFailure& failed) { return failed.failure.rule == 43; });
    ASSERT_NE(senar, check.failures.end());
    EXPECT_EQ(senar->failure.message, "Tipo Imposto SENAR não cadastrado !");
    EXPECT_EQ(test::allRows(*connection, "SELECT tipo_imposto_senar FROM zavro_pec.parametros WHERE codigo_empresa = 1")
                  .front()[0]
                  .toDouble(),
              99999);
    EXPECT_TRUE(user.told.isEmpty());
}

TEST_P(ParametersCheckTest, RulesThatAskTheUserWhenSavingAreCheckedWithoutAsking) {
    // The return category, the unified chart's accounts and the settlement's
    // return occurrence are asked about through dialogs when saving.
    connection->execute("UPDATE zavro.config_zavro SET plano_contas_unificado = 1");
    connection->execute("UPDATE zavro_pec.parametros SET categoria_devolucao_saida = 99999, empenho_funrural = 999999, "
                        "soma_devolucao_nota_entrada = 1, codigo_ocorrencia_dev_pfisica = 99999 WHERE codigo_empresa = 1");
    const auto check = purchase_parameters::checkAllCompanies(*connection);
    const std::vector<int> rules = rulesOf(check.failures, 1);
    for (int rule : {12, 13, 17})
        EXPECT_NE(std::find(rules.begin(), rules.end(), rule), rules.end()) << rule;
    for (const CompanyFailure& failed : check.failures)
        EXPECT_FALSE(failed.failure.message.isEmpty()) << failed.failure.rule;
    EXPECT_TRUE(user.told.isEmpty()) << user.told.join(" / ").toStdString();
}

TEST_P(ParametersCheckTest, TheListOpensTheCompanyOnThePageWhereTheRuleIsMended) {
    breakCompanyOne();
    auto* item = list->findChild<QAction*>("VerificarEmpresas1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Verificar todas as empresas");
    QString focused;
    QString pageShown;
    const auto pending = test::onNextModal([&](QWidget* shown) {
        auto& window = *static_cast<purchase_parameters::TF_VerificaParametros*>(shown);
        EXPECT_EQ(window.lblResumo->text(), "3 empresa(s) verificada(s), 11 regra(s) não atendida(s).");
        EXPECT_TRUE(test::grabToPng(&window, test::picture("verifica_parametros")));
        window.Q_Falhas.moveTo(1);
        EXPECT_EQ(window.Q_Falhas.fieldByName("PAGINA").asString(), "Abate › Escala");
        const auto detail = test::onNextModal([&](QWidget* form) {
            QApplication::setActiveWindow(form);
            QCoreApplication::processEvents();
            focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            pageShown = pagePath(control<QWidget>("dbeLocalRecebimentoAnimais"));
            EXPECT_TRUE(control<QWidget>("dbeLocalRecebimentoAnimais")->isVisible());
            static_cast<QDialog*>(form)->reject();
        });
        window.DBGrid1DblClick();
        window.reject();
    });
    item->trigger();
    EXPECT_EQ(focused, "dbeLocalRecebimentoAnimais");
    EXPECT_EQ(pageShown, "Abate › Escala");
}

TEST_P(ParametersCheckTest, TheRulesPlacesAreWhereTheFormShowsTheirControls) {
    inDetail("B_Altera", 1, [&](Detail& form) {
        int placed = 0;
        for (QWidget* widget : form.findChildren<QWidget*>()) {
            auto* bound = dynamic_cast<ui::DataAware*>(widget);
            if (bound == nullptr)
                continue;
            const purchase_parameters::ControlPlace place = purchase_parameters::placeOfColumn(bound->dataField());
            if (place.control != widget->objectName())
                continue;
            ++placed;
            EXPECT_EQ(pagePath(widget), place.page) << place.control.toStdString();
        }
        EXPECT_GT(placed, 50);
    });
}

TEST_P(ParametersCheckTest, TheToolsAcrossCompaniesSpeakTheUsersLanguageAndTellACancelledCheck) {
    i18n::LanguageDispatcher languages;
    languages.setActiveLanguage(i18n::English);
    framework::setFormLanguages(&languages);
    const auto restore = qScopeGuard([] {
        framework::setFormLanguages(nullptr);
        ui::Progress::setWatcher({});
    });
    purchase_parameters::TF_VerificaParametros check(connection.get(), *list);
    ui::Progress::setWatcher([](const QString&, int done, int) { return done < 1; });
    check.Verifica();
    EXPECT_EQ(check.windowTitle(), "Check of the Companies' Parameters");
    EXPECT_EQ(check.DBGrid1->model()->headerData(3, Qt::Horizontal).toString(), "Message");
    EXPECT_EQ(check.B_ExportaCSV->toolTip(), "Exports the list to CSV");
    EXPECT_EQ(check.findChild<QAction*>("ExportaXLSX1")->text(), "Export &XLSX");
    EXPECT_EQ(check.findChild<QAction*>("Imprime1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_TRUE(check.lblResumo->text().startsWith("Check stopped: the list shows the companies checked only."))
        << check.lblResumo->text().toStdString();

    purchase_parameters::TF_ComparaParametros compare(connection.get(), *list, {.global5 = search.get()});
    compare.Compara(1, 2);
    EXPECT_EQ(compare.windowTitle(), "Comparison of Parameters");
    EXPECT_EQ(compare.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), "Setting");
    QStringList places;
    for (compare.Q_Comparacao.first(); !compare.Q_Comparacao.eof(); compare.Q_Comparacao.next())
        places << compare.Q_Comparacao.field(0).asString();
    EXPECT_TRUE(places.contains("Other settings › PERMITE_ALTERAR_SEQ_ABATE"));
    EXPECT_TRUE(std::any_of(places.begin(), places.end(), [](const QString& place) { return place.startsWith("TFSA Rates › "); }));
}

ZAVRO_ON_EVERY_SUITE_BACKEND(ParametersCheckTest);

}  // namespace
