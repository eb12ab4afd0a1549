#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QBoxLayout;
class QHBoxLayout;

namespace zavro::db {
class Query;
}

namespace zavro::ui {
class DBCheckBox;
class DBLookupComboBox;
class SpeedButton;
}  // namespace zavro::ui

namespace zavro::purchase_parameters {

// A control of the parameters form made in code: named as on the form and
// carrying its column (`dataField`), so that the detail form binds it.
template <class Control>
Control* columnControl(QWidget* parent, const char* name, const char* column) {
    auto* made = new Control(parent);
    made->setObjectName(QString::fromUtf8(name));
    made->setProperty("dataField", QString::fromUtf8(column));
    return made;
}

// A check box of the record storing "1" and "0" in its column.
ui::DBCheckBox* columnBox(QWidget* parent, const char* name, const char* column, const char* caption);
// The same, laid at the end of `layout` (indented by `indent` pixels).
ui::DBCheckBox* addColumnBox(QBoxLayout* layout, QWidget* parent, const char* name, const char* column,
                             const char* caption, int indent = 0);

// A drop-down list of the record's column offering the rows of a fixed list
// (its key in "CODIGO", its text in "DESCRICAO").
ui::DBLookupComboBox* fixedListControl(QWidget* parent, const char* name, const char* column, db::Query& list);

// Runs `act` when the focus enters (when `entering`) or leaves one of the
// watched controls, after the control has written what it shows.
class FocusWatch : public QObject {
public:
    FocusWatch(QObject* parent, bool entering, std::function<void()> act)
        : QObject(parent), entering_(entering), act_(std::move(act)) {}
    void watch(QWidget* control) { control->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool entering_;
    std::function<void()> act_;
};

// A click of the button runs `action` as a user action (a refusal ends it
// quietly, an error is told), while `context` lives.
void onClick(QAbstractButton* button, QObject* context, std::function<void()> action);

// A lookup's search button.
ui::SpeedButton* searchButton(QWidget* parent, const char* name, const QString& text = QStringLiteral("..."));

// A button of a child list ("Adiciona", "Exclui"), its text only.
ui::SpeedButton* listButton(QWidget* parent, const char* name, const QString& text, const QString& hint);
// A child list's grid with its buttons in a column at its right.
QHBoxLayout* listWithButtons(QWidget* grid, std::initializer_list<QWidget*> buttons);

// A code edit, its buttons and the description beside them, on one line.
QHBoxLayout* lookupRow(QWidget* edit, std::initializer_list<QWidget*> buttons, QWidget* description,
                       int editWidth = 80);
// A number's edit followed by its unit ("%", "dias").
QHBoxLayout* unitRow(QWidget* edit, const QString& unit, int editWidth = 70);

}  // namespace zavro::purchase_parameters
