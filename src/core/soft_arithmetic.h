// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculation's primitives in software: `Real` is SoftExtended, and
// faults are read from its per-thread sticky flags, which its operations set
// exactly where the FPU sets its own. Included through real.h only.
//
// Unlike the FPU's flags, these are ordinary memory that every operation
// writes and every read reads, in program order: nothing needs to keep the
// compiler from moving an operation across a flag access.

#include <cstdint>

#include "core/soft_extended.h"

namespace veltara {

using Real = SoftExtended;

// Clears the flags: the software arithmetic has no other mode to set.
inline void SetArithmeticMode() { ClearSoftFlags(); }

namespace detail {

inline constexpr std::uint16_t kInvalidFlag = soft::kInvalidFlag;
inline constexpr std::uint16_t kZeroDivideFlag = soft::kZeroDivideFlag;
inline constexpr std::uint16_t kOverflowFlag = soft::kOverflowFlag;
inline constexpr std::uint16_t kFaultFlags = kInvalidFlag | kZeroDivideFlag | kOverflowFlag;

template <class Operands>
inline void ClearFlagsBefore(Operands&) {
  if (SoftFlags() & kFaultFlags) [[unlikely]] ClearSoftFlags();
}
inline void ClearFlagsBefore(Real&, Real&) {
  if (SoftFlags() & kFaultFlags) [[unlikely]] ClearSoftFlags();
}
template <class Results>
inline std::uint16_t StatusAfter(const Results&) {
  return SoftFlags();
}
inline void ClearFlags() { ClearSoftFlags(); }

}  // namespace detail

constexpr Real FromParts(std::uint64_t significand, int exponent) {
  return SoftExtended::FromParts(significand, exponent);
}

inline ExtendedBits BitsOf(const Real& value) { return {value.significand(), value.signAndExponent()}; }
inline Real ExtendedFromBits(ExtendedBits bits) {
  return SoftExtended::FromBits(bits.significand, bits.signAndExponent);
}

inline double ToDouble(Real x) { return x.ToDouble(); }

// The integer value of an integral y, 0 ≤ y < 2^63.
inline std::uint64_t IntegerOf(Real y) { return static_cast<std::uint64_t>(ToInt64(y)); }

inline Real RawSqrt(Real x) { return Sqrt(x); }
inline Real RawArcTan(Real x) { return ArcTan(x); }
inline Real RawAbs(Real x) { return Abs(x); }

struct SineCosine {
  Real sine, cosine;
};
inline SineCosine SineAndCosine(Real x) {
  const SoftSineCosine both = SinCos(x);
  return {both.sine, both.cosine};
}

}  // namespace veltara
