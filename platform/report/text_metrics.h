#pragma once

#include <QFont>
#include <QStringList>

namespace zavro::report {

// Text measured at the reports' unit (1/96 inch), whatever the screen.
double lineHeight(const QFont& font);
// The lines a text breaks into at a width, breaking between words where it
// can and inside a word that is wider than the whole line.
QStringList wrapLines(const QString& text, const QFont& font, double width);

}  // namespace zavro::report
