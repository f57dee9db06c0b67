// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pieces the software extended operations share: the classes of a
// pattern, the NaN rules and their constants, and the one rounding every
// result goes through. Internal to the software arithmetic
// (soft_extended.cpp, soft_extended_conversions.cpp, soft_trigonometry.cpp);
// nothing else should include it.
//
// The working form of a finite non-zero value is (exponent, m): the value is
// m · 2^(exponent − 16383 − 127) with bit 127 of the 128-bit m set, so that
// the upper word is the significand before rounding and the lower word is
// what rounding discards. The exponent is the biased exponent the result
// would have if it were normal; it may lie outside 1…7FFE.

#include <cstdint>

#include "core/soft_extended.h"

namespace veltara::soft::detail {

using U128 = unsigned __int128;
using soft::kDenormalFlag, soft::kInexactFlag, soft::kInvalidFlag, soft::kOverflowFlag, soft::kUnderflowFlag,
    soft::kZeroDivideFlag;

inline constexpr int kBias = SoftExtended::kExponentBias;
inline constexpr int kSpecialExponent = 0x7FFF;  // infinities, NaNs and their unsupported kin
inline constexpr std::uint64_t kIntegerBit = SoftExtended::kIntegerBit;
inline constexpr std::uint64_t kQuietBit = SoftExtended::kQuietBit;
inline constexpr std::uint16_t kSignBit = SoftExtended::kSignBit;
// The lower word's value one half: where round to nearest turns.
inline constexpr std::uint64_t kHalfWord = 0x8000000000000000ULL;
// The "real indefinite": what every masked invalid operation gives.
inline constexpr std::uint64_t kIndefiniteSignificand = 0xC000000000000000ULL;

// The flags of the calling thread, defined in soft_extended.cpp. Reached
// directly rather than through RaiseFlags because every rounding touches it.
extern thread_local std::uint16_t tSoftFlags __attribute__((tls_model("initial-exec")));
inline void Raise(std::uint16_t flags) { tSoftFlags |= flags; }

inline SoftExtended Pack(std::uint16_t sign, int exponent, std::uint64_t significand) {
  return SoftExtended::FromBits(significand, static_cast<std::uint16_t>(sign | exponent));
}
inline std::uint16_t SignOf(SoftExtended x) { return x.signAndExponent() & kSignBit; }

// A normal number: exponent 1…7FFE with the integer bit. Everything else
// leaves the fast path of an operation.
inline bool IsNormal(SoftExtended x) {
  return static_cast<unsigned>(x.biasedExponent() - 1) < kSpecialExponent - 1 && (x.significand() & kIntegerBit);
}
// Unnormals, pseudo-infinities and pseudo-NaNs: a non-zero exponent without
// the integer bit. The 387 and later refuse them as operands.
inline bool IsUnsupported(SoftExtended x) {
  return x.biasedExponent() != 0 && (x.significand() & kIntegerBit) == 0;
}
// A NaN proper (integer bit set, some fraction bit set).
inline bool IsNaNProper(SoftExtended x) {
  return x.biasedExponent() == kSpecialExponent && (x.significand() & kIntegerBit) &&
         (x.significand() << 1) != 0;
}
inline bool IsInfinity(SoftExtended x) {
  return x.biasedExponent() == kSpecialExponent && x.significand() == kIntegerBit;
}
inline bool IsSignalling(SoftExtended x) { return IsNaNProper(x) && (x.significand() & kQuietBit) == 0; }
// Zero, a denormal or a pseudo-denormal: exponent 0.
inline bool IsZero(SoftExtended x) { return x.biasedExponent() == 0 && x.significand() == 0; }

inline SoftExtended Infinity(std::uint16_t sign) { return Pack(sign, kSpecialExponent, kIntegerBit); }
inline SoftExtended Zero(std::uint16_t sign) { return Pack(sign, 0, 0); }

// A masked invalid operation.
inline SoftExtended Invalid() {
  Raise(kInvalidFlag);
  return Pack(kSignBit, kSpecialExponent, kIndefiniteSignificand);
}

// A NaN operand's answer: itself, quieted; a signalling one is invalid.
inline SoftExtended QuietNaN(SoftExtended x) {
  if ((x.significand() & kQuietBit) == 0) Raise(kInvalidFlag);
  return SoftExtended::FromBits(x.significand() | kQuietBit, x.signAndExponent());
}

// The answer of a two-operand operation when either operand is not a number:
// an unsupported pattern makes it invalid whatever the other is; otherwise
// the NaN with the larger significand (as stored, so a quiet NaN beats a
// signalling one), quieted; of two NaNs with the same significand the
// positive one. Any signalling NaN makes it invalid.
inline SoftExtended NaNOperandResult(SoftExtended x, SoftExtended y) {
  if (IsUnsupported(x) || IsUnsupported(y)) return Invalid();
  const bool xNaN = IsNaNProper(x), yNaN = IsNaNProper(y);
  if (!yNaN) return QuietNaN(x);
  if (!xNaN) return QuietNaN(y);
  if (IsSignalling(x) || IsSignalling(y)) Raise(kInvalidFlag);
  SoftExtended pick = x.significand() > y.significand() ? x : y;
  if (x.significand() == y.significand())
    pick = SoftExtended::FromBits(x.significand(), x.signAndExponent() & y.signAndExponent());
  return SoftExtended::FromBits(pick.significand() | kQuietBit, pick.signAndExponent());
}

// A finite non-zero operand with the integer bit brought to bit 63: a
// denormal gets an exponent of 0 or below. A pseudo-denormal reads as
// exponent 1, as the FPU reads it.
struct Unpacked {
  int exponent;
  std::uint64_t significand;
};
inline Unpacked Normalise(SoftExtended x) {
  if (x.biasedExponent() != 0) return {x.biasedExponent(), x.significand()};
  Raise(kDenormalFlag);
  const int shift = __builtin_clzll(x.significand());
  return {1 - shift, x.significand() << shift};
}

inline int LeadingZeros(U128 m) {
  const auto high = static_cast<std::uint64_t>(m >> 64);
  return high != 0 ? __builtin_clzll(high) : 64 + __builtin_clzll(static_cast<std::uint64_t>(m));
}

// m shifted right by `shift` (≥ 1), with every bit shifted out kept as a
// 1 in bit 0: enough for round to nearest, which needs only to know whether
// anything lies below the guard bits.
inline U128 ShiftRightSticky(U128 m, int shift) {
  if (shift >= 128) return m != 0;
  return (m >> shift) | static_cast<U128>((m << (128 - shift)) != 0);
}

// 1 when round to nearest, ties to even, takes `kept` up: `discarded` is above
// one half of the lower word, or exactly one half and `kept` is odd. It is the
// carry of discarded + (½ − 1) + (kept's last bit), with no branch: the
// discarded bits are as good as random and a branch on them would miss half
// of the time.
inline std::uint64_t RoundsUp(std::uint64_t kept, std::uint64_t discarded) {
  return static_cast<std::uint64_t>((static_cast<U128>(discarded) + (kHalfWord - 1) + (kept & 1)) >> 64);
}

// Results outside the normal range before rounding: overflow, or a denormal.
SoftExtended RoundAndPackRare(std::uint16_t sign, int exponent, U128 m);

// Rounds the working form once to 64 bits, ties to even; the exponent may
// leave the normal range, and then the result overflows to ∞ or is
// denormalised before it is rounded, as the FPU does with those exceptions
// masked.
//
//   m:  | significand (64 bits) | discarded (64 bits) |
//                             ^ last kept bit: the tie goes to the even side
inline SoftExtended RoundAndPack(std::uint16_t sign, int exponent, U128 m) {
  if (static_cast<unsigned>(exponent - 1) >= kSpecialExponent - 1) [[unlikely]]
    return RoundAndPackRare(sign, exponent, m);
  auto significand = static_cast<std::uint64_t>(m >> 64);
  const auto discarded = static_cast<std::uint64_t>(m);
  Raise(static_cast<std::uint16_t>(discarded != 0 ? kInexactFlag : 0));
  significand += RoundsUp(significand, discarded);
  if (significand == 0) [[unlikely]] {  // 2^64 − 1 rounded up: the next binade
    if (++exponent == kSpecialExponent) {
      Raise(kOverflowFlag | kInexactFlag);
      return Infinity(sign);
    }
    significand = kIntegerBit;
  }
  return Pack(sign, exponent, significand);
}

}  // namespace veltara::soft::detail
