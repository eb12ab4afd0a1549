#pragma once

class QWidget;

namespace zavro::ui {

// Locks or unlocks every control inside a container, walking into panels,
// tab sheets and group boxes: one-line edits become read-only (staying
// enabled and focusable); the other text edits, buttons, check boxes, radio
// groups, the grid pack's date edits and grids and the lookup lists are
// disabled. Other controls (labels, plain drop-down lists, spin and time
// edits, the grid pack's other editors) are left as they are.
void setControlsEnabled(QWidget* container, bool enable);

// Makes one edit editable (white, read-only off, reachable by Tab) or locked
// (menu grey, read-only). Only the exact edit kinds it knows are touched; a
// control of a class derived from one of them is left as it is.
void setFieldEditable(QWidget* control, bool editable);

}  // namespace zavro::ui
