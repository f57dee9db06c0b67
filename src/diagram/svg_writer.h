// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The display list as an SVG document, in plain C++: the command line writes
// it without Qt, and the browser build shows it. Texts stay real text, each
// one <text> element at the place the layout chose, in Liberation Sans (or
// Arimo, Arial: the same metrics); numbers are written with '.' whatever the
// locale. The picture is `width` × `height` pixels, the design (1200 × 880,
// or the narrow form's taller one: DisplayList::height) scaled into it and
// centred, keeping its proportions.
//
//   WriteSvg(LayOutMohrDiagram(model), 1200, 880) →
//     <?xml version="1.0" encoding="UTF-8"?>
//     <svg xmlns="http://www.w3.org/2000/svg" width="1200" height="880" viewBox="0 0 1200 880" …>
//     <title>Кръг на Мор (Kryg na Mor)</title> … <text x="20" y="33.2" …>Кръг на Мор (Kryg na Mor)</text> …

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "diagram/display_list.h"

namespace veltara::diagram {

std::string WriteSvg(const DisplayList& list, int width, int height);

// One item's element as WriteSvg writes it on its line: its tag, its
// attributes in order (values unescaped) and, for a text, what it says.
//   LineItem{{0, 0}, {10, 5}} → "line", {x1 "0", y1 "0", x2 "10", y2 "5", fill "none", stroke "#202020", stroke-width "1"}
struct SvgElement {
  std::string tag;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;
};
SvgElement ElementOf(const DisplayItem& item);
// Its line of WriteSvg's text, the newline included.
std::string ElementText(const SvgElement& element);

// The picture for a page that shows a picture of the same exercise already,
// as θ moves: the elements of the items that follow θ (DisplayList::moving),
// each with its index among the items, and a key of everything else WriteSvg
// writes (how many other items there are, and a 64-bit FNV-1a of the
// numbers and texts that decide their lines, and of the lines around the
// items; their own lines are written only for a whole picture). When the key equals the shown
// picture's, the shown picture's other items are this one's, in order:
// dropping its moving items and putting these at their indices among them
// gives WriteSvg's picture exactly. When it differs (another exercise or
// view, a legend that wraps anew), the page draws the whole picture again.
// The whole text is written only for a page whose picture has another key
// than `shownKey`: while θ is dragged the page needs just the moving elements.
//   the worked example at θ 10 → "54:9c3e…" and the 61 elements that follow θ
struct SvgPatch {
  std::string whole;  // WriteSvg's text, for a page that draws the whole picture; empty when its key is shownKey
  std::string fixedKey;
  std::vector<std::pair<std::size_t, SvgElement>> moving;
};
SvgPatch WriteSvgPatch(const DisplayList& list, int width, int height, std::string_view shownKey = {});

}  // namespace veltara::diagram
