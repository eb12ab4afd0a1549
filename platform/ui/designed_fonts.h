#pragma once

namespace zavro::ui {

// The families the forms and reports are laid out in, mapped once to the
// metric-compatible ones installed with the system (Liberation): Arial and
// MS Sans Serif to Liberation Sans, Times New Roman to Liberation Serif,
// Courier New to Liberation Mono. A family the machine has itself is used.
// The forms take the family and size they are laid out in, MS Sans Serif 8 pt.
void mapDesignedFonts();

}  // namespace zavro::ui
