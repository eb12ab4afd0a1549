#pragma once

#include <db/column.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace zavro::framework {

// One criterion row of the filter grid.
struct Criterion {
    QString conector;  // "E" or "OU"; ignored on the first row
    QString campo;
    QString operador;  // one of filterOperators()
    QString valor1;
    QString valor2;
};

// The operator words, in the order they are offered.
const QStringList& filterOperators();

// A typed value written for a field's class: a date literal of that day for
// date fields (nothing when the text is no date), otherwise a text literal.
std::optional<QString> valueLiteral(db::FieldClass fieldClass, const QString& value);

// The message of a value that is no date, and the one of the older dialog.
inline const QString kInvalidDateMessage = QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA");

// The browse statement with the criteria put in place of the previous ones
// (after the last WHERE anchor, before the ordering tail). Nothing when a
// value that should be a date is none.
struct FilteredStatement {
    QStringList lines;  // the statement to apply
    QStringList test;   // the same without the tail, always false
};
std::optional<FilteredStatement> filteredStatement(const QStringList& statement, const std::vector<Criterion>& criteria,
                                                   const std::function<db::FieldClass(const QString&)>& classOf);

// The older dialog's pieces of free text.

// A comparison value written for a field's class: text in quotes, dates as
// TO_DATE of the day, others as typed. Nothing when a date does not read.
std::optional<QString> expressionValue(db::FieldClass fieldClass, const QString& value);
// The ordering entries as the ORDER BY text: quoted where they hold blanks, "desc" after the closing quote.
QString orderingText(const QStringList& entries);
// The statement of the older dialog (and its always-false test when `test` is set).
QString filterCommand(const QString& baseStatement, const QString& criterion, const QString& extraCondition,
                      const QStringList& ordering, bool test);

}  // namespace zavro::framework
