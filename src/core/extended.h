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
// computed before this check.
inline void ClearFlagsBefore(long double& a) {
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

inline std::uint16_t StatusAfter(const long double& result) {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=a"(status) : "m"(result));
  return status;
}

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

// Arctangent, as FPATAN computes it for x over 1: strictly between −π/2 and π/2.
Extended ArcTan(Extended x);

// |x|: clears the sign; exact.
Extended Abs(Extended x);

}  // namespace veltara
