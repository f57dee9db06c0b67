// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The FPU itself as the reference for the software extended type, on x86-64:
// each operation runs as one asm statement that clears the flags, loads the
// operands' 80 bits (FLD of an extended value is exact and raises nothing,
// whatever the pattern), runs the one instruction, stores the result and
// reads the status word. The compiler can neither fold the operation nor
// move it away from the flag accesses. The FPU must be in the calculation's
// mode (SetArithmeticMode: 64-bit precision, round to nearest, all masked).

#if defined(__x86_64__)

#include <cstdint>
#include <cstring>

#include "core/soft_extended.h"

namespace veltara::testing {

struct X87Result {
  SoftExtended value;
  std::uint16_t flags = 0;  // the status word's exception bits, as soft::k…Flag
};

inline long double ToLongDouble(SoftExtended x) {
  long double value = 0;
  const std::uint64_t significand = x.significand();
  const std::uint16_t signAndExponent = x.signAndExponent();
  std::memcpy(&value, &significand, 8);
  std::memcpy(reinterpret_cast<char*>(&value) + 8, &signAndExponent, 2);
  return value;
}
inline SoftExtended FromLongDouble(const long double& value) {
  std::uint64_t significand;
  std::uint16_t signAndExponent;
  std::memcpy(&significand, &value, 8);
  std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + 8, 2);
  return SoftExtended::FromBits(significand, signAndExponent);
}

enum class X87Operation { kAdd, kSubtract, kMultiply, kDivide };

// x op y: st(0) = x, st(1) = y, and the non-popping form st(0) ← st(0) op st(1).
inline X87Result X87Binary(X87Operation operation, SoftExtended x, SoftExtended y) {
  const long double a = ToLongDouble(x), b = ToLongDouble(y);
  // Set for the compiler, which cannot see that the switch covers every operation.
  long double r = 0;
  std::uint16_t status = 0;
#define VELTARA_X87_BINARY(instruction)                                                        \
  asm volatile("fnclex\n\tfldt %[b]\n\tfldt %[a]\n\t" instruction                              \
               " %%st(1), %%st\n\tfstpt %[r]\n\tfstp %%st(0)\n\tfnstsw %[s]"                   \
               : [r] "=m"(r), [s] "=a"(status)                                                 \
               : [a] "m"(a), [b] "m"(b)                                                        \
               : "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)", "memory")
  switch (operation) {
    case X87Operation::kAdd: VELTARA_X87_BINARY("fadd"); break;
    case X87Operation::kSubtract: VELTARA_X87_BINARY("fsub"); break;
    case X87Operation::kMultiply: VELTARA_X87_BINARY("fmul"); break;
    case X87Operation::kDivide: VELTARA_X87_BINARY("fdiv"); break;
  }
#undef VELTARA_X87_BINARY
  return {FromLongDouble(r), static_cast<std::uint16_t>(status & 0x3F)};
}

#define VELTARA_X87_UNARY(instruction)                                                            \
  const long double a = ToLongDouble(x);                                                          \
  long double r;                                                                                  \
  std::uint16_t status;                                                                           \
  asm volatile("fnclex\n\tfldt %[a]\n\t" instruction "\n\tfstpt %[r]\n\tfnstsw %[s]"              \
               : [r] "=m"(r), [s] "=a"(status)                                                    \
               : [a] "m"(a)                                                                       \
               : "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)", "memory"); \
  return {FromLongDouble(r), static_cast<std::uint16_t>(status & 0x3F)}

inline X87Result X87Sqrt(SoftExtended x) { VELTARA_X87_UNARY("fsqrt"); }
inline X87Result X87RoundToInteger(SoftExtended x) { VELTARA_X87_UNARY("frndint"); }
#undef VELTARA_X87_UNARY

// FISTP to a 64-bit integer.
struct X87Integer {
  std::int64_t value;
  std::uint16_t flags;
};
inline X87Integer X87ToInt64(SoftExtended x) {
  const long double a = ToLongDouble(x);
  std::int64_t r;
  std::uint16_t status;
  asm volatile("fnclex\n\tfldt %[a]\n\tfistpll %[r]\n\tfnstsw %[s]"
               : [r] "=m"(r), [s] "=a"(status)
               : [a] "m"(a)
               : "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)", "memory");
  return {r, static_cast<std::uint16_t>(status & 0x3F)};
}

// FLD of a double, and FST to a double.
inline X87Result X87FromDouble(double d) {
  long double r;
  std::uint16_t status;
  asm volatile("fnclex\n\tfldl %[d]\n\tfstpt %[r]\n\tfnstsw %[s]"
               : [r] "=m"(r), [s] "=a"(status)
               : [d] "m"(d)
               : "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)", "memory");
  return {FromLongDouble(r), static_cast<std::uint16_t>(status & 0x3F)};
}
inline double X87ToDouble(SoftExtended x) {
  const long double a = ToLongDouble(x);
  double r;
  asm volatile("fldt %[a]\n\tfstpl %[r]\n\tfnclex"
               : [r] "=m"(r)
               : [a] "m"(a)
               : "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)", "memory");
  return r;
}

// The compiler's own comparisons (FUCOMIP): unordered for NaNs and
// unsupported patterns. The operands come through memory the compiler cannot
// see into, so nothing is decided at compile time.
inline bool X87Equal(SoftExtended x, SoftExtended y) {
  volatile long double a = ToLongDouble(x), b = ToLongDouble(y);
  const bool result = a == b;
  asm volatile("fnclex");
  return result;
}
inline bool X87Less(SoftExtended x, SoftExtended y) {
  volatile long double a = ToLongDouble(x), b = ToLongDouble(y);
  const bool result = a < b;
  asm volatile("fnclex");
  return result;
}

}  // namespace veltara::testing

#endif  // __x86_64__
