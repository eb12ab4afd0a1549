/*
 * Checks how the older and newer base forms treat Enter and Escape, and how the newer one looks
 * when shown. The keyboard tests build a form with a memo and a line edit through FormWithFields,
 * send a key to one of them and then look at focus, text or visibility.
 */
#include <modal_driver.h>

#include <framework/base_forms.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zavro;

namespace {

// A concrete form whose exit button asks first, as descendants may.
class AskingForm : public framework::TF_Single_Form5 {
public:
    int asked = 0;
    // Counts the click without calling the base, so the form stays open.
    void B_SairClick() override { ++asked; }
};

template <typename Form>
struct FormWithFields {
    // Declared before the two controls, because their initialisers call form.clientArea().
    Form form;
    QPlainTextEdit* memo = new QPlainTextEdit(form.clientArea());
    QLineEdit* after = new QLineEdit(form.clientArea());

    FormWithFields() {
        auto* layout = new QVBoxLayout(form.clientArea());
        layout->addWidget(memo);
        layout->addWidget(after);
        form.show();
        // Qt gives keyboard focus to a control in the active window, so this comes before
        // setFocus.
        QApplication::setActiveWindow(&form);
        memo->setFocus();
    }
};

TEST(BaseForms, EnterInAMemoMovesOnInTheOlderFormAndStartsALineInTheNewer) {
    FormWithFields<framework::TF_Single_Form> older;
    QTest::keyClick(older.memo, Qt::Key_Return);
    EXPECT_TRUE(older.after->hasFocus());
    // Enter moved the focus and left no line break behind.
    EXPECT_EQ(older.memo->toPlainText(), "");
    FormWithFields<framework::TF_Single_Form5> newer;
    QTest::keyClick(newer.memo, Qt::Key_Return);
    EXPECT_TRUE(newer.memo->hasFocus());
    EXPECT_EQ(newer.memo->toPlainText(), "\n");
}

TEST(BaseForms, EscapeClicksTheExitButtonWhateverItNowDoes) {
    FormWithFields<framework::TF_Single_Form> older;
    QTest::keyClick(older.after, Qt::Key_Escape);
    EXPECT_FALSE(older.form.isVisible());
    FormWithFields<AskingForm> asking;
    QTest::keyClick(asking.after, Qt::Key_Escape);
    EXPECT_EQ(asking.form.asked, 1);
    // Escape went through the overridden B_SairClick, which does not close; the older form above
    // was hidden by its own exit button.
    EXPECT_TRUE(asking.form.isVisible());
}

TEST(BaseForms, TheToolBarStripIsWhiteAndThirtySevenPixelsHigh) {
    framework::TF_Single_Form5 form;
    form.show();
    auto* strip = form.findChild<QWidget*>("Panel_ToolBar");
    // ASSERT stops the test here, since the next lines dereference the strip.
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->height(), 37);
    EXPECT_EQ(strip->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_NE(form.findChild<QWidget*>("Panel_Separator_1"), nullptr);
    EXPECT_EQ(form.windowTitle(), "<Inserir um Título>");
    EXPECT_TRUE(test::grabToPng(&form, test::picture("single_form5")));
}

}  // namespace
