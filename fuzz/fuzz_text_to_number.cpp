// SPDX-License-Identifier: GPL-3.0-or-later
// TextToNumber on any bytes, under each decimal separator: a finite value or
// EConvertError with the fixed message, and nothing left in the FPU flags
// either way. Checked against the documented grammar, read independently:
//   - a text outside the grammar fails, and one inside it fails only by
//     overflow (its digits or its value beyond the extended range);
//   - the sign of the result is the sign written, also for zeros;
//   - a text of at most 19 significant digits with a net power of ten within
//     ±27 gives the nearest extended value, and any other text a value within
//     the roundings of its algorithm of the nearest one (strtold's);
//   - the value prints as a text that reads back to the same print.
//
// Input: byte 0 chooses the separator ('0' '.', '1' ',', '2' U+066B,
// '3' U+2396, repeating), the rest is the text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/exceptions.h"
#include "core/extended.h"
#include "core/number_text.h"
#include "fuzz_support.h"
#include "general_format.h"

namespace {

using veltara::fuzz::Escaped;
using veltara::fuzz::Expect;
using veltara::fuzz::Hex;

// Well below the largest extended value (1.19e4932) in both the digits that
// accumulate before scaling and the value itself, so such a text cannot overflow.
constexpr std::int64_t kSafeMagnitude = 4931;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  veltara::SetArithmeticMode();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(veltara::fuzz::TakeSeparatorSelector(data, size));
  const std::string separator = veltara::fuzz::SeparatorText();
  const std::string where = "TextToNumber('" + Escaped(text) + "') with separator '" + Escaped(separator) + "'";
  const veltara::fuzz::NumberShape shape = veltara::fuzz::ReadNumberShape(text, separator);

  std::optional<long double> got;
  try {
    got = veltara::TextToNumber(text);
  } catch (const veltara::EConvertError& error) {
    Expect(error.message() == "'" + text + "' is not a valid floating point value",
           where + ": failure message '" + Escaped(error.message()) + "'");
  }
  Expect(!veltara::fuzz::FaultFlagsPending(), where + ": left a fault flag pending");
  veltara::fuzz::ExpectArithmeticMode("TextToNumber");

  if (!got) {
    const bool mayOverflow = static_cast<std::int64_t>(shape.significant().size()) > kSafeMagnitude ||
                             shape.magnitude() > kSafeMagnitude;
    Expect(!shape.wellFormed || mayOverflow, where + ": failed, yet the text is a number that fits");
    return 0;
  }

  const long double value = *got;
  Expect(shape.wellFormed, where + " gave " + Hex(value) + " for a text outside the grammar");
  Expect(std::isfinite(value), where + " gave the non-finite " + Hex(value));
  Expect(std::signbit(value) == shape.negative, where + " gave " + Hex(value) + " of the wrong sign");
  if (shape.significant().empty()) Expect(value == 0.0L, where + " gave " + Hex(value) + " for a zero");

  long double nearest;
  if (veltara::fuzz::NearestForShortText(shape, nearest)) {
    Expect(std::memcmp(&nearest, &value, 10) == 0,
           where + " gave " + Hex(value) + ", the nearest extended value is " + Hex(nearest));
  }

  // Any other text against the correctly rounded value from the C library.
  // The core may differ from it only by its roundings: two per digit in the
  // accumulation, each within half a unit of the 64th bit, and a few in the
  // scaling; a denormal result may add half a denormal unit.
  const std::string_view significant = shape.significant();
  if (!significant.empty()) {
    const std::string plain =
        std::string(significant) + "e" + std::to_string(shape.exponent - shape.fractionDigits);
    const long double reference = std::strtold(plain.c_str(), nullptr);
    if (std::isfinite(reference)) {
      const long double roundings = 2.0L * static_cast<long double>(significant.size()) + 16.0L;
      const long double bound = std::fabs(reference) * roundings * 0x1p-64L +
                                std::numeric_limits<long double>::denorm_min();
      Expect(std::fabs(std::fabs(value) - reference) <= bound,
             where + " gave " + Hex(value) + ", the nearest extended value is " + Hex(reference) +
                 ", further away than the roundings explain");
    }
  }

  const std::string printed = veltara::NumberToText(value);
  const std::string context = ", read from '" + Escaped(text) + "'";
  const long p = veltara::fuzz::ExpectGeneralFormat(value, printed, context);
  veltara::fuzz::ExpectRoundTrip(value, printed, p, context);
  return 0;
}
