#pragma once

#include <QRect>
#include <QString>

class QAbstractItemView;
class QPainter;
class QStyleOptionViewItem;

namespace zavro::ui {

// A grid cell holding a memo: it shows the text's first line and a drop-down
// button; the button (or F4, or Alt+Down on the cell) shows the whole text in a
// pop-up of its own width under the cell. Escape or a click outside closes it.

// Where the drop-down button of a memo cell sits within the cell.
QRect memoButtonRect(const QRect& cell);
// Paints the cell: the first line of the text (elided) and the button.
void paintMemoCell(QPainter& painter, const QStyleOptionViewItem& option, const QString& text);
// Shows the whole text, read-only, in a pop-up `width` wide under the cell.
void showMemoPopup(QAbstractItemView* view, const QRect& cell, const QString& text, int width);

}  // namespace zavro::ui
