// SPDX-License-Identifier: GPL-3.0-or-later
// DeriveInitialValues on any faculty number, under each decimal separator. It
// never throws; what it produces is compared with the formulas worked out
// here in integers:
//   σx  = (−1)^d4 · (d4 + 2)
//   σy  = (−1)^d3 · (|σx| + 3 + 0.2 · d3)      one decimal at most
//   τxy = (−1)^d2 · (d2 + 4)
//   α   = (−1)^d4 · (d1 + 20 + d2 + d3 + d4)
// with the characters consulted 4th, 3rd, 2nd, 1st and the first one that is
// not an ASCII digit (or is missing) ending the derivation with its conversion
// error.
//
// Input: byte 0 chooses the separator ('0' '.', '1' ',', '2' U+066B,
// '3' U+2396, repeating), the rest is the faculty number.

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "core/exceptions.h"
#include "core/extended.h"
#include "core/initial_values.h"
#include "core/number_text.h"
#include "fuzz_support.h"

namespace {

using veltara::fuzz::Escaped;
using veltara::fuzz::Expect;

std::string Signed(bool negative, int magnitude) {
  return (negative ? "-" : "") + std::to_string(magnitude);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  veltara::SetArithmeticMode();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string number(veltara::fuzz::TakeSeparatorSelector(data, size));
  const std::string where = "DeriveInitialValues('" + Escaped(number) + "')";

  veltara::Derivation got;
  try {
    got = veltara::DeriveInitialValues(number);
  } catch (const std::exception& error) {
    veltara::fuzz::Finding(where + " threw: " + error.what());
  }
  veltara::fuzz::ExpectArithmeticMode("DeriveInitialValues");

  // The expected derivation, step by step in the order the characters are consulted.
  veltara::InitialValues expected;
  int produced = 0;
  std::string failingCharacter;
  std::array<int, 5> d{};  // d[1] … d[4]
  for (const std::size_t position : {4u, 3u, 2u, 1u}) {
    const std::string_view c = veltara::fuzz::CharacterAt(number, position);
    if (c.size() != 1 || !veltara::fuzz::IsAsciiDigit(c[0])) {
      failingCharacter = c;
      break;
    }
    d[position] = c[0] - '0';
    switch (position) {
      case 4:
        expected.sigmaX = Signed(d[4] % 2 == 1, d[4] + 2);
        break;
      case 3: {
        const int tenths = 10 * (d[4] + 2 + 3) + 2 * d[3];
        expected.sigmaY = Signed(d[3] % 2 == 1, tenths / 10);
        if (tenths % 10 != 0) expected.sigmaY += veltara::fuzz::SeparatorText() + std::to_string(tenths % 10);
        break;
      }
      case 2:
        expected.tauXY = Signed(d[2] % 2 == 1, d[2] + 4);
        break;
      default:
        expected.alpha = Signed(d[4] % 2 == 1, d[1] + 20 + d[2] + d[3] + d[4]);
        break;
    }
    ++produced;
  }

  const auto show = [](const veltara::InitialValues& v) {
    return "{'" + Escaped(v.sigmaX) + "', '" + Escaped(v.sigmaY) + "', '" + Escaped(v.tauXY) + "', '" +
           Escaped(v.alpha) + "'}";
  };
  Expect(got.produced == produced, where + " produced " + std::to_string(got.produced) + " values, expected " +
                                       std::to_string(produced));
  Expect(got.values == expected, where + " gave " + show(got.values) + ", expected " + show(expected));
  Expect(got.succeeded() == (produced == 4), where + ": success does not match the values produced");
  if (!got.succeeded()) {
    const std::string message = "'" + failingCharacter + "' is not a valid integer value";
    Expect(got.failure->message() == message,
           where + " failed with '" + Escaped(got.failure->message()) + "', expected '" + Escaped(message) + "'");
  }
  return 0;
}
