/*
 * Checks the texts, icons and answers of ui::Dialogs in several languages, and how
 * i18n::LanguageDispatcher relabels a form. Most dialog tests install a responder, which receives
 * the request that would have been shown and returns the answer, so no window opens; one test
 * leaves it out and presses a button on a real dialog. The responder and the language source are
 * set through static calls and outlive a single test, so the fixture resets both.
 */
#include <i18n/language_dispatcher.h>
#include <ui/dialogs.h>

#include <gtest/gtest.h>
#include <modal_driver.h>
#include <qt_printers.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>

using namespace zavro;
using ui::DialogButton;
using ui::DialogKind;
using ui::Dialogs;

namespace {

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override { Dialogs::setLanguageSource(&language); }
    // Both settings point into objects that are about to go: the responder may hold references to
    // locals of the finished test, and the language source is a member of this fixture.
    void TearDown() override {
        Dialogs::setResponder({});
        Dialogs::setLanguageSource(nullptr);
    }
    i18n::LanguageDispatcher language;
};

TEST_F(DialogsTest, CaptionsAndButtonsFollowTheActiveLanguage) {
    const struct {
        int language;
        const char* caption;
        const char* yes;
        const char* no;
        const char* cancel;
    } cases[] = {
        {i18n::Portuguese, "Confirmação", "&Sim", "&Não", "Cancela"},
        {i18n::Spanish, "Confirmação", "&Si", "&No", "Cancela"},  // no Spanish caption: the Portuguese one stays
        {i18n::English, "Confirm", "&Yes", "&No", "Cancel"},
    };
    for (const auto& c : cases) {
        language.setActiveLanguage(c.language);
        // Declared inside the loop so that every language starts from an empty request and cannot
        // pass on what the previous one left.
        ui::DialogRequest seen{};
        Dialogs::setResponder([&](const ui::DialogRequest& request) {
            seen = request;
            return ui::DialogAnswer{DialogButton::No, {}};
        });
        EXPECT_EQ(Dialogs::messageDialog("Salvar as alterações?", DialogKind::Confirmation,
                                         {DialogButton::Yes, DialogButton::No, DialogButton::Cancel}),
                  DialogButton::No);
        EXPECT_EQ(seen.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(seen.text, "Salvar as alterações?");
        EXPECT_EQ(seen.icon, ui::DialogIcon::Question);
        // The texts come in the order in which the buttons were asked for, so the whole list is
        // compared at once.
        EXPECT_EQ(seen.buttonTexts, (std::vector<QString>{QString::fromUtf8(c.yes), QString::fromUtf8(c.no),
                                                          QString::fromUtf8(c.cancel)}));
    }
}

TEST_F(DialogsTest, KindsGiveTheirCaptionAndIcon) {
    const struct {
        DialogKind kind;
        const char* portuguese;
        const char* spanish;
        ui::DialogIcon icon;
    } cases[] = {
        {DialogKind::Warning, "Advertência", "Advertência", ui::DialogIcon::Warning},
        {DialogKind::Error, "Erro", "Error", ui::DialogIcon::Error},
        {DialogKind::Information, "Informação", "Informacíon", ui::DialogIcon::Information},
    };
    for (const auto& c : cases) {
        // Each kind is tried in two languages: the caption may change between them, the icon must
        // not.
        for (int lang : {i18n::Portuguese, i18n::Spanish}) {
            language.setActiveLanguage(lang);
            ui::DialogRequest seen{};
            Dialogs::setResponder([&](const ui::DialogRequest& request) {
                seen = request;
                return ui::DialogAnswer{DialogButton::Ok, {}};
            });
            Dialogs::messageDialog("x", c.kind, {DialogButton::Ok});
            EXPECT_EQ(seen.caption, QString::fromUtf8(lang == i18n::Portuguese ? c.portuguese : c.spanish));
            EXPECT_EQ(seen.icon, c.icon);
            EXPECT_EQ(seen.buttonTexts, std::vector<QString>{"OK"});
        }
    }
}

TEST_F(DialogsTest, InputBoxesAnswerTextOrNothing) {
    Dialogs::setResponder([](const ui::DialogRequest& request) {
        // The default text given to inputBox reaches the responder as it was passed in; the answer
        // "25" shows that the result is the user's text and not this default.
        EXPECT_EQ(request.defaultValue, "10");
        return ui::DialogAnswer{DialogButton::Ok, "25"};
    });
    EXPECT_EQ(Dialogs::inputBox("Página", "Ir para a página:", "10"), std::optional<QString>("25"));
    // Cancel wins over any text that comes with it: the result is an empty optional, which a
    // caller can tell from an empty text typed and accepted.
    Dialogs::setResponder([](const ui::DialogRequest&) { return ui::DialogAnswer{DialogButton::Cancel, "ignored"}; });
    EXPECT_FALSE(Dialogs::inputBox("Página", "Ir para a página:", "10"));
}

TEST_F(DialogsTest, OnScreenTheUsersButtonComesBack) {
    language.setActiveLanguage(i18n::English);
    QString caption;
    // Armed before messageDialog is called, because that call does not return until the dialog is
    // answered. With no responder set, the dialog is really shown.
    const auto pending = test::onNextModal([&](QWidget* dialog) {
        caption = dialog->windowTitle();
        EXPECT_TRUE(test::grabToPng(dialog, test::picture("dialog")));
        if (auto* no = qobject_cast<QAbstractButton*>(test::findControl(dialog, "No")))
            no->click();
    });
    EXPECT_EQ(Dialogs::messageDialog("Continue?", DialogKind::Warning, {DialogButton::Yes, DialogButton::No}),
              DialogButton::No);
    EXPECT_EQ(caption, "Warning");
}

// Each entry lists its texts in the order Portuguese, Spanish, English, and its key is the
// object's name followed by the property to set.
TEST(LanguageDispatcher, RelabelsRegisteredFormsAndKeepsPortugueseWhereATextIsMissing) {
    i18n::LanguageDispatcher dispatcher;
    QWidget form;
    form.setObjectName("F_Teste");
    auto* button = new QPushButton(&form);
    button->setObjectName("B_Novo");
    auto* label = new QLabel(&form);
    label->setObjectName("Label1");
    i18n::TranslationTable table;
    table.properties["B_Novo.text"] = {"&Novo", "&Nuevo", "&New"};
    table.properties["F_Teste.windowTitle"] = {"Parâmetros", "", "Parameters"};
    table.properties["Label1.text"] = {"Empresa", "", ""};
    table.strings = {{"Listagem ", "Listado", "Report"}};
    // Registering applies the active language at once, so the button has its text before any
    // language is chosen.
    dispatcher.registerForm(&form, table);
    EXPECT_EQ(button->text(), "&Novo");
    dispatcher.setActiveLanguage(i18n::English);
    EXPECT_EQ(button->text(), "&New");
    EXPECT_EQ(form.windowTitle(), "Parameters");
    EXPECT_EQ(label->text(), "Empresa");
    EXPECT_EQ(dispatcher.string(table, 0), "Report");
    // The window title has an empty Spanish text, so it goes from "Parameters" back to the
    // Portuguese "Parâmetros" and does not keep the English one.
    dispatcher.setActiveLanguage(i18n::Spanish);
    EXPECT_EQ(form.windowTitle(), "Parâmetros");
    // 7 is none of the languages; the dispatcher falls back to Portuguese and relabels the form
    // accordingly.
    dispatcher.setActiveLanguage(7);
    EXPECT_EQ(dispatcher.activeLanguage(), i18n::Portuguese);
    EXPECT_EQ(button->text(), "&Novo");
}

}  // namespace
