// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The display list as an SVG document, in plain C++: the command line writes
// it without Qt, and the browser build shows it. Texts stay real text, each
// one <text> element at the place the layout chose, in Liberation Sans (or
// Arimo, Arial: the same metrics); numbers are written with '.' whatever the
// locale. The picture is `width` × `height` pixels, the design (1200 × 880)
// scaled into it and centred, keeping its proportions.
//
//   WriteSvg(LayOutMohrDiagram(model), 1200, 880) →
//     <?xml version="1.0" encoding="UTF-8"?>
//     <svg xmlns="http://www.w3.org/2000/svg" width="1200" height="880" viewBox="0 0 1200 880" …>
//     <title>Кръг на Мор (Kryg na Mor)</title> … <text x="20" y="33.2" …>Кръг на Мор (Kryg na Mor)</text> …

#include <string>

#include "diagram/display_list.h"

namespace veltara::diagram {

std::string WriteSvg(const DisplayList& list, int width, int height);

}  // namespace veltara::diagram
