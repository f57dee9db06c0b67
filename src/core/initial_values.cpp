// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/initial_values.h"

#include <stdexcept>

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

// σy from its parts, in the one order of operations every variant shares:
// ((tenths · 0.2) + (|σx| + 3)) · sign, each step rounded to extended.
std::string SigmaYText(std::int32_t tenths, std::int32_t sigmaX, std::int32_t signDigit) {
  const std::int32_t k = IntegerPower(-1, signDigit);
  const std::int32_t v = Add(sigmaX < 0 ? Multiply(sigmaX, -1) : sigmaX, 3);
  const Extended sigmaY = ((Extended(tenths) * kOneFifth) + Extended(v)) * Extended(k);
  return NumberToText(sigmaY.value());
}

// How many values each draw of a variant takes from the mixed number, in the
// order they are taken; 20 · 20 · 20 · 74 = 592 000 exercises in all.
constexpr std::uint32_t kMagnitudes = 10;  // |σx| − 2, σy's tenths digit, |τxy| − 4
constexpr std::uint32_t kAngles = 37;      // |α| − 20
constexpr std::uint32_t kSigns = 2;

Derivation DeriveVariant(std::string_view facultyNumber, int variant) {
  Derivation out;
  try {
    // All four digits first: a variant is drawn from the whole number at once.
    const std::int32_t d4 = Digit(facultyNumber, 4);
    const std::int32_t d3 = Digit(facultyNumber, 3);
    const std::int32_t d2 = Digit(facultyNumber, 2);
    const std::int32_t d1 = Digit(facultyNumber, 1);
    const auto number = static_cast<std::uint32_t>(((d1 * 10 + d2) * 10 + d3) * 10 + d4);
    std::uint32_t mixed = Mix32(number * 1000 + static_cast<std::uint32_t>(variant));
    const auto take = [&mixed](std::uint32_t count) {
      const auto drawn = static_cast<std::int32_t>(mixed % count);
      mixed /= count;
      return drawn;
    };
    const std::int32_t b = take(kMagnitudes), p = take(kSigns);
    const std::int32_t c = take(kMagnitudes), q = take(kSigns);
    const std::int32_t e = take(kMagnitudes), r = take(kSigns);
    const std::int32_t s = take(kAngles), u = take(kSigns);
    const std::int32_t sigmaX = Multiply(IntegerPower(-1, p), b + 2);
    std::int32_t tauXY = Multiply(IntegerPower(-1, r), e + 4);
    InitialValues values{IntegerToText(sigmaX), SigmaYText(c, sigmaX, q), IntegerToText(tauXY),
                         IntegerToText(Multiply(IntegerPower(-1, u), s + 20))};
    // A re-issued exercise is never the one it replaces: τxy is never 0, so
    // turning its sign always makes another.
    if (values == DeriveInitialValues(facultyNumber).values) values.tauXY = IntegerToText(Multiply(tauXY, -1));
    out.values = std::move(values);
    out.produced = 4;
  } catch (const EConvertError& error) {
    out.failure = error;
  }
  return out;
}

}  // namespace

std::uint32_t Mix32(std::uint32_t value) {
  value ^= value >> 16;
  value *= 0x85EBCA6Bu;
  value ^= value >> 13;
  value *= 0xC2B2AE35u;
  value ^= value >> 16;
  return value;
}

std::optional<int> ParseVariant(std::string_view text) {
  if (text.empty() || text.size() > 3) return std::nullopt;
  int variant = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    variant = variant * 10 + (c - '0');
  }
  return variant;
}

Derivation DeriveInitialValues(std::string_view facultyNumber, int variant) {
  if (variant < 0 || variant > kLargestVariant) {
    throw std::invalid_argument("variant " + std::to_string(variant) + " is not 0 to 999");
  }
  return variant == 0 ? DeriveInitialValues(facultyNumber) : DeriveVariant(facultyNumber, variant);
}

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
  return SigmaYText(d3, TextToInteger(sigmaXText), d3);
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
