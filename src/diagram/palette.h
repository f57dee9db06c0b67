// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colour of each role of the display list (display_list.h). Every back
// end asks here, so the window, the files and the browser paint one palette.
//   ColourOf(Role::kPlane) → (0xc0, 0x30, 0x20), the red of N and the plane at α

#include <cstdint>

#include "diagram/display_list.h"

namespace veltara::diagram {

struct Colour {
  std::uint8_t red, green, blue;
};

Colour ColourOf(Role role);

}  // namespace veltara::diagram
