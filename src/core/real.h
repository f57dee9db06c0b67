// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The extended value of the calculation, `Real`, and the few primitives that
// differ between the two ways of computing it. The build chooses one
// (VELTARA_ARITHMETIC in CMake):
//   x87   `long double` on the x86 FPU: the processor's own 80-bit arithmetic;
//   soft  SoftExtended: the same 80-bit format, roundings and faults in
//         software, for every other processor (ARM64, WebAssembly).
// Both give the same bits for every operation of the calculation, so every
// printed character is the same; only sine, cosine and arctangent may differ
// in the last bit (glibc and FPATAN against correct rounding), which changes
// a printed digit in about 3 reports of a million.
//
// Everything above this header (number text, initial values, the report, the
// self-check) is written once over `Real` and these primitives:
//   flags    ClearFlagsBefore(operands), StatusAfter(results), ClearFlags():
//            the sticky fault flags, read once after a calculation;
//   values   FromParts (an exact constant), BitsOf, ExtendedFromBits,
//            IsNaN, IsInfinite, ToDouble;
//   integers RoundToInteger (ties to even), IntegerOf (0 ≤ y < 2^63, exact);
//   unchecked functions  RawSqrt, RawArcTan, RawAbs, SineAndCosine.

#include <cstdint>

namespace veltara {

// The 80 bits of an extended value, as the FPU stores them.
struct ExtendedBits {
  std::uint64_t significand;
  std::uint16_t signAndExponent;
};
inline constexpr std::uint16_t kSignBit = 0x8000;
inline constexpr std::uint16_t kExponentMask = 0x7FFF;
inline constexpr int kExponentBias = 16383;
inline constexpr std::uint64_t kExplicitIntegerBit = 0x8000000000000000ULL;

}  // namespace veltara

// The one choice between the two arithmetics.
#if VELTARA_SOFT_ARITHMETIC
#include "core/soft_arithmetic.h"
#else
#include "core/x87_arithmetic.h"
#endif
