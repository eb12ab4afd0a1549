/*
 * Drives a numeric edit with simulated keys, focus changes and direct calls, and compares the text
 * it holds, the text it displays and the value it reads from that text. A table of typings feeds
 * one parameterised test, and the separate tests after it cover the display without focus, the
 * reading of untidy text and the range check made when the focus leaves. Tests that type or move
 * the focus show a form and wait until its window is active, because focus and key input depend on
 * that.
 */
#include <modal_driver.h>

#include <framework/num_edit.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using zavro::framework::TNumEdit;

namespace {

// Keys typed into a focused numeric edit, from a starting text and caret.
struct Typing {
    // Also gives the test its name, where characters other than letters and digits become
    // underscores, so two rows must still differ after that change.
    const char* name;
    int decimals;
    const char* start;  // the text before typing; the caret at its end unless `caret` says otherwise
    int caret;          // -1: at the end; -2: the whole text selected
    // A '\b' is sent as the Backspace key, any other character as typed text.
    const char* keys;
    const char* text;   // the text afterwards
    double value;
};

// In the row where a comma cuts the decimals, the caret stands after "12" in "12345"; the comma
// gives "12,345" and two decimals leave "12,34". In the row with a key inside, caret 3 puts the 9
// behind the 2 of "1,25", and the 5 drops out to give "1,29".
const Typing kTypings[] = {
    {"digits and a comma", 2, "", -2, "1234,5", "1234,5", 1234.5},
    {"a full stop becomes the comma", 2, "", -2, "12.25", "12,25", 12.25},
    {"minus makes a value negative", 2, "12,00", -1, "-", "-12,00", -12},
    {"minus again makes it positive", 2, "-12,00", -1, "-", "12,00", 12},
    {"minus leaves zero alone", 2, "0,00", 1, "-", "0,00", 0},
    {"minus replaces a whole selection", 2, "45,00", -2, "-", "-", 0},
    {"a letter is refused", 2, "12", -1, "a", "12", 12},
    {"nothing goes before the minus sign", 2, "-5,00", 0, "7", "-5,00", -5},
    {"no comma without decimals", 0, "12", -1, ",", "12", 12},
    {"a second comma only moves the caret", 2, "1,5", 0, ",9", "1,95", 1.95},
    {"a comma cuts what would be too many decimals", 2, "12345", 2, ",", "12,34", 12.34},
    {"complete decimals refuse a key at the end", 2, "1,25", -1, "7", "1,25", 1.25},
    {"complete decimals: a key inside drops the last digit", 2, "1,25", 3, "9", "1,29", 1.29},
    {"backspace after complete decimals", 2, "1,25", -1, "\b", "1,2", 1.2},
    {"the minus keeps the caret by the digits", 2, "12,00", 1, "-5", "-152,00", -152},
    {"a full stop over a whole selection starts the decimals", 2, "45,00", -2, ".5", ",5", 0.5},
};

class NumEditTyping : public ::testing::TestWithParam<Typing> {};

TEST_P(NumEditTyping, KeyByKey) {
    const Typing& typing = GetParam();
    QWidget form;
    auto* edit = new TNumEdit(&form);
    auto* other = new QLineEdit(&form);
    other->move(0, 40);
    edit->setDecimals(typing.decimals);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The focus comes before the text and the caret, since gaining it selects the whole text and
    // would undo the caret the row asks for.
    edit->setFocus();
    edit->setText(QString::fromUtf8(typing.start));
    if (typing.caret == -2)
        edit->selectAll();
    else
        edit->setCursorPosition(typing.caret == -1 ? static_cast<int>(edit->text().size()) : typing.caret);
    // Keys go in one by one, so each meets the text and caret left by the one before: in "-5" the
    // minus first moves the caret from 1 to 2, and the 5 then lands behind the 1.
    for (const char key : std::string(typing.keys)) {
        if (key == '\b')
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, QString(QChar::fromLatin1(key)));
    }
    EXPECT_EQ(edit->text(), QString::fromUtf8(typing.text));
    EXPECT_DOUBLE_EQ(edit->value(), typing.value);
}

