#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace zavro::ui {

// The kinds of control the forms are made of. The routines that lock and
// unlock a form's controls tell them apart by class (some by the exact class,
// some by descent), so each kind is a class of its own; the data-aware kinds
// derive from the plain ones.
class Edit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
};

class Memo : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
};

class Button : public QPushButton {
public:
    using QPushButton::QPushButton;
};

// A flat tool-bar button.
class SpeedButton : public QToolButton {
public:
    using QToolButton::QToolButton;
};

class CheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;
};

class RadioGroup : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
};

class ComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
};

class DateEdit : public QDateTimeEdit {
public:
    explicit DateEdit(QWidget* parent = nullptr);
};

class CalcEdit : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;
};

class Grid : public QTableView {
public:
    using QTableView::QTableView;
};

}  // namespace zavro::ui
