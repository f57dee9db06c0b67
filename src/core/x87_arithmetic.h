// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculation's primitives on the x86 FPU: `Real` is long double, and
// faults are read from the FPU's own sticky flags. Included through real.h
// only.
//
// The FPU runs with every exception masked (SetArithmeticMode), so a fault
// leaves its flag set and gives an infinity or a NaN. GCC ignores
// FENV_ACCESS, so the flag accesses are asm statements that take the operands
// and the results through memory: an operation can then neither be computed
// (or folded at compile time) before its flags are cleared, nor moved after
// they are read.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace veltara {

// The rules of the calculation are rules of the x87 extended format; a long
// double of any other width (MSVC's 64-bit one, a 128-bit quad) would print
// other digits, and needs the software arithmetic instead.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the x87 arithmetic needs long double to be the 80-bit extended format");

using Real = long double;

// Puts the FPU into the calculation's mode: 64-bit precision, round to nearest,
// all exceptions masked (faults are read from the flags), no flag pending.
// Front ends call it once at start-up, before anything is calculated.
void SetArithmeticMode();

namespace detail {

inline constexpr std::uint16_t kInvalidFlag = 0x0001;
inline constexpr std::uint16_t kZeroDivideFlag = 0x0004;
inline constexpr std::uint16_t kOverflowFlag = 0x0008;  // 0x0010 is underflow: no fault
inline constexpr std::uint16_t kFaultFlags = kInvalidFlag | kZeroDivideFlag | kOverflowFlag;

// Leaves no fault flag pending before an operation on a (and b). Reading the
// status word is cheap and clearing it is not (FNCLEX is microcoded), and a
// fault flag is pending only after an unchecked fault elsewhere, so it clears
// only then. The operands pass through the asm, so the operation cannot be
// computed before this check. `a` may also be a struct of all the operands of
// a longer calculation.
template <class Operands>
inline void ClearFlagsBefore(Operands& a) {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=a"(status), "+m"(a));
  if (status & kFaultFlags) [[unlikely]] {
    asm volatile("fnclex" : "+m"(a));
  }
}
inline void ClearFlagsBefore(Real& a, Real& b) {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=a"(status), "+m"(a), "+m"(b));
  if (status & kFaultFlags) [[unlikely]] {
    asm volatile("fnclex" : "+m"(a), "+m"(b));
  }
}

// The status word once `result` (a value, or a struct of the results of a
// longer calculation) has been computed: the asm reads it from memory, so
// every operation it depends on comes first.
template <class Results>
inline std::uint16_t StatusAfter(const Results& result) {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=a"(status) : "m"(result));
  return status;
}

// Clears the flags that an unchecked calculation left, so that none is
// pending for the next one.
inline void ClearFlags() { asm volatile("fnclex"); }

}  // namespace detail

// The value significand · 2^exponent, exactly, at compile time: a constant
// written as its bits, such as π's 0xC90FDAA22168C235p-62L. Normal values only.
constexpr Real FromParts(std::uint64_t significand, int exponent) {
  Real value = static_cast<Real>(significand);
  for (; exponent >= 32; exponent -= 32) value *= 0x1p32L;
  for (; exponent <= -32; exponent += 32) value /= 0x1p32L;
  for (; exponent > 0; --exponent) value *= 2;
  for (; exponent < 0; ++exponent) value /= 2;
  return value;
}

// The bits of a value that lies in memory (a long double argument does), read
// from there. Left to itself the compiler loads the value into the FPU and
// stores it back to read the bits, and the loads then wait for the 80-bit
// store. The empty asm hides where the pointer came from, so the bytes are
// read where they are.
inline ExtendedBits BitsOf(const Real& value) {
  const Real* address = &value;
  asm("" : "+r"(address));
  ExtendedBits bits;
  std::memcpy(&bits.significand, address, sizeof bits.significand);
  std::memcpy(&bits.signAndExponent, reinterpret_cast<const char*>(address) + sizeof bits.significand,
              sizeof bits.signAndExponent);
  return bits;
}

inline Real ExtendedFromBits(ExtendedBits bits) {
  Real value = 0;
  std::memcpy(&value, &bits.significand, sizeof bits.significand);
  std::memcpy(reinterpret_cast<char*>(&value) + sizeof bits.significand, &bits.signAndExponent,
              sizeof bits.signAndExponent);
  return value;
}

// As the FPU's arithmetic sees a pattern: an unnormal counts as a NaN.
inline bool IsNaN(Real x) { return std::isnan(x); }
inline bool IsInfinite(Real x) { return std::isinf(x); }

// The nearest double: a drawing's coordinate, never a printed number.
inline double ToDouble(Real x) { return static_cast<double>(x); }

inline Real RoundToInteger(Real x) {
  asm("frndint" : "+t"(x));  // in the round-to-nearest mode: ties to even
  return x;
}

// The integer value of an integral y, 0 ≤ y < 2^63. FISTP in the current
// mode (round to nearest) is exact for it; the cast would do the same but
// switches the control word to truncation and back, two slow loads.
inline std::uint64_t IntegerOf(Real y) {
  std::int64_t integer;
  asm("fistpll %0" : "=m"(integer) : "t"(y) : "st");
  return static_cast<std::uint64_t>(integer);
}

// The FPU's instructions, without a check: a fault only sets its flag.
inline Real RawSqrt(Real x) {
  Real r;
  asm("fsqrt" : "=t"(r) : "0"(x));
  return r;
}

// Arctangent, as FPATAN computes it for x over 1.
inline Real RawArcTan(Real x) {
  Real r;
  // FPATAN computes atan(st(1) / st(0)) and pops: st(1) = x, st(0) = 1.
  asm("fpatan" : "=t"(r) : "0"(1.0L), "u"(x) : "st(1)");
  return r;
}

inline Real RawAbs(Real x) { return std::fabs(x); }

// Sine and cosine at once, in one argument reduction. For |x| ≥ 2^63 the x87
// instructions report the argument out of range and the result is +0; we
// keep that rule but take the values below it from glibc's accurate routine
// (FSIN's own reduction uses a 66-bit π and loses digits near multiples of
// π). A library call: it may set or clear flags.
struct SineCosine {
  Real sine, cosine;
};
SineCosine SineAndCosine(Real x);

}  // namespace veltara
