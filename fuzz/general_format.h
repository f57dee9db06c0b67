// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checks on the texts NumberToText writes, shared by the targets that print
// numbers: the shape of the general format, and that a printed finite value
// reads back to a value that prints the same.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/exceptions.h"
#include "core/number_text.h"
#include "fuzz_support.h"

namespace veltara::fuzz {

struct ExtendedLayout {
  std::uint64_t significand;
  std::uint16_t signAndExponent;
};

// NumberToText prints "0" for a zero exponent field or a clear integer bit:
// zeros, denormals and pseudo-denormals alike.
inline bool PrintsAsZero(long double x) {
  const auto bits = std::bit_cast<ExtendedLayout>(x);
  return (bits.signAndExponent & 0x7FFF) == 0 || (bits.significand >> 63) == 0;
}

inline std::string Hex(long double x) {
  const auto bits = std::bit_cast<ExtendedLayout>(x);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04X:%016llX", bits.signAndExponent,
                static_cast<unsigned long long>(bits.significand));
  return buffer;
}

// The general format of a non-zero finite value with separator `sep`:
//   [-] digits [sep digits]              when the first significant digit is
//   [-] 0 sep [0 … 000] digits           at 10^14 … 10^-4
//   [-] d [sep digits] E [-] digits      otherwise
// at most 15 significant digits, no trailing zeros after a separator.
// Returns P, the power of ten just above the printed value (0.d1 d2 … × 10^P),
// or 0 for a text that is not a non-zero number.
inline long ExpectGeneralFormat(long double x, const std::string& text, const std::string& context) {
  const std::string where = "NumberToText(" + Hex(x) + ") = '" + Escaped(text) + "'" + context;
  if (std::isnan(x)) {
    Expect(text == "NAN", where + ": a NaN prints as NAN");
    return 0;
  }
  if (std::isinf(x)) {
    Expect(text == (x < 0 ? "-INF" : "INF"), where + ": wrong infinity");
    return 0;
  }
  if (PrintsAsZero(x)) {
    Expect(text == "0", where + ": zero or denormal prints as 0");
    return 0;
  }

  const std::string sep = SeparatorText();
  std::string_view s = text;
  Expect(s.starts_with('-') == std::signbit(x), where + ": sign");
  if (s.starts_with('-')) s.remove_prefix(1);

  auto takeDigits = [&s]() {
    std::size_t n = 0;
    while (n < s.size() && IsAsciiDigit(s[n])) ++n;
    const std::string_view d = s.substr(0, n);
    s.remove_prefix(n);
    return d;
  };
  const std::string_view whole = takeDigits();
  std::string_view fraction;
  bool hasSeparator = false;
  if (s.starts_with(sep)) {
    hasSeparator = true;
    s.remove_prefix(sep.size());
    fraction = takeDigits();
    Expect(!fraction.empty(), where + ": separator without digits after it");
    Expect(fraction.back() != '0', where + ": trailing zero after the separator");
  }
  Expect(!whole.empty(), where + ": no digit before the separator");

  bool scientific = false;
  long exponent = 0;
  if (s.starts_with('E')) {
    scientific = true;
    s.remove_prefix(1);
    const bool negative = s.starts_with('-');
    if (negative) s.remove_prefix(1);
    const std::string_view e = takeDigits();
    Expect(!e.empty() && e.size() <= 5, where + ": exponent digits");
    Expect(e.size() == 1 || e[0] != '0', where + ": leading zero in the exponent");
    for (const char c : e) exponent = exponent * 10 + (c - '0');
    if (negative) exponent = -exponent;
  }
  Expect(s.empty(), where + ": characters after the number");

  // P: the value is 0.d1 d2 … × 10^P with d1 the first significant digit.
  long p;
  std::string significant;
  if (scientific) {
    Expect(whole.size() == 1 && whole[0] != '0', where + ": one non-zero digit before E");
    p = exponent + 1;
    significant = std::string(whole) + std::string(fraction);
  } else if (whole == "0") {
    Expect(hasSeparator, where + ": a non-zero value printed as 0");
    const std::size_t zeros = fraction.find_first_not_of('0');
    p = -static_cast<long>(zeros);
    significant = std::string(fraction.substr(zeros));
  } else {
    Expect(whole[0] != '0', where + ": leading zero");
    p = static_cast<long>(whole.size());
    significant = std::string(whole) + std::string(fraction);
    if (!hasSeparator) significant.erase(significant.find_last_not_of('0') + 1);
  }
  Expect(!significant.empty() && significant.size() <= 15, where + ": more than 15 significant digits");
  const bool fixedRange = (p >= 1 && p <= 15) || (p >= -3 && p <= 0);
  Expect(scientific != fixedRange, where + ": E form used outside, or missing within, its range");
  return p;
}

