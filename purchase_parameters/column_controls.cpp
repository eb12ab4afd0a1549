#include "column_controls.h"

#include <ui/control_kinds.h>
#include <ui/data_controls.h>
#include <ui/error_reporting.h>
#include <ui/field_binding.h>

#include <QEvent>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zavro::purchase_parameters {

ui::DBCheckBox* columnBox(QWidget* parent, const char* name, const char* column, const char* caption) {
    auto* made = columnControl<ui::DBCheckBox>(parent, name, column);
    made->setText(QString::fromUtf8(caption));
    return made;
}

ui::DBLookupComboBox* fixedListControl(QWidget* parent, const char* name, const char* column, db::Query& list) {
    auto* made = columnControl<ui::DBLookupComboBox>(parent, name, column);
    made->setListSource(&list, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    return made;
}

ui::DBCheckBox* addColumnBox(QBoxLayout* layout, QWidget* parent, const char* name, const char* column,
                             const char* caption, int indent) {
    ui::DBCheckBox* made = columnBox(parent, name, column, caption);
    if (indent == 0) {
        layout->addWidget(made);
        return made;
    }
    auto* line = new QHBoxLayout();
    line->addSpacing(indent);
    line->addWidget(made, 1);
    layout->addLayout(line);
    return made;
}

bool FocusWatch::eventFilter(QObject* watched, QEvent* event) {
    const bool leaving = event->type() == QEvent::FocusOut;
    if (leaving || (entering_ && event->type() == QEvent::FocusIn)) {
        if (auto* aware = dynamic_cast<ui::DataAware*>(watched); aware != nullptr && leaving)
            aware->binding().commit();
        ui::runAction(act_);
    }
    return false;
}

void onClick(QAbstractButton* button, QObject* context, std::function<void()> action) {
    QObject::connect(button, &QAbstractButton::clicked, context,
                     [action = std::move(action)] { ui::runAction(action); });
}

ui::SpeedButton* searchButton(QWidget* parent, const char* name, const QString& text) {
    auto* made = new ui::SpeedButton(parent);
    made->setObjectName(QLatin1String(name));
    made->setText(text);
    return made;
}

ui::SpeedButton* listButton(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* made = searchButton(parent, name, text);
    made->setToolButtonStyle(Qt::ToolButtonTextOnly);
    made->setMinimumWidth(90);
    made->setToolTip(hint);
    return made;
}

QHBoxLayout* listWithButtons(QWidget* grid, std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout();
    row->addWidget(grid, 1);
    auto* column = new QVBoxLayout();
    for (QWidget* button : buttons) column->addWidget(button);
    column->addStretch(1);
    row->addLayout(column);
    return row;
}

QHBoxLayout* lookupRow(QWidget* edit, std::initializer_list<QWidget*> buttons, QWidget* description, int editWidth) {
    auto* row = new QHBoxLayout();
    row->setSpacing(0);
    edit->setMaximumWidth(editWidth);
    row->addWidget(edit);
    for (QWidget* button : buttons) row->addWidget(button);
    row->addSpacing(6);
    row->addWidget(description, 1);
    return row;
}

QHBoxLayout* unitRow(QWidget* edit, const QString& unit, int editWidth) {
    auto* row = new QHBoxLayout();
    edit->setMaximumWidth(editWidth);
    row->addWidget(edit);
    row->addWidget(new QLabel(unit));
    return row;
}

}  // namespace zavro::purchase_parameters
