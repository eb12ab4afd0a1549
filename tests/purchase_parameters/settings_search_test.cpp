#include "detail_fixture.h"

#include <purchase_parameters/settings_search.h>
#include <framework/form_languages.h>
#include <i18n/language_dispatcher.h>
#include <ui/control_reach.h>
#include <ui/data_controls.h>

#include <QAction>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QTreeWidget>

using namespace zavro;
using purchase_parameters::Setting;
using purchase_parameters::TF_LocalizaConfiguracao;

namespace {

class SettingsSearchTest : public test::ParametersDetailTest {
protected:
    static TF_LocalizaConfiguracao& box(Detail& form) { return form.settingsSearch(); }
    // Ctrl+F and the text typed, key by key (accented letters too).
    static void search(const QString& typed) {
        key(Qt::Key_F, Qt::ControlModifier);
        for (const QChar letter : typed)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(letter), Qt::NoModifier);
        QCoreApplication::processEvents();
    }
    // The page titles a control lies on, the outermost first, when they are all in front.
    static QStringList pagesInFront(QWidget* control) {
        QStringList titles;
        for (QWidget* up = control; up->parentWidget() != nullptr; up = up->parentWidget()) {
            auto* pages = qobject_cast<QTabWidget*>(up->parentWidget()->parentWidget());
            if (pages == nullptr || pages->indexOf(up) < 0)
                continue;
            if (pages->currentWidget() != up)
                return {};
            titles.prepend(pages->tabText(pages->indexOf(up)).remove('&'));
        }
        return titles;
    }
    // Whether a control has the focus, or else a mark drawn around it.
    static bool focusedOrMarked(QWidget* control) {
        if (QApplication::focusWidget() == control)
            return true;
        for (auto* mark : control->parentWidget()->findChildren<QFrame*>(ui::kControlMarkName, Qt::FindDirectChildrenOnly))
            if (mark->isVisible() && mark->geometry().contains(control->geometry()))
                return true;
        return false;
    }

    // Searches every setting the user can reach by its caption and takes its
    // line (going down to it among the others that share the caption); each
    // must end on its own control, on its own pages, in view.
    void everySettingTakesTheUserToItsControl(Detail& form) {
        EXPECT_TRUE(form.findChildren<QFrame*>(ui::kControlMarkName).isEmpty()) << "opening the form marks nothing";
        std::vector<Setting> settings = purchase_parameters::settingsOf(&form);
        ASSERT_GT(settings.size(), 200U);
        int reached = 0;
        int marked = 0;
        QHash<QString, int> placesSeen;  // a place some settings share lists them in the form's order
        for (const Setting& setting : settings) {
            if (!ui::isReachable(setting.control))
                continue;
            search(setting.path.back());
            ASSERT_TRUE(box(form).isVisible()) << setting.column.toStdString();
            const QStringList listed = box(form).listedPlaces();
            qsizetype line = -1;
            for (int skip = placesSeen[setting.place()]++; skip >= 0; --skip)
                line = listed.indexOf(setting.place(), line + 1);
            EXPECT_GE(line, 0) << setting.place().toStdString();
            if (line < 0) {
                key(Qt::Key_Escape);
                continue;
            }
            for (int down = 0; down < line; ++down)
                key(Qt::Key_Down);
            key(Qt::Key_Return);
            EXPECT_FALSE(box(form).isVisible());
            QWidget* control = setting.control;
            EXPECT_TRUE(control->isVisible()) << setting.place().toStdString();
            EXPECT_FALSE(control->visibleRegion().isEmpty()) << "scrolled into view: " << setting.place().toStdString();
            EXPECT_EQ(pagesInFront(control), setting.path.mid(0, pagesInFront(control).size()))
                << setting.place().toStdString();
            EXPECT_FALSE(pagesInFront(control).isEmpty() && setting.path.size() > 1) << setting.place().toStdString();
            EXPECT_TRUE(focusedOrMarked(control)) << setting.place().toStdString();
            ++reached;
            marked += QApplication::focusWidget() != control ? 1 : 0;
        }
        EXPECT_GT(reached, 200);
        for (auto place = placesSeen.begin(); place != placesSeen.end(); ++place)
            EXPECT_EQ(place.value(), 1) << "settings told apart by their places: " << place.key().toStdString();
        lastMarked = marked;
    }
    int lastMarked = 0;
};

TEST_P(SettingsSearchTest, EverySettingOfTheCatalogueTakesTheUserToItsOwnControlOnAStoredAndANewRecord) {
    inDetail("B_Altera", 1, [&](Detail& form) { everySettingTakesTheUserToItsControl(form); });
    EXPECT_GT(lastMarked, 0) << "a stored record locks the settings fixed at creation";
    const int markedWhenStored = lastMarked;
    inDetail("B_Novo", 1, [&](Detail& form) { everySettingTakesTheUserToItsControl(form); });
    EXPECT_LT(lastMarked, markedWhenStored);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(" / ").toStdString();
}

