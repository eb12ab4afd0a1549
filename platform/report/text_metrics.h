#pragma once

#include <QFont>
#include <QRectF>
#include <QStringList>

namespace zavro::report {

// Text measured at the reports' unit (1/96 inch), whatever the screen.
double lineHeight(const QFont& font);
// The width a single line of text takes.
double textWidth(const QString& text, const QFont& font);
// A text's area widened, when the text is wider, to hold the whole text: to
// the right of left-aligned text, to the left of right-aligned text, to both
// sides of centred text.
QRectF fittedArea(const QRectF& area, const QString& text, const QFont& font, Qt::Alignment alignment);
// The lines a text breaks into at a width, breaking between words where it
// can and inside a word that is wider than the whole line.
QStringList wrapLines(const QString& text, const QFont& font, double width);

}  // namespace zavro::report
