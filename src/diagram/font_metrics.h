// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The measures of the font the diagram is drawn in, Liberation Sans (the same
// metrics as Arimo and Arial), without a font engine: advance widths from a
// table generated from the font files (scripts/gen_font_metrics.py). The
// layout measures every text with these, so the window, the files and the
// browser all get one layout, whatever font engine paints it.
//
// Sizes are pixel heights of the em (a 16 px font is 16 units of the design).
//   TextWidth("B1", 17, true) → 21.4 (B 1251 + 1 1139 units of 2048, × 17)
//   kFontAscent × 17 → 15.4 above the baseline, kFontDescent × 17 → 3.6 below

#include <string_view>

#include "core/typography.h"

namespace veltara::diagram {

// What a back end asks the browser for after kFontFamily (core/typography.h).
inline constexpr const char* kFontFallbacks = "Arimo, Arial, sans-serif";

// Above and below the baseline, in ems: the font's own line box, which is
// what Qt and Chromium give a text's height.
extern const double kFontAscent;
extern const double kFontDescent;

// The advance of `text` (UTF-8) at `size` pixels, regular or bold. A
// character the table lacks counts as wide as the widest letter, so a text
// is never measured shorter than a font engine would set it.
double TextWidth(std::string_view text, double size, bool bold);

// The same in the font's own units of 2048 to the em, whole numbers that add
// up exactly: the units of two texts side by side are the sum of theirs (as
// long as neither ends in a cut-off character), and WidthOfUnits of the sum
// is TextWidth of the two, to the bit.
long TextUnits(std::string_view text, bool bold);
double WidthOfUnits(long units, double size);

}  // namespace veltara::diagram
