// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace veltara::utf8 {
namespace {

using namespace std::string_literals;

// Positions start at 1. "12ж4" is five bytes but four characters, so position 4 gives "4", and
// position 5, past the end, gives an empty string.
TEST(Utf8, CountsCharactersNotBytes) {
  EXPECT_EQ(NthCharacter("12ж4", 3), "ж");
  EXPECT_EQ(NthCharacter("12ж4", 4), "4");
  EXPECT_EQ(NthCharacter("12ж4", 5), "");
  EXPECT_EQ(NthCharacter("a😀b", 2), "😀");
  EXPECT_EQ(NthCharacter("", 1), "");
}

TEST(Utf8, MalformedBytesAreCharactersOfTheirOwn) {
  // A lone continuation byte, a truncated sequence, an overlong '/', a surrogate.
  EXPECT_EQ(NthCharacter("\x80" "1", 2), "1");
  EXPECT_EQ(NthCharacter("\xD0", 1), "\xD0");
  // Each rejected byte counts as one, so "1" comes third. The literal is split because \xAF would
  // otherwise take the "1" as another hex digit.
  EXPECT_EQ(NthCharacter("\xC0\xAF" "1", 3), "1");
  EXPECT_EQ(NthCharacter("\xED\xA0\x80" "1", 4), "1");
  EXPECT_EQ(NthCharacter("\xF0\x9F\x98", 2), "\x9F");
}

TEST(Utf8, NulIsACharacterAndEndsAConversion) {
  // The s suffix keeps the length; a plain literal converted to a string would stop at the NUL.
  // The split keeps \0 from absorbing the "2" as an octal digit.
  EXPECT_EQ(NthCharacter("1\0" "2"s, 2), "\0"s);
  EXPECT_EQ(UpToNul("12\0" "34"s), "12");
  EXPECT_EQ(UpToNul("1234"), "1234");
}

TEST(Utf8, EncodesEveryLength) {
  // UTF-8 lengths of 1, 2, 2, 3 and 4 bytes, in this order.
  for (char32_t c : {U'.', U'\u00B0', U'\u066B', U'\u20AC', U'\U0001F600'}) {
    EXPECT_EQ(SingleCharacter(Encode(c)), c);
  }
  EXPECT_EQ(SingleCharacter(""), kNotOneCharacter);
  EXPECT_EQ(SingleCharacter("ab"), kNotOneCharacter);
}

}  // namespace
}  // namespace veltara::utf8
