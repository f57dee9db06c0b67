// SPDX-License-Identifier: GPL-3.0-or-later
// The software extended type's conversions (to and from double, to an
// integer), its rounding to an integer, its comparisons and its classes.
#include <bit>
#include <cstdint>

#include "core/soft_extended.h"
#include "core/soft_extended_rounding.h"

namespace veltara {

using namespace soft;
using namespace soft::detail;

namespace {

constexpr int kDoubleBias = 1023;
constexpr int kDoubleSpecialExponent = 0x7FF;
constexpr std::uint64_t kDoubleFraction = (1ULL << 52) - 1;
constexpr std::uint64_t kDoubleQuietBit = 1ULL << 51;
constexpr std::uint64_t kDoubleSignBit = 1ULL << 63;
constexpr std::uint64_t kDoubleIndefinite = 0xFFF8000000000000ULL;

// |x| rounded to an integer, ties to even, for a finite x: the integer's
// magnitude when it is below 2^64 (`fits`), and whether anything was
// discarded. Values of 2^64 and more are integers already.
struct RoundedMagnitude {
  std::uint64_t magnitude;
  bool fits;
  bool inexact;
};
RoundedMagnitude RoundMagnitude(SoftExtended x) {
  if (IsZero(x)) return {0, true, false};
  const Unpacked u = Normalise(x);
  const int fractionBits = kBias + 63 - u.exponent;  // bits below the units
  if (fractionBits <= 0) return {fractionBits == 0 ? u.significand : 0, fractionBits == 0, false};
  if (fractionBits > 64) return {0, true, true};  // below ½: rounds to 0
  // fractionBits in 1…64: the units bit is bit fractionBits of the significand.
  const U128 m = static_cast<U128>(u.significand) << (64 - fractionBits);  // units at bit 64
  auto integer = static_cast<std::uint64_t>(m >> 64);
  const auto discarded = static_cast<std::uint64_t>(m);
  integer += RoundsUp(integer, discarded);
  return {integer, true, discarded != 0};
}

}  // namespace

SoftExtended RoundToInteger(SoftExtended x) {
  const int exponent = x.biasedExponent();
  // The common case, 1/2 ≤ |x| < 2^63 normal, without the general unpacking.
  if (static_cast<unsigned>(exponent - (kBias - 1)) < 64 && (x.significand() & kIntegerBit)) [[likely]] {
    const int fractionBits = kBias + 63 - exponent;  // 1 … 64
    const U128 m = static_cast<U128>(x.significand()) << (64 - fractionBits);  // units at bit 64
    auto integer = static_cast<std::uint64_t>(m >> 64);
    const auto discarded = static_cast<std::uint64_t>(m);
    integer += RoundsUp(integer, discarded);
    Raise(static_cast<std::uint16_t>(discarded != 0 ? kInexactFlag : 0));
    if (integer == 0) return Zero(SignOf(x));
    const int shift = __builtin_clzll(integer);
    return Pack(SignOf(x), kBias + 63 - shift, integer << shift);
  }
  if (IsUnsupported(x)) return Invalid();
  if (exponent == kSpecialExponent) return IsInfinity(x) ? x : QuietNaN(x);
  if (exponent >= kBias + 63) return x;  // no fraction bits
  // Below one half: zero, keeping the sign.
  if (!IsZero(x)) Raise(kInexactFlag);
  return Zero(SignOf(x));
}

std::int64_t ToInt64(SoftExtended x) {
  constexpr std::int64_t kIntegerIndefinite = INT64_MIN;
  if (IsUnsupported(x) || x.biasedExponent() == kSpecialExponent) {
    Raise(kInvalidFlag);
    return kIntegerIndefinite;
  }
  const RoundedMagnitude r = RoundMagnitude(x);
  // −2^63 fits; +2^63 does not.
  const std::uint64_t limit = SignOf(x) ? kIntegerBit : kIntegerBit - 1;
  if (!r.fits || r.magnitude > limit) {
    Raise(kInvalidFlag);
    return kIntegerIndefinite;
  }
  if (r.inexact) Raise(kInexactFlag);
  return static_cast<std::int64_t>(SignOf(x) ? 0 - r.magnitude : r.magnitude);
}

SoftExtended SoftExtended::FromDouble(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const std::uint16_t sign = (bits & kDoubleSignBit) ? kSignBit : 0;
  const int exponent = static_cast<int>(bits >> 52) & kDoubleSpecialExponent;
  const std::uint64_t fraction = bits & kDoubleFraction;
  if (exponent == kDoubleSpecialExponent) {
    if (fraction == 0) return Infinity(sign);
    return QuietNaN(Pack(sign, kSpecialExponent, kIntegerBit | fraction << 11));
  }
  if (exponent == 0) {
    if (fraction == 0) return Zero(sign);
    // A double denormal is a normal extended number.
    Raise(kDenormalFlag);
    const int shift = __builtin_clzll(fraction);
    return Pack(sign, kBias - kDoubleBias - 52 + 63 - shift + 1, fraction << shift);
  }
  return Pack(sign, exponent - kDoubleBias + kBias, kIntegerBit | fraction << 11);
}

double SoftExtended::ToDouble() const {
  const SoftExtended x = *this;
  const std::uint64_t sign = SignOf(x) ? kDoubleSignBit : 0;
  constexpr std::uint64_t kDoubleInfinity = static_cast<std::uint64_t>(kDoubleSpecialExponent) << 52;
  if (IsUnsupported(x)) return std::bit_cast<double>(kDoubleIndefinite);
  if (x.biasedExponent() == kSpecialExponent) {
    if (IsInfinity(x)) return std::bit_cast<double>(sign | kDoubleInfinity);
    // A NaN keeps its upper fraction bits, quieted.
    const std::uint64_t fraction = (x.significand() & ~kIntegerBit) >> 11;
    return std::bit_cast<double>(sign | kDoubleInfinity | fraction | kDoubleQuietBit);
  }
  if (IsZero(x)) return std::bit_cast<double>(sign);
  // Normalised by hand: the conversion sets no flag, not even denormal.
  int exponent = x.biasedExponent();
  std::uint64_t significand = x.significand();
  if (exponent == 0) {
    const int shift = __builtin_clzll(significand);
    significand <<= shift;
    exponent = 1 - shift;
  }
  const int power = exponent - kBias;  // x in [2^power, 2^(power+1))
  if (power > kDoubleBias) return std::bit_cast<double>(sign | kDoubleInfinity);
  // 53 bits are kept, fewer for a double denormal (none at all far below);
  // the bits dropped decide the rounding as they do for an extended result.
  constexpr int kSmallestNormalPower = 1 - kDoubleBias;
  const int dropped = 11 + (power < kSmallestNormalPower ? kSmallestNormalPower - power : 0);
  const U128 m = ShiftRightSticky(static_cast<U128>(significand) << 64, dropped);
  auto kept = static_cast<std::uint64_t>(m >> 64);
  const auto discarded = static_cast<std::uint64_t>(m);
  kept += RoundsUp(kept, discarded);
  if (power < kSmallestNormalPower) return std::bit_cast<double>(sign | kept);  // a carry makes it normal
  // The integer bit (2^52) adds one to the exponent field; a rounding up to
  // the next power of two, or past the largest double to ∞, carries on.
  return std::bit_cast<double>(sign | ((static_cast<std::uint64_t>(power + kDoubleBias - 1) << 52) + kept));
}

// ---- comparisons ---------------------------------------------------------------

namespace {
// The magnitude as one number that orders as the values do: exponent
// (denormals and pseudo-denormals read as exponent 1) over significand.
U128 MagnitudeKey(SoftExtended x) {
  const int exponent = x.biasedExponent() == 0 ? 1 : x.biasedExponent();
  return static_cast<U128>(exponent) << 64 | x.significand();
}
}  // namespace

bool IsNaN(SoftExtended x) { return IsUnsupported(x) || IsNaNProper(x); }
bool IsInfinite(SoftExtended x) { return IsInfinity(x); }

bool operator==(SoftExtended x, SoftExtended y) {
  if (IsNaN(x) || IsNaN(y)) return false;
  if (IsZero(x) && IsZero(y)) return true;
  return SignOf(x) == SignOf(y) && MagnitudeKey(x) == MagnitudeKey(y);
}

bool operator<(SoftExtended x, SoftExtended y) {
  if (IsNaN(x) || IsNaN(y)) return false;
  if (IsZero(x) && IsZero(y)) return false;
  const bool xNegative = SignOf(x) != 0 && !IsZero(x), yNegative = SignOf(y) != 0 && !IsZero(y);
  if (xNegative != yNegative) return xNegative;
  return xNegative ? MagnitudeKey(y) < MagnitudeKey(x) : MagnitudeKey(x) < MagnitudeKey(y);
}

}  // namespace veltara
