// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/palette.h"

namespace veltara::diagram {

// A fixed table from a drawing role to its red, green and blue bytes. It keeps no state, so the
// same role gives the same colour on each call, whichever back end asks.
Colour ColourOf(Role role) {
  switch (role) {
    case Role::kInk: return {0x20, 0x20, 0x20};
    case Role::kCircle: return {0x1f, 0x4e, 0x9a};
    case Role::kConstruction: return {0x80, 0x80, 0x80};
    case Role::kPlane: return {0xc0, 0x30, 0x20};
    case Role::kPrincipal: return {0x1d, 0x7a, 0x35};
    case Role::kShear: return {0x7a, 0x2f, 0x9a};
    case Role::kNote: return {0x9a, 0x1d, 0x1d};
    case Role::kElementFill: return {0xee, 0xf2, 0xf8};
    case Role::kBackground: return {0xff, 0xff, 0xff};
    case Role::kHighlight: return {0xff, 0xd5, 0x4f};
    case Role::kGhost: return {0xd9, 0x6c, 0x00};
    case Role::kCurve: return {0x00, 0x7c, 0x91};
    case Role::kCircle12: return {0x2a, 0x93, 0x6b};
    case Role::kCircle23: return {0xb0, 0x72, 0x00};
    case Role::kCircle13: return {0xa8, 0x1c, 0x6c};
  }
  // Reached only by a value that matches no case above: it paints black. With no default label,
  // compilers that check enum switches can still report a role left out.
  return {0, 0, 0};
}

}  // namespace veltara::diagram
