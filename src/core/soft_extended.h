// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The x87 extended format in software: the same 80 bits, the same roundings
// and the same faults as the FPU in the calculation's mode (64-bit precision,
// round to nearest, every exception masked, flags sticky), on any processor.
//
// Layout, as the FPU stores it in memory (little-endian, 10 bytes):
//   bits 0–63   significand, with an explicit integer bit (bit 63)
//   bits 64–78  exponent, biased by 16383
//   bit  79     sign
// Classes, as the x87 (387 and later) sees them:
//   exponent 0,      integer bit 0: zero (significand 0) or a denormal
//   exponent 0,      integer bit 1: a pseudo-denormal, read as the denormal's value
//   exponent 1…7FFE, integer bit 1: a normal number
//   exponent 1…7FFE, integer bit 0: an unnormal, an unsupported operand (invalid)
//   exponent 7FFF,   significand 8000000000000000: infinity
//   exponent 7FFF,   integer bit 1, other bits: a NaN (quiet when bit 62 is set)
//   exponent 7FFF,   integer bit 0: pseudo-infinity or pseudo-NaN, unsupported (invalid)
//
// Each operation rounds its exact result once to 64 significand bits, ties to
// even, denormals included (the result is denormalised first, then rounded),
// and gives what the FPU gives with every exception masked: ±infinity on
// overflow, the "real indefinite" NaN (sign 1, significand C000000000000000) on
// an invalid operation, a NaN operand's quieted self (the larger significand of
// two NaNs). Each sets the same flags in SoftFlags() that the FPU would set in
// its status word: invalid, zero-divide, overflow; underflow and inexact are
// set too, but the calculation does not count them as faults. Flags are
// sticky, per thread, as the FPU's are per thread; nothing clears them but
// ClearSoftFlags().
//
//   SoftExtended(1) / SoftExtended(3)   → 0xAAAAAAAAAAAAAAABp-65, inexact
//   SoftExtended(1) / SoftExtended(0)   → +∞, zero-divide
//   SoftExtended(0) / SoftExtended(0)   → real indefinite, invalid
//   Sqrt(SoftExtended(-0.0))            → −0, no flag
//   largest × 2                         → +∞, overflow (and inexact)

#include <cstdint>

namespace veltara {

namespace soft {
// The same bits as the x87 status word's exception flags.
inline constexpr std::uint16_t kInvalidFlag = 0x0001;
inline constexpr std::uint16_t kDenormalFlag = 0x0002;
inline constexpr std::uint16_t kZeroDivideFlag = 0x0004;
inline constexpr std::uint16_t kOverflowFlag = 0x0008;
inline constexpr std::uint16_t kUnderflowFlag = 0x0010;
inline constexpr std::uint16_t kInexactFlag = 0x0020;
}  // namespace soft

// The sticky flags of the calling thread (the FPU's status word, for the
// software arithmetic). Operations only ever set bits in it.
std::uint16_t SoftFlags();
void ClearSoftFlags();
namespace soft::detail {
// For the operations' own use: sets flags.
void RaiseFlags(std::uint16_t flags);
}  // namespace soft::detail

class SoftExtended {
 public:
  static constexpr std::uint16_t kSignBit = 0x8000;
  static constexpr std::uint16_t kExponentMask = 0x7FFF;
  static constexpr int kExponentBias = 16383;
  static constexpr std::uint64_t kIntegerBit = 0x8000000000000000ULL;
  static constexpr std::uint64_t kQuietBit = 0x4000000000000000ULL;

  constexpr SoftExtended() = default;  // +0

  // Integers convert exactly, as FILD does; no flag.
  constexpr SoftExtended(int value) : SoftExtended(static_cast<long long>(value)) {}  // NOLINT: implicit on purpose
  constexpr SoftExtended(long value) : SoftExtended(static_cast<long long>(value)) {}  // NOLINT
  constexpr SoftExtended(long long value) {  // NOLINT: implicit on purpose
    if (value == 0) return;
    const bool negative = value < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    *this = FromParts(magnitude, 0);
    if (negative) signAndExponent_ |= kSignBit;
  }
  constexpr SoftExtended(unsigned long long value) { *this = FromParts(value, 0); }  // NOLINT
  constexpr SoftExtended(unsigned long value) : SoftExtended(static_cast<unsigned long long>(value)) {}  // NOLINT
  constexpr SoftExtended(unsigned value) : SoftExtended(static_cast<unsigned long long>(value)) {}  // NOLINT

