#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <functional>
#include <vector>

class QRadioButton;

namespace zavro::ui {

// The kinds of control the forms are made of. The routines that lock and
// unlock a form's controls tell them apart by class (some by the exact class,
// some by descent), so each kind is a class of its own; the data-aware kinds
// derive from the plain ones. The editors of the grid pack (the Cx kinds) are
// a family apart from the classic text edits, as they were in the toolkit the
// forms were first drawn with.

// A one-line text edit.
class Edit : public QLineEdit {
public:
    explicit Edit(QWidget* parent = nullptr);
    // What the user types becomes upper case (pasted text too).
    void setUpperCase(bool upper) { upperCase_ = upper; }
    // A typed "." is written as "," (edits of numbers typed with a decimal comma).
    void setFullStopAsComma(bool comma) { fullStopAsComma_ = comma; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool upperCase_ = false;
    bool fullStopAsComma_ = false;
};

// Marks the multi-line and drop-down text edits that are not one-line edits;
// locking a container disables them rather than making them read-only.
class OtherTextEdit {
public:
    virtual ~OtherTextEdit() = default;
};

// A multi-line text's lines as the suite's memos give them: a text ending in
// a line break has no empty last line (an empty text has no line).
QStringList memoLines(const QString& text);

// A multi-line plain-text edit; at most maxLength characters (0: no limit).
class Memo : public QPlainTextEdit, public OtherTextEdit {
public:
    explicit Memo(QWidget* parent = nullptr);
    void setMaxLength(int length) { maxLength_ = length; }
    int maxLength() const { return maxLength_; }

private:
    int maxLength_ = 0;
};

// A multi-line edit of formatted text; the length limit counts its plain text.
class RichMemo : public QTextEdit, public OtherTextEdit {
public:
    explicit RichMemo(QWidget* parent = nullptr);
    void setMaxLength(int length) { maxLength_ = length; }
    int maxLength() const { return maxLength_; }

private:
    int maxLength_ = 0;
};

// A date edit with a drop-down calendar; its lowest date shows as an empty
// edit and stands for "no date".
class NullableDateEdit : public QDateTimeEdit {
public:
    explicit NullableDateEdit(QWidget* parent = nullptr);
    // The date shown, null when the edit is empty.
    QDate chosenDate() const;
    void setChosenDate(const QDate& date);
};

// The classic date edit, a text edit with a calendar button.
class DateEdit : public NullableDateEdit, public OtherTextEdit {
public:
    explicit DateEdit(QWidget* parent = nullptr) : NullableDateEdit(parent) {}
};

class Button : public QPushButton {
public:
    explicit Button(QWidget* parent = nullptr) : QPushButton(parent) {}
};

// A flat tool-bar button.
class SpeedButton : public QToolButton {
public:
    explicit SpeedButton(QWidget* parent = nullptr) : QToolButton(parent) {}
};

class CheckBox : public QCheckBox {
public:
    explicit CheckBox(QWidget* parent = nullptr) : QCheckBox(parent) {}
};

// A framed group of radio buttons, one per item, each item storing a value
// (its caption when no value is given).
class RadioButtons : public QGroupBox {
public:
    explicit RadioButtons(QWidget* parent = nullptr);
    void setItems(const QStringList& captions, const QStringList& values = {});
    // The entries in this many columns, filled one column after the other.
    void setColumns(int columns);
    int itemIndex() const;
    void setItemIndex(int index);
    QString itemValue() const { return values_.value(itemIndex()); }
    int indexOfValue(const QString& value) const { return static_cast<int>(values_.indexOf(value)); }
    // The caption of the item that stores `value`; empty when none does.
    QString captionOfValue(const QString& value) const;
    // Runs when the user picks an item.
    std::function<void(int index)> onChoose;

private:
    void placeButtons();

    std::vector<QRadioButton*> buttons_;
    QStringList values_;
    int columns_ = 1;
};

class RadioGroup : public RadioButtons {
public:
    explicit RadioGroup(QWidget* parent = nullptr) : RadioButtons(parent) {}
};

// A drop-down list; while read-only it shows its item but offers no other.
class ComboBox : public QComboBox {
public:
    explicit ComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_; }
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool readOnly_ = false;
};

// A set of tab sheets. Its size follows the page shown: the pages out of
// view are not measured until they come into view (a form of many pages
// opens without laying out every one of them).
class PageControl : public QTabWidget {
public:
    explicit PageControl(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSize aroundPage(QSize page, QSize tabs) const;
};

// Editors of the grid pack.

class CxRadioGroup : public RadioButtons {
public:
    explicit CxRadioGroup(QWidget* parent = nullptr) : RadioButtons(parent) {}
};

class CxDateEdit : public NullableDateEdit {
public:
    explicit CxDateEdit(QWidget* parent = nullptr) : NullableDateEdit(parent) {}
};

// Hours and minutes.
class CxTimeEdit : public QTimeEdit {
public:
    explicit CxTimeEdit(QWidget* parent = nullptr);
};

class CxSpinEdit : public QSpinBox {
public:
    explicit CxSpinEdit(QWidget* parent = nullptr);
};

// A number edit with Brazilian separators, right-aligned.
class CxCalcEdit : public QLineEdit {
public:
    explicit CxCalcEdit(QWidget* parent = nullptr);
};

class CxMemo : public QPlainTextEdit {
public:
    explicit CxMemo(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}
};

}  // namespace zavro::ui
