// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The units and the font that the windows, the report's documents and the
// diagram share, in one place. The layout was drawn on a screen of 96 dots
// per inch, so a design pixel is 1/96 inch wherever it is printed or stored:
//   PointsFromPixels(11) → 8.25 pt, PixelsFromPoints(8) → 10.67 px
// and every text is drawn, and the diagram measured, in Liberation Sans (the
// metrics of Arimo and Arial).

namespace veltara {

inline constexpr double kPointsPerInch = 72.0;
inline constexpr double kDesignDpi = 96.0;

constexpr double PointsFromPixels(double pixels) { return pixels * kPointsPerInch / kDesignDpi; }
constexpr double PixelsFromPoints(double points) { return points * kDesignDpi / kPointsPerInch; }

inline constexpr const char* kFontFamily = "Liberation Sans";

}  // namespace veltara
