// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/font_metrics.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <type_traits>

#include "core/utf8.h"

namespace veltara::diagram {
namespace {

// Measures text from a table of glyph advances, in whole font units that are scaled to pixels only
// at the end. TextUnits walks the UTF-8 text, taking ASCII from a table filled on first use and
// other characters from AdvanceOf's binary search. WidthOfUnits does the scaling, and TextWidth
// joins the two. The search depends on the table being in ascending order of code point.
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

namespace {

std::uint16_t AdvanceOf(char32_t c, bool bold) {
  const auto found = std::lower_bound(std::begin(kAdvances), std::end(kAdvances), c,
                                      [](const GlyphAdvance& a, char32_t code) { return a.codePoint < code; });
  // lower_bound stops at the first code point not below `c`, which may be a different character,
  // so equality is checked as well as the end.
  if (found == std::end(kAdvances) || found->codePoint != c) return kWidestAdvance;
  return bold ? found->bold : found->regular;
}

// Most of the diagram's characters are ASCII (digits, Latin letters, signs):
// theirs are looked up once, so measuring a label takes no search.
struct AsciiAdvances {
  std::array<std::uint16_t, 128> regular{}, bold{};
  AsciiAdvances() {
    for (char32_t c = 0; c < 128; ++c) {
      regular[c] = AdvanceOf(c, false);
      bold[c] = AdvanceOf(c, true);
    }
  }
};

}  // namespace

long TextUnits(std::string_view text, bool bold) {
  // Built once, on the first call, and shared by all later ones.
  static const AsciiAdvances ascii;
  const std::array<std::uint16_t, 128>& table = bold ? ascii.bold : ascii.regular;
  long units = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const unsigned char first = static_cast<unsigned char>(text[pos]);
    if (first < 128) {
      units += table[first];
      ++pos;
      continue;
    }
    const std::size_t length = utf8::CharacterLength(text, pos);
    // A character of several bytes counts as one advance, and `pos` then skips all its bytes;
    // stepping by one would measure its continuation bytes as characters.
    units += AdvanceOf(utf8::SingleCharacter(text.substr(pos, length)), bold);
    pos += length;
  }
  return units;
}

// At size 16, a full em of units comes out as 16 pixels. Rounding enters only here, so sums are
// best made in units beforehand.
double WidthOfUnits(long units, double size) { return static_cast<double>(units) * size / kUnitsPerEm; }

double TextWidth(std::string_view text, double size, bool bold) { return WidthOfUnits(TextUnits(text, bold), size); }

}  // namespace veltara::diagram
