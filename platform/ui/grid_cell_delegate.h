#pragma once

class QAbstractItemDelegate;

namespace zavro::ui {

class DatasetTableView;

// How a grid's cells show and edit their column's value: an ellipsis button
// for a column with one, a drop-down for a pick list, a memo pop-up's first
// line and button, the default editor otherwise. Owned by the view.
QAbstractItemDelegate* newCellDelegate(DatasetTableView* view);

}  // namespace zavro::ui
