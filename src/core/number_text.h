// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four conversions between text and number. They decide the characters of
// every number the program reads or shows, so they follow fixed algorithms
// rather than the C library's (which differ between platforms and versions).
//
// Texts are UTF-8. Only ASCII characters (and the decimal separator) mean
// anything in a number; a text is read up to its first character with code 0.
// Failure messages quote the text exactly as it was passed.
//
// The decimal separator is the Presentation's, handed down by the caller; the
// forms without one take the process's (CurrentPresentation), for the main
// window and the callers that follow it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/presentation.h"
#include "core/real.h"

namespace veltara {

// A 32-bit integer from text: leading spaces (not tabs), one optional sign, then
// either decimal digits (value −2147483648 … 2147483647) or a hexadecimal numeral
// introduced by '$', 'x', 'X', "0x" or "0X" (at most FFFFFFFF, read as two's
// complement and negated after '-' without a range test).
//   "12", " +12", "012" → 12     "$FFFFFFFF" → −1     "-$10" → −16
//   "12 ", "- 7", "1.5", "", "2147483648" → EConvertError
// Throws EConvertError("'<text>' is not a valid integer value").
std::int32_t TextToInteger(std::string_view text);

// Decimal digits, '-' before a negative value, nothing else: "-2147483648".
std::string IntegerToText(std::int32_t value);

// An extended value from decimal text:
//   [spaces] [+|-] digits [separator digits] [(E|e) [+|-] digits] [spaces]
// where the digits before and after the separator may be missing but not both
// the digits and the separator ("." → 0, "-.5" → −0.5), the exponent digits may
// be missing ("1E" → 1), and at most as many exponent digits are taken as bring
// the exponent to 500 or more ("1e-5000" fails: a digit is left over).
// The digits accumulate as a·10 + d in extended arithmetic and the result is
// scaled by ScaleByPowerOfTen. Up to 19 digits with a net exponent of ±27 this
// gives the nearest extended value. Overflow fails; underflow gives the denormal
// or zero value. Throws EConvertError("'<text>' is not a valid floating point value").
Real TextToNumber(std::string_view text);
Real TextToNumber(std::string_view text, const Presentation& presentation);

// A number text read as TextToNumber reads it (the same value, the same
// failures), together with the significant digits it writes, for a judge of
// typed answers that counts them:
//   "13.50"   → 13.5,    digits "1350", exponent 2    (±0.digits × 10^exponent)
//   "-0.0025" → −0.0025, digits "25",   exponent −2, negative
//   "1.2E3"   → 1200,    digits "12",   exponent 4
//   "0.000", "." → 0,    digits "",     exponent as it comes
// Leading zeros are not significant digits; trailing zeros are.
struct NumberReading {
  Real value = 0;
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;
};
NumberReading ReadNumberText(std::string_view text);
NumberReading ReadNumberText(std::string_view text, const Presentation& presentation);

// The general format with 15 significant digits and the separator:
//   12.6 → "12.6"   1e15 → "1E15"   0.0001 → "0.0001"   1e-5 → "1E-5"
//   0, −0 and every denormal → "0"   100000000000000.5 → "100000000000001"
// The digits come from two roundings: to 18 digits, then half up to 15 by the
// 16th digit alone.
std::string NumberToText(const Real& value);
std::string NumberToText(const Real& value, const Presentation& presentation);

// The same text written to `to`, which has room for kMaxNumberTextSize
// characters; returns the end of the text. For a caller that builds a longer
// text around the number and need not hold it as a string of its own.
// The longest text, "-1.23456789012345E-4951" with a four-byte separator,
// has 26 characters.
inline constexpr std::size_t kMaxNumberTextSize = 32;
char* WriteNumberText(const Real& value, char* to);
char* WriteNumberText(const Real& value, char* to, const Presentation& presentation);

}  // namespace veltara
