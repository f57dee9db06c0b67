// SPDX-License-Identifier: GPL-3.0-or-later
// TextToInteger on any bytes: it gives a value or EConvertError with the fixed
// message, and it agrees with a reader built on std::from_chars that follows
// the documented grammar, so a wrong value or a wrongly accepted text is found
// as well as a crash.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/exceptions.h"
#include "core/extended.h"
#include "core/number_text.h"
#include "fuzz_support.h"

namespace {

using veltara::fuzz::Escaped;
using veltara::fuzz::Expect;

// [spaces] [+|-] (decimal digits | ('$' | 'x' | 'X' | "0x" | "0X") hex digits),
// decimal within the int32 range, hexadecimal up to FFFFFFFF and wrapped.
std::optional<std::int32_t> ReferenceInteger(std::string_view whole) {
  std::string_view s = veltara::fuzz::BeforeNul(whole);
  s.remove_prefix(std::min(s.find_first_not_of(' '), s.size()));
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (s.starts_with("0x") || s.starts_with("0X")) {
    base = 16;
    s.remove_prefix(2);
  } else if (s.starts_with('$') || s.starts_with('x') || s.starts_with('X')) {
    base = 16;
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  std::uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull : negative ? 0x80000000ull : 0x7FFFFFFFull;
  if (magnitude > limit) return std::nullopt;
  std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  return static_cast<std::int32_t>(bits);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  veltara::SetArithmeticMode();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int32_t> expected = ReferenceInteger(text);

  std::optional<std::int32_t> got;
  try {
    got = veltara::TextToInteger(text);
  } catch (const veltara::EConvertError& error) {
    Expect(error.message() == "'" + text + "' is not a valid integer value",
           "TextToInteger failure message for '" + Escaped(text) + "' is '" + Escaped(error.message()) + "'");
  }

  if (got != expected) {
    const auto show = [](const std::optional<std::int32_t>& v) {
      return v ? std::to_string(*v) : std::string("EConvertError");
    };
    veltara::fuzz::Finding("TextToInteger('" + Escaped(text) + "') gave " + show(got) + ", the grammar gives " +
                           show(expected));
  }
  if (got) {
    Expect(veltara::TextToInteger(veltara::IntegerToText(*got)) == *got,
           "IntegerToText of TextToInteger('" + Escaped(text) + "') does not read back");
  }
  return 0;
}