TEST_P(SettingsSearchTest, PartsOfNamesInAnyOrderWhateverTheCaseAndAccentsBestFirst) {
    connection->execute("UPDATE zavro_pec.parametros SET balanca = 7, aliquota_fundepec = 0.3, "
                        "tfsa_utiliza = 1 WHERE codigo_empresa = 1");
    list->MainTable.close();
    list->MainTable.open();
    struct Case {
        const char* typed;
        const char* first;
        const char* value;
    };
    const Case cases[] = {
        {"aliquota fundepec", "Faturamento › Fundepec › Alíquota", "0,3"},
        {"FUNDEPEC ALÍQUOTA", "Faturamento › Fundepec › Alíquota", "0,3"},
        {"aliq fundeinf", "Faturamento › Fundeinfra › Alíquota", ""},
        {"fundesa tipo", "Faturamento › Fundesa › Tipo Imposto", "22"},
        {"balanca", "Abate › Geral › Balança", "7"},
        {"  Balança  ", "Abate › Geral › Balança", "7"},
        {"tfsa", "Faturamento › TFSA › TFSA", "Sim"},
        {"tfsa_codigo_indice", "Faturamento › TFSA › Moeda", "2"},
        {"estoque reclassificacao saida", "Abate › Estoque › Reclassificação Matéria Prima do Abate › Saída", "21"},
        {"recebimento local", "Abate › Escala › Local Recebimento de Animais", "Curral de Recepção"},
    };
    inDetail("B_Altera", 1, [&](Detail& form) {
        for (const Case& tried : cases) {
            search(QString::fromUtf8(tried.typed));
            QTreeWidget* lines = box(form).lstConfiguracoes;
            ASSERT_GT(lines->topLevelItemCount(), 0) << tried.typed;
            EXPECT_EQ(lines->topLevelItem(0)->text(0), QString::fromUtf8(tried.first)) << tried.typed;
            EXPECT_EQ(lines->topLevelItem(0)->text(1), QString::fromUtf8(tried.value)) << tried.typed;
            EXPECT_EQ(lines->currentItem(), lines->topLevelItem(0)) << tried.typed;
            key(Qt::Key_Escape);
        }
        // Every word must be found; a caption equal to what is typed comes before one that begins with it.
        search("zzz aliquota");
        EXPECT_TRUE(box(form).listedPlaces().isEmpty());
        key(Qt::Key_Escape);
        search("aliquota");
        const QStringList aliquotas = box(form).listedPlaces();
        ASSERT_GE(aliquotas.size(), 3);
        EXPECT_EQ(aliquotas.mid(0, 3), (QStringList{"Faturamento › Fundepec › Alíquota", "Faturamento › Fundeinfra › Alíquota",
                                                    "Faturamento › Funrural › Geral › Alíquota Fixa"}));
        EXPECT_TRUE(test::grabToPng(&box(form), test::picture("localiza_configuracao")));
        key(Qt::Key_Escape);
    });
}

TEST_P(SettingsSearchTest, EscapeClosesTheBoxAndLeavesEverythingAsItWas) {
    inDetail("B_Altera", 1, [&](Detail& form) {
        showPage("tsFundepec");
        auto* edit = control<QLineEdit>("edtAliquotaFundepec");
        edit->setFocus();
        edit->selectAll();
        type("0,7");
        const QStringList pages = pagesInFront(edit);
        search("balanca");
        EXPECT_TRUE(box(form).isVisible());
        key(Qt::Key_Escape);
        EXPECT_FALSE(box(form).isVisible());
        EXPECT_TRUE(form.isVisible()) << "Escape in the box is not the form's exit";
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_EQ(pagesInFront(edit), pages);
        EXPECT_EQ(edit->text(), "0,7");
        EXPECT_FALSE(control<QWidget>("DBEdit8")->isVisible()) << "the page of the setting listed stays behind";
    });
    EXPECT_TRUE(user.told.isEmpty()) << user.told.join(" / ").toStdString();
}

TEST_P(SettingsSearchTest, KeyboardOnlyFindTypeAndSave) {
    inDetail("B_Altera", 1, [&](Detail& form) {
        // From the menu's entry as from its key.
        auto* item = form.findChild<QAction*>("Localizar1");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), "Localizar configuração");
        EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
        search("fundepec aliq");
        key(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), control<QWidget>("edtAliquotaFundepec"));
        EXPECT_TRUE(test::grabToPng(&form, test::picture("localiza_configuracao_fundepec")));
        key(Qt::Key_A, Qt::ControlModifier);
        type("0,45");
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_DOUBLE_EQ(stored("aliquota_fundepec", 1).toDouble(), 0.45);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(" / ").toStdString();
}

TEST_P(SettingsSearchTest, ANewControlOnAPageIsFoundWithoutBeingListed) {
    inDetail("B_Altera", 1, [&](Detail& form) {
        QWidget* page = control<QWidget>("TabSheet3");
        auto* caption = new QLabel("Sequência de Abate Alterável", page);
        auto* edit = new ui::DBEdit(page);
        edit->setObjectName("edtNovo");
        edit->bind(&list->MainTable, "PERMITE_ALTERAR_SEQ_ABATE");
        page->layout()->addWidget(caption);
        page->layout()->addWidget(edit);
        search("alteravel sequencia");
        EXPECT_EQ(box(form).listedPlaces().value(0), "Adiantamento › Sequência de Abate Alterável");
        key(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), edit);
    });
}

TEST_P(SettingsSearchTest, TheBoxSpeaksTheUsersLanguage) {
    i18n::LanguageDispatcher languages;
    languages.setActiveLanguage(i18n::English);
    framework::setFormLanguages(&languages);
    const auto restore = qScopeGuard([] { framework::setFormLanguages(nullptr); });
    inDetail("B_Altera", 1, [&](Detail& form) {
        EXPECT_EQ(form.findChild<QAction*>("Localizar1")->text(), "Find setting");
        search("balanca");
        EXPECT_EQ(box(form).lstConfiguracoes->headerItem()->text(0), "Setting");
        EXPECT_EQ(box(form).lstConfiguracoes->headerItem()->text(1), "Current value");
        EXPECT_FALSE(box(form).edtLocalizar->placeholderText().isEmpty());
        key(Qt::Key_Escape);
    });
}

}  // namespace

ZAVRO_ON_EVERY_SUITE_BACKEND(SettingsSearchTest);
