#pragma once

#include <db/value.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace zavro::purchase_parameters {

// One setting of the detail form as the user meets it: its column, its
// control, where it is (the pages, the group and its caption: "Faturamento ›
// Funrural › Geral › Grupo › Caption") and its value as the form shows it (a
// tick as "Sim"/"Não", a coded value as its caption).
struct Setting {
    QString column;
    QWidget* control = nullptr;
    QStringList path;
    // Null for a value shown through its field's display format.
    std::function<QString(const db::Value& value)> shown;

    QString place() const;
    // A value as the form shows it; `displayFormat` is its field's.
    QString valueText(const db::Value& value, const QString& displayFormat) const;
};

// The settings of a detail form, one per column, page by page in the order
// the form shows them.
std::vector<Setting> settingsOf(QWidget* form);

}  // namespace zavro::purchase_parameters