INSTANTIATE_TEST_SUITE_P(Keys, NumEditTyping, ::testing::ValuesIn(kTypings),
                         [](const ::testing::TestParamInfo<Typing>& info) {
                             // Google Test accepts letters, digits and underscores in these names.
                             // The cast matters because isalnum is undefined for a negative char.
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(NumEdit, TheValueIsShownGroupedOnceTheFocusLeaves) {
    QWidget form;
    form.resize(200, 80);
    auto* edit = new TNumEdit(&form);
    edit->setGeometry(10, 10, 150, 24);
    auto* other = new QLineEdit(&form);
    other->setGeometry(10, 44, 150, 24);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    edit->setFocus();
    QTest::keyClicks(edit, "1234,5");
    other->setFocus();
    // Leaving changes what is displayed, not what text() returns: the typed "1234,5" stays while
    // the display groups it and fills up two decimals.
    EXPECT_EQ(edit->displayedText(), "1.234,50");
    EXPECT_EQ(edit->text(), "1234,5");
    EXPECT_TRUE(zavro::test::grabToPng(&form, zavro::test::picture("num_edit")));
    EXPECT_DOUBLE_EQ(edit->value(), 1234.5);
    // Takes effect on the display at once, with no further change of focus.
    edit->ShowSeparator = false;
    EXPECT_EQ(edit->displayedText(), "1234,50");
    // Coming back rewrites the text with all its decimals and selects it, so the next key typed
    // replaces it.
    edit->setFocus();
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_EQ(edit->selectedText(), "1234,50");
}

// Needs no window, as reading works on the text alone. In "R$ 12,3,4" the first comma starts the
// decimals and the second is skipped, which gives 12.34; a lone "-" reads as 0.
TEST(NumEdit, ReadingIgnoresSeparatorsAndStrayCharacters) {
    TNumEdit edit;
    for (const auto& [text, value] : std::vector<std::pair<QString, double>>{
             {"-1.234,50", -1234.5}, {"R$ 12,3,4", 12.34}, {"", 0}, {"-", 0}, {",5", 0.5}, {"-0,00", 0}}) {
        edit.setText(text);
        EXPECT_DOUBLE_EQ(edit.value(), value) << text.toStdString();
    }
    edit.setDecimals(3);
    edit.setValue(-2.5);
    EXPECT_EQ(edit.text(), "-2,500");
}

TEST(NumEdit, AValueOutOfRangeKeepsTheFocusWithTheTextSelected) {
    QWidget form;
    auto* edit = new TNumEdit(&form);
    auto* other = new QLineEdit(&form);
    other->move(0, 40);
    edit->setDecimals(0);
    edit->MinValue = 1;
    edit->MaxValue = 10;
    int outOfRange = 0;
    int exits = 0;
    edit->OnOutOfRange = [&](TNumEdit* sender) {
        EXPECT_EQ(sender, edit);
        ++outOfRange;
    };
    edit->OnExit = [&](TNumEdit*) { ++exits; };
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    edit->setFocus();
    QTest::keyClicks(edit, "11");
    other->setFocus();
    // The focus may come back after setFocus has returned, so this waits for it instead of
    // checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 2000));
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(edit->selectedText(), "11");
    // The refused "11" is still selected, so the 7 replaces it and gives 7, inside 1 to 10, where
    // an appended key would give 117.
    QTest::keyClicks(edit, "7");
    other->setFocus();
    // Lets a queued return of the focus run before the check, so that a late refusal would show
    // up.
    QApplication::processEvents();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(exits, 1);
}

// Both edits hold 50, above the maximum of 10. The first refuses to be left; when it takes the
// focus back, the second loses it with a bad value too and must not refuse in turn, so the count
// stays at 1.
TEST(NumEdit, TwoValuesOutOfRangeDoNotPassTheFocusBackAndForth) {
    QWidget form;
    auto* first = new TNumEdit(&form);
    auto* second = new TNumEdit(&form);
    second->move(0, 40);
    int refusals = 0;
    for (TNumEdit* edit : {first, second}) {
        edit->setDecimals(0);
        edit->MinValue = 1;
        edit->MaxValue = 10;
        edit->setValue(50);
        edit->OnOutOfRange = [&](TNumEdit*) { ++refusals; };
    }
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    first->setFocus();
    second->setFocus();
    // Several rounds, because a focus passed back and forth through queued events would need more
    // than one to show.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(first->hasFocus()) << "the first one left takes it back";
    EXPECT_EQ(refusals, 1);
}

}  // namespace
