// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small geometry every part of the layout shares, in the design's units
// (display_list.h: y downwards, angles in degrees counterclockwise on the
// page): vector sums, lengths and directions, and the line box of a text.
//
//   Direction(90) → (0, −1): straight up the page
//   DirectionOf({0, 0}, {1, −1}) → 45
//   TextBox("B1", {100, 50}, Anchor::kMiddle, 17, true) → 21.4 wide about x 100,
//     from 50 − 15.4 (the ascent) to 50 + 3.6 (the descent)

#include <cmath>
#include <string_view>

#include "core/stress_report.h"
#include "diagram/display_list.h"
#include "diagram/font_metrics.h"

namespace veltara::diagram {

inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, double k) { return {a.x * k, a.y * k}; }
inline double Length(Vec a) { return std::hypot(a.x, a.y); }

// The report's π as the nearest double, so the picture turns its angles by
// the same constant the report computes them with.
inline double RadiansPerDegree() {
  static const double radiansPerDegree = ToDouble(kReportPi) / 180;
  return radiansPerDegree;
}

// The unit vector at `degrees`, counterclockwise on the page (y downwards).
inline Vec Direction(double degrees) {
  return {std::cos(degrees * RadiansPerDegree()), -std::sin(degrees * RadiansPerDegree())};
}

// The direction from `from` to `to`, in degrees counterclockwise on the page.
inline double DirectionOf(Vec from, Vec to) {
  return std::atan2(-(to.y - from.y), to.x - from.x) / RadiansPerDegree();
}

// The line box of a text standing on `at`.
inline Box TextBox(std::string_view text, Vec at, Anchor anchor, double size, bool bold) {
  const double width = TextWidth(text, size, bold);
  const double left = anchor == Anchor::kStart ? at.x : (anchor == Anchor::kMiddle ? at.x - width / 2 : at.x - width);
  return {left, at.y - kFontAscent * size, left + width, at.y + kFontDescent * size};
}

// The baseline that centres a line of `size` vertically on `middle`.
inline double BaselineCentredOn(double middle, double size) {
  return middle + (kFontAscent - kFontDescent) * size / 2;
}

}  // namespace veltara::diagram
