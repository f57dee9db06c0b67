// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared pieces of the fuzz targets: reporting a broken property, choosing the
// decimal separator from an input byte, and small reference readers that the
// targets compare the core against.
//
// A target reports a finding by printing what went wrong and trapping, so that
// libFuzzer stops and keeps the input; an uncaught exception would do the same
// but say less about why.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/decimal_separator.h"
#include "core/extended.h"

namespace veltara::fuzz {

// Bytes as C-style escapes, so that a finding's message shows exactly which
// bytes were involved (NUL, malformed UTF-8, a separator of two bytes).
inline std::string Escaped(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
      out += buffer;
    }
  }
  return out;
}

[[noreturn]] inline void Finding(const std::string& what) {
  std::fprintf(stderr, "\n==== FINDING: %s\n", what.c_str());
  std::fflush(stderr);
  __builtin_trap();
}

inline void Expect(bool holds, const std::string& what) {
  if (!holds) [[unlikely]] Finding(what);
}

// The separators a user can meet: the two common ones and two that take more
// than one byte in UTF-8 (Arabic U+066B, and U+2396, three bytes). The byte
// values '0' … '3' choose them in that order, which keeps text seeds readable.
inline char32_t SeparatorFromSelector(std::uint8_t selector) {
  switch (selector % 4) {
    case 0: return U'.';
    case 1: return U',';
    case 2: return U'\u066B';
    default: return U'\u2396';
  }
}

inline std::string SeparatorText() {
  const char32_t c = DecimalSeparator();
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// Sets the separator from the first byte of the input and returns the rest.
inline std::string_view TakeSeparatorSelector(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    SetDecimalSeparator(U'.');
    return {};
  }
  SetDecimalSeparator(SeparatorFromSelector(data[0]));
  return {reinterpret_cast<const char*>(data) + 1, size - 1};
}

// ---- the x87 state ----------------------------------------------------------

inline std::uint16_t FpuStatus() {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=a"(status));
  return status;
}

inline std::uint16_t FpuControl() {
  std::uint16_t control;
  asm volatile("fnstcw %0" : "=m"(control));
  return control;
}

// The mode SetArithmeticMode puts the FPU in. Nothing in the core may leave
// it changed, or every later calculation would round differently.
inline void ExpectArithmeticMode(const char* after) {
  const std::uint16_t control = FpuControl();
  if ((control & 0x0F3F) != 0x033F) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "FPU control word is %04X after %s", control, after);
    Finding(buffer);
  }
}

inline bool FaultFlagsPending() { return (FpuStatus() & detail::kFaultFlags) != 0; }

// ---- reference readers -------------------------------------------------------

// The part of a text that the conversions read.
inline std::string_view BeforeNul(std::string_view text) { return text.substr(0, text.find('\0')); }

// The shape of a decimal number text, read independently of the core by the
// documented grammar:
//   [spaces] [+|-] digits [separator digits] [(E|e) [+|-] digits] [spaces]
// where at most as many exponent digits are taken as bring the exponent to 500.
struct NumberShape {
  bool wellFormed = false;
  bool negative = false;
  std::string digits;            // every mantissa digit, integer and fraction part
  std::int64_t fractionDigits = 0;
  std::int64_t exponent = 0;     // with its sign

  // The digits without leading zeros (empty for a zero).
  std::string_view significant() const {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string_view{} : std::string_view(digits).substr(first);
  }
  // The value lies in [10^(magnitude−1), 10^magnitude) when not zero.
  std::int64_t magnitude() const {
    return static_cast<std::int64_t>(significant().size()) - fractionDigits + exponent;
  }
};

inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

inline NumberShape ReadNumberShape(std::string_view whole, std::string_view separator) {
  NumberShape shape;
  const std::string_view s = BeforeNul(whole);
  std::size_t i = 0;
  auto at = [&](std::size_t k) { return k < s.size() ? s[k] : '\0'; };
  while (at(i) == ' ') ++i;
  if (at(i) == '+' || at(i) == '-') shape.negative = at(i++) == '-';
  bool sawSeparator = false;
  while (IsAsciiDigit(at(i))) shape.digits += s[i++];
  if (i < s.size() && s.compare(i, separator.size(), separator) == 0) {
    sawSeparator = true;
    i += separator.size();
    while (IsAsciiDigit(at(i))) {
      shape.digits += s[i++];
      ++shape.fractionDigits;
    }
  }
  if (shape.digits.empty() && !sawSeparator) return shape;
  if (at(i) == 'e' || at(i) == 'E') {
    ++i;
    bool negativeExponent = false;
    if (at(i) == '+' || at(i) == '-') negativeExponent = at(i++) == '-';
    std::int64_t e = 0;
    while (IsAsciiDigit(at(i)) && e < 500) e = e * 10 + (s[i++] - '0');
    shape.exponent = negativeExponent ? -e : e;
  }
  while (at(i) == ' ') ++i;
  shape.wellFormed = i == s.size();
  return shape;
}

// The extended value nearest the text, for the texts where one rounding gives
// it: at most 19 significant digits (so the digits form an exact integer) and
// a net power of ten within ±27 (exact in extended). Returns false otherwise.
inline bool NearestForShortText(const NumberShape& shape, long double& out) {
  const std::string_view digits = shape.significant();
  const std::int64_t net = shape.exponent - shape.fractionDigits;
  if (digits.size() > 19 || net < -27 || net > 27) return false;
  std::uint64_t m = 0;
  for (const char c : digits) m = m * 10 + static_cast<std::uint64_t>(c - '0');
  long double power = 1.0L;
  for (std::int64_t k = 0; k < (net < 0 ? -net : net); ++k) power *= 10.0L;  // exact to 10^27
  const long double magnitude = static_cast<long double>(m);                // exact below 2^64
  long double value;
  if (net < 0) {
    value = magnitude / power;
  } else {
    value = magnitude * power;
  }
  out = shape.negative ? -value : value;
  return true;
}

// ---- UTF-8 characters ------------------------------------------------------------

// Length of the character at text[pos]: a well-formed UTF-8 sequence, or a
// single byte when the sequence is malformed, overlong, a surrogate or past
// U+10FFFF.
inline std::size_t CharacterLengthAt(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(pos);
  std::size_t length;
  std::uint32_t value;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07u;
  } else {
    return 1;  // a continuation byte, C0/C1 (always overlong) or F5 … FF
  }
  if (text.size() - pos < length) return 1;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(pos + k) & 0xC0) != 0x80) return 1;
    value = (value << 6) | (byte(pos + k) & 0x3Fu);
  }
  const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (overlong || surrogate || value > 0x10FFFF) return 1;
  return length;
}

// Whether every byte of the text belongs to a well-formed UTF-8 character.
inline bool IsUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = CharacterLengthAt(text, pos);
    if (length == 1 && static_cast<unsigned char>(text[pos]) >= 0x80) return false;
    pos += length;
  }
  return true;
}

// The n-th character (1-based), empty when the text is shorter.
inline std::string_view CharacterAt(std::string_view text, std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t i = 1; pos < text.size(); ++i) {
    const std::size_t length = CharacterLengthAt(text, pos);
    if (i == n) return text.substr(pos, length);
    pos += length;
  }
  return {};
}

}  // namespace veltara::fuzz
