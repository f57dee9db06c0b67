// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/font_metrics.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <type_traits>

#include "core/utf8.h"

namespace veltara::diagram {
namespace {

// Measures text by walking its UTF-8 characters, finding each code point in the sorted advance
// table and adding its width in font units, which are scaled to the requested size only after the
// last character.
struct GlyphAdvance {
  char32_t codePoint;
  std::uint16_t regular;
  std::uint16_t bold;
};

#include "diagram/liberation_sans_metrics.inc"

static_assert(std::is_sorted(std::begin(kAdvances), std::end(kAdvances),
                             [](const GlyphAdvance& a, const GlyphAdvance& b) { return a.codePoint < b.codePoint; }),
              "the advances are looked up by binary search");

// Wider than any letter of the table (bold "Щ" is 2087).
constexpr std::uint16_t kWidestAdvance = 2100;

}  // namespace

const double kFontAscent = static_cast<double>(kAscent) / kUnitsPerEm;
const double kFontDescent = static_cast<double>(kDescent) / kUnitsPerEm;

double TextWidth(std::string_view text, double size, bool bold) {
  long units = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = utf8::CharacterLength(text, pos);
    const char32_t c = utf8::SingleCharacter(text.substr(pos, length));
    // `pos` counts bytes, not characters, so the loop ends only if `CharacterLength` returns at
    // least 1.
    pos += length;
    const auto found = std::lower_bound(std::begin(kAdvances), std::end(kAdvances), c,
                                        [](const GlyphAdvance& a, char32_t code) { return a.codePoint < code; });
    // `lower_bound` stops at the first entry not below `c`, which may be a larger code point or
    // the end, so both tests are needed before reading it.
    if (found != std::end(kAdvances) && found->codePoint == c) {
      units += bold ? found->bold : found->regular;
    } else {
      units += kWidestAdvance;
    }
  }
  return static_cast<double>(units) * size / kUnitsPerEm;
}

}  // namespace veltara::diagram
