#pragma once

namespace zavro::report {

// Reports are laid out in units of 1/96 inch, the screen pixel their element
// positions were designed in.
constexpr double kUnitsPerInch = 96.0;
constexpr double kMmPerInch = 25.4;

constexpr double mmToUnits(double mm) { return mm * kUnitsPerInch / kMmPerInch; }
constexpr double inchToUnits(double inch) { return inch * kUnitsPerInch; }

}  // namespace zavro::report
