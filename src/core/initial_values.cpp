// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/initial_values.h"

#include "core/extended.h"
#include "core/number_text.h"
#include "core/utf8.h"

namespace veltara {
namespace {

// The extended value nearest 0.2 (significand CCCCCCCCCCCCCCCD, about
// 1.08e-20 above 0.2). Its error never reaches the one printed decimal.
constexpr Real kOneFifth = FromParts(0xCCCCCCCCCCCCCCCD, -66);

// A digit's value is what TextToInteger makes of the one-character text, so a
// missing character (empty text), a blank, a sign or a Cyrillic letter fails.
std::int32_t Digit(std::string_view facultyNumber, std::size_t position) {
  return TextToInteger(utf8::NthCharacter(facultyNumber, position));
}

std::int32_t Wrapping(std::uint32_t value) { return static_cast<std::int32_t>(value); }
std::int32_t Add(std::int32_t a, std::int32_t b) {
  return Wrapping(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t Multiply(std::int32_t a, std::int32_t b) {
  return Wrapping(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace

std::int32_t IntegerPower(std::int32_t base, std::int32_t exponent) {
  if (exponent <= 0) return 1;
  std::int32_t result = base;
  for (std::int32_t i = 1; i < exponent; ++i) result = Multiply(result, base);
  return result;
}

std::string DeriveSigmaX(std::string_view facultyNumber) {
  const std::int32_t d4 = Digit(facultyNumber, 4);
  return IntegerToText(Multiply(IntegerPower(-1, d4), Add(d4, 2)));
}

std::string DeriveSigmaY(std::string_view facultyNumber, std::string_view sigmaXText) {
  const std::int32_t d3 = Digit(facultyNumber, 3);
  const std::int32_t k = IntegerPower(-1, d3);
  const std::int32_t sigmaX = TextToInteger(sigmaXText);
  const std::int32_t v = Add(sigmaX < 0 ? Multiply(sigmaX, -1) : sigmaX, 3);
  const Extended sigmaY = ((Extended(d3) * kOneFifth) + Extended(v)) * Extended(k);
  return NumberToText(sigmaY.value());
}

std::string DeriveTauXY(std::string_view facultyNumber) {
  const std::int32_t d2 = Digit(facultyNumber, 2);
  return IntegerToText(Multiply(IntegerPower(-1, d2), Add(d2, 4)));
}

std::string DeriveAlpha(std::string_view facultyNumber) {
  // α consults d4 and then d1, d2, d3 and d4 in turn; after the earlier steps
  // only d1 can still fail.
  const std::int32_t d4 = Digit(facultyNumber, 4);
  const std::int32_t d1 = Digit(facultyNumber, 1);
  const std::int32_t d2 = Digit(facultyNumber, 2);
  const std::int32_t d3 = Digit(facultyNumber, 3);
  const std::int32_t sum = Add(Add(Add(Add(d1, 20), d2), d3), d4);
  return IntegerToText(Multiply(IntegerPower(-1, d4), sum));
}

Derivation DeriveInitialValues(std::string_view facultyNumber) {
  Derivation out;
  try {
    out.values.sigmaX = DeriveSigmaX(facultyNumber);
    out.produced = 1;
    // σx comes back from its text, as the window reads it back from its box.
    out.values.sigmaY = DeriveSigmaY(facultyNumber, out.values.sigmaX);
    out.produced = 2;
    out.values.tauXY = DeriveTauXY(facultyNumber);
    out.produced = 3;
    out.values.alpha = DeriveAlpha(facultyNumber);
    out.produced = 4;
  } catch (const EConvertError& error) {
    out.failure = error;
  }
  return out;
}

}  // namespace veltara
