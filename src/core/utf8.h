// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts are UTF-8 in the core, but every position the user can count is a
// character, not a byte: the faculty number "12ж4" has four characters.
// A byte that does not start a well-formed sequence counts as one character
// of its own, so no input can make the stepping stall or run past the end.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace veltara::utf8 {

// Length in bytes of the character that starts at text[pos] (pos < text.size()).
std::size_t CharacterLength(std::string_view text, std::size_t pos);

// Length in bytes of the well-formed character that starts at text[pos]
// (pos < text.size()), or 0 when the bytes there start none: overlong forms,
// surrogates, values past U+10FFFF and cut-off sequences included.
std::size_t WellFormedLength(std::string_view text, std::size_t pos);

// The n-th character (1-based) of text as its own text; empty when text has fewer.
std::string_view NthCharacter(std::string_view text, std::size_t n);

// The code point of a text that is exactly one well-formed character, or
// kNotOneCharacter for anything else (empty, longer, malformed).
inline constexpr char32_t kNotOneCharacter = 0xFFFFFFFF;
char32_t SingleCharacter(std::string_view text);

// The UTF-8 form of one code point.
std::string Encode(char32_t c);

// Text up to (not including) its first character with code 0: the conversions
// read no further. A loop rather than find(): the texts are mostly a few
// characters long, and for those the call to memchr costs more than the search.
inline std::string_view UpToNul(std::string_view text) {
  return {text.data(), static_cast<std::size_t>(std::find(text.begin(), text.end(), '\0') - text.begin())};
}

}  // namespace veltara::utf8