  // The value significand · 2^exponent, exactly (as a hexadecimal literal such
  // as 0xC90FDAA22168C235p-62L writes it). The significand is normalised
  // here; the value must be a normal extended number or zero.
  static constexpr SoftExtended FromParts(std::uint64_t significand, int exponent) {
    SoftExtended x;
    if (significand == 0) return x;
    int shift = 0;
    while ((significand & kIntegerBit) == 0) significand <<= 1, ++shift;
    x.significand_ = significand;
    x.signAndExponent_ = static_cast<std::uint16_t>(exponent - shift + 63 + kExponentBias);
    return x;
  }
  static constexpr SoftExtended FromBits(std::uint64_t significand, std::uint16_t signAndExponent) {
    SoftExtended x;
    x.significand_ = significand;
    x.signAndExponent_ = signAndExponent;
    return x;
  }
  constexpr std::uint64_t significand() const { return significand_; }
  constexpr std::uint16_t signAndExponent() const { return signAndExponent_; }
  constexpr bool signBit() const { return (signAndExponent_ & kSignBit) != 0; }
  constexpr int biasedExponent() const { return signAndExponent_ & kExponentMask; }

  // A double, exactly (FLD of a double): never a flag, but a signalling NaN
  // is quieted (and sets invalid), as FLD does.
  static SoftExtended FromDouble(double value);
  // The double nearest (ties to even), as FST stores it: double denormals
  // below the normal range, ±0 below half the smallest of them, ±∞ beyond
  // the range; a NaN keeps its upper fraction bits, quieted; an unsupported
  // pattern gives the double indefinite. The drawing's coordinates. Sets no
  // flag.
  double ToDouble() const;

  friend SoftExtended operator+(SoftExtended x, SoftExtended y);
  friend SoftExtended operator-(SoftExtended x, SoftExtended y);
  friend SoftExtended operator*(SoftExtended x, SoftExtended y);
  friend SoftExtended operator/(SoftExtended x, SoftExtended y);
  // FCHS: flips the sign bit of any pattern; exact, no flag.
  friend constexpr SoftExtended operator-(SoftExtended x) {
    x.signAndExponent_ ^= kSignBit;
    return x;
  }
  SoftExtended& operator+=(SoftExtended y) { return *this = *this + y; }
  SoftExtended& operator-=(SoftExtended y) { return *this = *this - y; }
  SoftExtended& operator*=(SoftExtended y) { return *this = *this * y; }
  SoftExtended& operator/=(SoftExtended y) { return *this = *this / y; }

  // Ordered comparisons as IEEE 754 defines them: a NaN compares unequal to
  // everything and neither less nor greater; −0 == +0. They set no flag (the
  // calculation compares only numbers).
  friend bool operator==(SoftExtended x, SoftExtended y);
  friend bool operator<(SoftExtended x, SoftExtended y);
  friend bool operator!=(SoftExtended x, SoftExtended y) { return !(x == y); }
  friend bool operator>(SoftExtended x, SoftExtended y) { return y < x; }
  friend bool operator<=(SoftExtended x, SoftExtended y) { return x < y || x == y; }
  friend bool operator>=(SoftExtended x, SoftExtended y) { return y < x || x == y; }

 private:
  std::uint64_t significand_ = 0;
  std::uint16_t signAndExponent_ = 0;
};

// FSQRT: rounded once; √−0 = −0; a negative number or −∞ is invalid.
SoftExtended Sqrt(SoftExtended x);
// FABS: clears the sign bit of any pattern; exact, no flag.
constexpr SoftExtended Abs(SoftExtended x) {
  return SoftExtended::FromBits(x.significand(), x.signAndExponent() & SoftExtended::kExponentMask);
}
// FRNDINT in round-to-nearest: the nearest integer, ties to even; keeps the
// sign of a zero result; NaN and ∞ as FRNDINT gives them.
SoftExtended RoundToInteger(SoftExtended x);
// FISTP to a 64-bit integer: rounded to nearest, ties to even; a NaN, an ∞ or
// a value outside the int64 range is invalid and gives INT64_MIN, the
// "integer indefinite".
std::int64_t ToInt64(SoftExtended x);

// Classification as the FPU's arithmetic sees the pattern.
bool IsNaN(SoftExtended x);       // NaNs and the unsupported patterns (unnormals, pseudo-NaN/∞)
bool IsInfinite(SoftExtended x);  // ±∞ proper

// Sine, cosine and arctangent, correctly rounded: the exact value of the
// function at x rounded to the nearest extended value, ties to even. For
// |x| ≥ 2^63 (∞ included) the sine and cosine are +0 with no flag, as the
// report's rule for FSIN's out-of-range answer has it. The arctangent of ±∞
// is ±π/2 rounded. A NaN gives itself quieted, setting invalid only for a
// signalling NaN or an unsupported pattern. Inexact may be set; nothing else.
SoftExtended Sin(SoftExtended x);
SoftExtended Cos(SoftExtended x);
SoftExtended ArcTan(SoftExtended x);
// Both from one argument reduction: the same bits as Sin and Cos.
struct SoftSineCosine {
  SoftExtended sine, cosine;
};
SoftSineCosine SinCos(SoftExtended x);

}  // namespace veltara
