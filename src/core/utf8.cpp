// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/utf8.h"

namespace veltara::utf8 {
namespace {

// Walks UTF-8 text by character and converts between bytes and code points, keeping no state
// between calls. The reading functions all rest on Decode, which alone judges well-formedness.
// CharacterLength turns its 0 into a one-byte step, and NthCharacter adds up such steps from the
// start of the text. Encode goes the other way.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes the character at pos; returns its length, 0 when malformed.
std::size_t Decode(std::string_view text, std::size_t pos, char32_t& out) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length;
  char32_t value;
  char32_t minimum;
  if (lead < 0x80) {
    out = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    // The minimum is the smallest value that needs this many bytes: C0 80 gives 0, below 0x80, and
    // is rejected as overlong.
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  // Must come before the loop, which reads up to text[pos + length - 1] unchecked.
  if (pos + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(c)) return 0;
    value = (value << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  // Written only on success, so callers must test the length before they read it.
  out = value;
  return length;
}

}  // namespace

std::size_t WellFormedLength(std::string_view text, std::size_t pos) {
  char32_t ignored;
  return Decode(text, pos, ignored);
}

std::size_t CharacterLength(std::string_view text, std::size_t pos) {
  const std::size_t length = WellFormedLength(text, pos);
  return length == 0 ? 1 : length;
}

std::string_view NthCharacter(std::string_view text, std::size_t n) {
  std::size_t pos = 0;
  // Counting starts at 1, so n = 0 matches nothing and gives an empty view.
  for (std::size_t i = 1; pos < text.size(); ++i) {
    const std::size_t length = CharacterLength(text, pos);
    if (i == n) return text.substr(pos, length);
    pos += length;
  }
  return {};
}

char32_t SingleCharacter(std::string_view text) {
  if (text.empty()) return kNotOneCharacter;
  char32_t c;
  const std::size_t length = Decode(text, 0, c);
  return length != 0 && length == text.size() ? c : kNotOneCharacter;
}

std::string Encode(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // For ж, 0x436: 0x436 >> 6 = 0x10 gives D0, and the low six bits, 0x36, give B6.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace veltara::utf8
