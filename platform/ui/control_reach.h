#pragma once

#include <qnamespace.h>

class QWidget;

namespace zavro::ui {

// Whether the user can get to a control by choosing pages: nothing between it
// and its window is hidden, but for the pages of page controls, whose tabs show.
bool isReachable(const QWidget* control);

// How a control was brought to the user.
enum class Reached { Focused, Marked };

// Brings every page a control lies on to the front, scrolls it into view in
// the scroll areas around it and gives it the focus (for `reason`); a control
// that cannot take the focus as the form stands (locked, say) is marked for a
// moment instead, so that the eye finds it.
Reached bringToUser(QWidget* control, Qt::FocusReason reason);

// A frame drawn around a control for a moment, letting every click through;
// it goes by itself. Its object name is kControlMarkName.
void markBriefly(QWidget* control);
inline constexpr const char* kControlMarkName = "MarcaControle";

}  // namespace zavro::ui
