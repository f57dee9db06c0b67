// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Extended arithmetic with fault detection.
//
// Every number of the calculation is an x87 extended value (64-bit significand),
// rounded to nearest after every single operation. Three conditions are faults
// and raise instead of producing a NaN or an infinity: an invalid operation
// (EInvalidOp), a division of a non-zero value by zero (EZeroDivide) and an
// overflow (EOverflow). Underflow, denormal operands and inexact results are not.
//
// How faults are found: the FPU runs with every exception masked, and each
// checked operation makes sure no fault flag is pending, computes, and reads the
// flags back.
// This needs the compiler to keep the operation between the two flag accesses.
// GCC ignores FENV_ACCESS, so each operation takes its operands through an asm
// statement (they cannot be computed or folded before the flags are cleared) and
// hands its result to the flag read (it cannot be moved after it). A faulting
// operation throws before its result is ever returned, and it leaves no flag
// pending for the next calculation.

#include <cmath>
#include <cstdint>
#include <limits>

namespace veltara {

// The rules above are rules of the x87 extended format; a long double of any
// other width (MSVC's 64-bit one, a 128-bit quad) would print other digits.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit extended format");

// Puts the FPU into the calculation's mode: 64-bit precision, round to nearest,
// all exceptions masked (faults are read from the flags), no flag pending.
// Front ends call it once at start-up, before anything is calculated.
void SetArithmeticMode();

namespace detail {

inline constexpr std::uint16_t kInvalidFlag = 0x0001;
inline constexpr std::uint16_t kZeroDivideFlag = 0x0004;
inline constexpr std::uint16_t kOverflowFlag = 0x0008;  // 0x0010 is underflow: no fault
inline constexpr std::uint16_t kFaultFlags = kInvalidFlag | kZeroDivideFlag | kOverflowFlag;

// Clears the flags and throws the exception that `status` names.
[[noreturn]] void RaiseFault(std::uint16_t status);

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
inline void ClearFlagsBefore(long double& a, long double& b) {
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

inline long double Checked(const long double& result) {
  const std::uint16_t status = StatusAfter(result);
  if (status & kFaultFlags) [[unlikely]] RaiseFault(status);
  return result;
}

}  // namespace detail

// An extended value whose arithmetic raises on faults. Converting from an
// integer or a long double is exact and never faults.
class Extended {
 public:
  constexpr Extended() = default;
  constexpr Extended(long double value) : value_(value) {}  // NOLINT: implicit on purpose
  constexpr long double value() const { return value_; }

  friend Extended operator+(Extended x, Extended y) {
    long double a = x.value_, b = y.value_;
    detail::ClearFlagsBefore(a, b);
    const long double r = a + b;
    return detail::Checked(r);
  }
  friend Extended operator-(Extended x, Extended y) {
    long double a = x.value_, b = y.value_;
    detail::ClearFlagsBefore(a, b);
    const long double r = a - b;
    return detail::Checked(r);
  }
  friend Extended operator*(Extended x, Extended y) {
    long double a = x.value_, b = y.value_;
    detail::ClearFlagsBefore(a, b);
    const long double r = a * b;
    return detail::Checked(r);
  }
  friend Extended operator/(Extended x, Extended y) {
    long double a = x.value_, b = y.value_;
    detail::ClearFlagsBefore(a, b);
    const long double r = a / b;
    return detail::Checked(r);
  }
  // Negation flips the sign bit: exact, never a fault.
  friend Extended operator-(Extended x) { return -x.value_; }

 private:
  long double value_ = 0.0L;
};

// Square root rounded to extended; a negative argument is an invalid
// operation, and the root of −0 is −0.
Extended Sqrt(Extended x);

// Sine and cosine in extended precision. For |x| ≥ 2^63 the x87 instructions
// report the argument out of range and the result is +0; we keep that rule
// but take the values below it from an accurate routine (FSIN's own reduction
// uses a 66-bit π and loses digits near multiples of π).
Extended Sin(Extended x);
Extended Cos(Extended x);

// Both at once, in one argument reduction: the same bits as Sin and Cos (glibc's
// sincosl runs the reduction and the kernels of sinl and cosl; a test holds it
// to that). Not checked, and a library call: it may set or clear flags.
struct SineCosine {
  long double sine, cosine;
};
SineCosine SinCos(long double x);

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
// very instruction the checked one runs, so both give the same bits.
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
  constexpr Extended(long double value) : value_(value) {}  // NOLINT: implicit on purpose
  constexpr long double value() const { return value_; }

  friend Extended operator+(Extended x, Extended y) { return x.value_ + y.value_; }
  friend Extended operator-(Extended x, Extended y) { return x.value_ - y.value_; }
  friend Extended operator*(Extended x, Extended y) { return x.value_ * y.value_; }
  friend Extended operator/(Extended x, Extended y) { return x.value_ / y.value_; }
  friend Extended operator-(Extended x) { return -x.value_; }

 private:
  long double value_ = 0.0L;
};

inline Extended Sqrt(Extended x) {
  long double r;
  asm("fsqrt" : "=t"(r) : "0"(x.value()));
  return r;
}

inline Extended ArcTan(Extended x) {
  long double r;
  // FPATAN computes atan(st(1) / st(0)) and pops: st(1) = x, st(0) = 1.
  asm("fpatan" : "=t"(r) : "0"(1.0L), "u"(x.value()) : "st(1)");
  return r;
}

inline Extended Abs(Extended x) { return std::fabs(x.value()); }

}  // namespace unchecked

}  // namespace veltara