// The one exception the documented rules make to the round trip: the normal
// values just above the smallest normal one (2^-16382 ≈ 3.362103143112093506e-4932)
// print as "3.36210314311209E-4932", which lies below it; reading that
// underflows to a denormal, and every denormal prints as "0". Only that text
// (with either sign and any separator) may print differently the second
// time, and only as "0".
inline bool ReadsBackAsDenormal(const std::string& text, long double back, const std::string& again) {
  std::string_view digits = text;
  if (digits.starts_with('-')) digits.remove_prefix(1);
  const std::string smallest = "3" + SeparatorText() + "36210314311209E-4932";
  return digits == smallest && PrintsAsZero(back) && again == "0";
}

// How many roundings ScaleByPowerOfTen makes to scale by 10^n, following its
// steps: each factor it takes from its tables is the extended value nearest
// the power (exact only for 10^0 … 10^27), and each multiplication or division
// rounds once more. Every rounding is off by at most one part in 2^64.
inline int ScalingRoundings(long n) {
  unsigned long m = n < 0 ? 0ul - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
  int roundings = 0;
  for (; n < 0 && m >= 5120; m -= 4608) roundings += 2;  // the divisions by 10^4608 first
  const unsigned long small = m % 32;
  if (small != 0) roundings += small > 27 ? 2 : 1;
  if ((m / 32) % 16 != 0) roundings += 2;
  if (m / 512 != 0) roundings += 2;
  return roundings;
}

// How far, in units of the 15th digit (U = 10^(p−15)), a printed value that
// was read back may lie from the value printed, with p the power of ten just
// above the printed text:
//   ½ U       the second rounding, to 15 digits by D16 alone;
//   0.55 u    the first, to an integer y of 18 digits (u = U/1000), with the
//             division by ten when y came out with 19 digits;
//   r₁ ε X u  the scaling into y, X < 10^18 its exact value, ε = 2^-64 and r₁
//             the roundings of that scaling: 10^(18−e) for the e NumberToText
//             settles on, one of 17−p … 20−p;
//   r₂ ε T    the scaling with which TextToNumber reads the text back, T < 10^p.
// Both scaling terms are below r ε 10^15 U; their error grows with the
// exponent, which takes more table factors. Three more roundings cover this
// check's own arithmetic (the unit's power of ten, its scaling).
inline long double RoundTripSlack(long p, long readScale) {
  int printRoundings = 0;
  for (long n = 17 - p; n <= 20 - p; ++n) printRoundings = std::max(printRoundings, ScalingRoundings(n));
  const int roundings = printRoundings + ScalingRoundings(readScale) + 3;
  return 0.5L + 0.00055L + roundings * 0x1p-64L * 1e15L;
}

// A finite value's text reads back, and the value read prints as the same
// text. For a normal value, `p` is what ExpectGeneralFormat returned, and the
// text must be the value rounded to its 15th digit as the conversion's steps
// round it: within half a unit there, plus the first rounding and the
// scalings' error (RoundTripSlack).
inline void ExpectRoundTrip(long double x, const std::string& text, long p, const std::string& context) {
  if (!std::isfinite(x)) return;
  long double back;
  try {
    back = TextToNumber(text);
  } catch (const EConvertError&) {
    Finding("TextToNumber(NumberToText(" + Hex(x) + ") = '" + Escaped(text) + "') failed" + context);
  }
  const std::string again = NumberToText(back);
  Expect(again == text || ReadsBackAsDenormal(text, back, again),
         "round trip: NumberToText(" + Hex(x) + ") = '" + Escaped(text) + "' reads back as " + Hex(back) +
             ", which prints '" + Escaped(again) + "'" + context);
  if (!PrintsAsZero(x)) {
    const NumberShape shape = ReadNumberShape(text, SeparatorText());
    const long double slack = RoundTripSlack(p, static_cast<long>(shape.exponent - shape.fractionDigits));
    // Near the smallest normal value the unit itself would be a denormal with
    // few bits; both sides are lifted by 10^64 there (the difference of two
    // close values is exact, so lifting it costs one rounding).
    const long lift = p - 15 < -4900 ? 64 : 0;
    const long double unit = std::pow(10.0L, static_cast<long double>(p - 15 + lift));
    const long double error = std::fabs(back - x) * std::pow(10.0L, static_cast<long double>(lift));
    Expect(error <= slack * unit, "NumberToText(" + Hex(x) + ") = '" + Escaped(text) + "' reads back as " +
                                      Hex(back) + ", more than half a unit of the 15th digit away" + context);
  }
}

}  // namespace veltara::fuzz
