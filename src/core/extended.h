// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Extended arithmetic with fault detection.
//
// Every number of the calculation is an extended value (`Real`, real.h: the
// x87 80-bit format, 64-bit significand), rounded to nearest after every
// single operation. Three conditions are faults and raise instead of
// producing a NaN or an infinity: an invalid operation (EInvalidOp), a
// division of a non-zero value by zero (EZeroDivide) and an overflow
// (EOverflow). Underflow, denormal operands and inexact results are not.
//
// How faults are found: the arithmetic runs with every exception masked, and
// each checked operation makes sure no fault flag is pending, computes, and
// reads the flags back (real.h says how each arithmetic keeps the operation
// between the two). A faulting operation throws before its result is ever
// returned, and it leaves no flag pending for the next calculation.

#include <concepts>
#include <cstdint>

#include "core/real.h"

namespace veltara {

namespace detail {

// Clears the flags and throws the exception that `status` names.
[[noreturn]] void RaiseFault(std::uint16_t status);

inline Real Checked(const Real& result) {
  const std::uint16_t status = StatusAfter(result);
  if (status & kFaultFlags) [[unlikely]] RaiseFault(status);
  return result;
}

}  // namespace detail

// Forgets the faults that arithmetic on plain Real values left in the sticky
// flags (overflowing sums of numbers a student typed, say), for code outside
// the calculation: no flag stays pending for the next calculation, whose
// reading of the flags would otherwise take it for its own fault.
inline void ForgetArithmeticFaults() { detail::ClearFlags(); }

// An extended value whose arithmetic raises on faults. Converting from an
// integer or a Real is exact and never faults.
class Extended {
 public:
  constexpr Extended() = default;
  constexpr Extended(Real value) : value_(value) {}  // NOLINT: implicit on purpose
  template <std::integral Integer>
  constexpr Extended(Integer value) : value_(static_cast<long long>(value)) {}  // NOLINT: implicit on purpose
  constexpr Real value() const { return value_; }

  friend Extended operator+(Extended x, Extended y) {
    Real a = x.value_, b = y.value_;
    detail::ClearFlagsBefore(a, b);
    const Real r = a + b;
    return detail::Checked(r);
  }
  friend Extended operator-(Extended x, Extended y) {
    Real a = x.value_, b = y.value_;
    detail::ClearFlagsBefore(a, b);
    const Real r = a - b;
    return detail::Checked(r);
  }
  friend Extended operator*(Extended x, Extended y) {
    Real a = x.value_, b = y.value_;
    detail::ClearFlagsBefore(a, b);
    const Real r = a * b;
    return detail::Checked(r);
  }
  friend Extended operator/(Extended x, Extended y) {
    Real a = x.value_, b = y.value_;
    detail::ClearFlagsBefore(a, b);
    const Real r = a / b;
    return detail::Checked(r);
  }
  // Negation flips the sign bit: exact, never a fault.
  friend Extended operator-(Extended x) { return -x.value_; }

 private:
  Real value_ = 0;
};

// Square root rounded to extended; a negative argument is an invalid
// operation, and the root of −0 is −0.
Extended Sqrt(Extended x);

// Sine and cosine in extended precision; for |x| ≥ 2^63 the result is +0, as
// the x87 instructions answer out of their range. The same bits as
// SineAndCosine (real.h), which gives both from one argument reduction.
Extended Sin(Extended x);
Extended Cos(Extended x);

// Arctangent, as FPATAN computes it for x over 1: strictly between −π/2 and π/2.
Extended ArcTan(Extended x);

// |x|: clears the sign; exact.
Extended Abs(Extended x);

namespace unchecked {

// The same arithmetic as veltara::Extended without a check per operation, for
// a calculation that reads the flags once at its end instead: a fault leaves
// its flag set (the flags are sticky) and gives an infinity or a NaN, never an
// exception. When a fault flag is set, the caller repeats the calculation in
// checked Extended to learn which operation faulted. Each operation is the
// very one the checked one runs, so both give the same bits.
//
// For the flags to mean anything, the operands must reach the calculation
// through detail::ClearFlagsBefore and every result must go to
// detail::StatusAfter: the compiler can then neither fold an operation at
// compile time (where it sets no flag) nor move one out of that window, and
// an operation whose result is never read may be dropped, fault and all.
// Nothing between the two may clear the flags: read them before calling a
// library function, which may.
//
// A namespace of its own, so that a call such as Sqrt(-1) still means the
// checked one; the calculation finds these by the argument's type.
class Extended {
 public:
  constexpr Extended() = default;
  constexpr Extended(Real value) : value_(value) {}  // NOLINT: implicit on purpose
  template <std::integral Integer>
  constexpr Extended(Integer value) : value_(static_cast<long long>(value)) {}  // NOLINT: implicit on purpose
  constexpr Real value() const { return value_; }

  friend Extended operator+(Extended x, Extended y) { return x.value_ + y.value_; }
  friend Extended operator-(Extended x, Extended y) { return x.value_ - y.value_; }
  friend Extended operator*(Extended x, Extended y) { return x.value_ * y.value_; }
  friend Extended operator/(Extended x, Extended y) { return x.value_ / y.value_; }
  friend Extended operator-(Extended x) { return -x.value_; }

 private:
  Real value_ = 0;
};

inline Extended Sqrt(Extended x) { return RawSqrt(x.value()); }
inline Extended ArcTan(Extended x) { return RawArcTan(x.value()); }
inline Extended Abs(Extended x) { return RawAbs(x.value()); }

}  // namespace unchecked

}  // namespace veltara
