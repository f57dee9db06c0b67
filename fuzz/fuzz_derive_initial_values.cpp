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
// The same number's variant K (K from the input's bytes, 1 … 999) fails as
// variant 0 does, with nothing produced, or gives four values in variant 0's
// ranges and shapes that are not variant 0's. And the input read as a
// variant's text (a link's ?variant=, a roster's third field) is a variant
// exactly when it is one to three ASCII digits.
//
// Input: byte 0 chooses the separator ('0' '.', '1' ',', '2' U+066B,
// '3' U+2396, repeating), the rest is the faculty number.

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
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

// A whole number's text of magnitude lo … hi, as IntegerToText writes it.
bool WholeIn(const std::string& text, int lo, int hi) {
  const std::string digits = text.starts_with('-') ? text.substr(1) : text;
  if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  if (digits.size() > 1 && digits[0] == '0') return false;
  const int value = std::stoi(digits);
  return value >= lo && value <= hi;
}

void CheckVariant(const std::string& number, const veltara::Derivation& own, int variant) {
  const std::string where = "DeriveInitialValues('" + Escaped(number) + "', " + std::to_string(variant) + ")";
  veltara::Derivation got;
  try {
    got = veltara::DeriveInitialValues(number, variant);
  } catch (const std::exception& error) {
    veltara::fuzz::Finding(where + " threw: " + error.what());
  }
  veltara::fuzz::ExpectArithmeticMode("DeriveInitialValues with a variant");
  Expect(got.succeeded() == own.succeeded(), where + ": succeeds where variant 0 does not, or fails where it does not");
  if (!got.succeeded()) {
    Expect(got.produced == 0 && got.values == veltara::InitialValues{}, where + " produced values before failing");
    Expect(got.failure->message() == own.failure->message(), where + " failed otherwise than variant 0");
    return;
  }
  const veltara::InitialValues& v = got.values;
  Expect(got.produced == 4 && v != own.values, where + " is variant 0's exercise");
  Expect(WholeIn(v.sigmaX, 2, 11) && WholeIn(v.tauXY, 4, 13) && WholeIn(v.alpha, 20, 56),
         where + " gave a value out of range: " + Escaped(v.sigmaX) + ", " + Escaped(v.tauXY) + ", " + Escaped(v.alpha));
  // σy = ±(|σx| + 3 + 0.2·c): its tenths, an even number of them past |σx| + 3.
  const std::string separator = veltara::fuzz::SeparatorText();
  std::string sigmaY = v.sigmaY.starts_with('-') ? v.sigmaY.substr(1) : v.sigmaY;
  int tenths = 0;
  const std::size_t at = sigmaY.find(separator);
  if (at != std::string::npos) {
    const std::string decimal = sigmaY.substr(at + separator.size());
    Expect(decimal.size() == 1 && veltara::fuzz::IsAsciiDigit(decimal[0]) && decimal != "0",
           where + " gave σy '" + Escaped(v.sigmaY) + "'");
    tenths = decimal.empty() ? 0 : decimal[0] - '0';
    sigmaY.resize(at);
  }
  const int sigmaX = std::stoi(v.sigmaX.starts_with('-') ? v.sigmaX.substr(1) : v.sigmaX);
  const int extra = (WholeIn(sigmaY, 5, 15) ? std::stoi(sigmaY) * 10 + tenths : -1000) - (sigmaX + 3) * 10;
  Expect(extra >= 0 && extra <= 18 && extra % 2 == 0, where + " gave σy '" + Escaped(v.sigmaY) + "' beside σx '" +
                                                         Escaped(v.sigmaX) + "'");
}

void CheckVariantText(const std::string& text) {
  const std::optional<int> variant = veltara::ParseVariant(text);
  const bool digits = !text.empty() && text.size() <= 3 && text.find_first_not_of("0123456789") == std::string::npos;
  Expect(variant.has_value() == digits, "ParseVariant('" + Escaped(text) + "') " + (variant ? "took it" : "refused it"));
  if (variant) Expect(*variant == std::stoi(text), "ParseVariant('" + Escaped(text) + "') gave " + std::to_string(*variant));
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
  CheckVariant(number, got, static_cast<int>(veltara::Mix32(static_cast<std::uint32_t>(size)) % 999) + 1);
  CheckVariantText(number);
  return 0;
}
