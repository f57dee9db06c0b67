// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/extended.h"

#include <cmath>

#include "core/exceptions.h"

namespace veltara {

namespace {
// Precision control 64 bits (bits 8-9 = 11), rounding to nearest (bits 10-11 = 00),
// all six exception masks set (bits 0-5), bit 6 reserved as 1.
constexpr std::uint16_t kControlWord = 0x037F;

// Beyond this magnitude FSIN and FCOS refuse the argument.
constexpr long double kTrigonometricLimit = 0x1p63L;
}  // namespace

void SetArithmeticMode() {
  std::uint16_t word = kControlWord;
  asm volatile("fldcw %0\n\tfnclex" : : "m"(word));
}

namespace detail {

void RaiseFault(std::uint16_t status) {
  asm volatile("fnclex");
  // An invalid operation is reported alone; test it first all the same.
  if (status & kInvalidFlag) throw EInvalidOp();
  if (status & kZeroDivideFlag) throw EZeroDivide();
  throw EOverflow();
}

}  // namespace detail

Extended Sqrt(Extended x) {
  long double a = x.value();
  detail::ClearFlagsBefore(a);
  long double r;
  asm("fsqrt" : "=t"(r) : "0"(a));
  return detail::Checked(r);
}

Extended Sin(Extended x) {
  const long double a = x.value();
  if (std::fabs(a) >= kTrigonometricLimit) return 0.0L;
  return sinl(a);
}

Extended Cos(Extended x) {
  const long double a = x.value();
  if (std::fabs(a) >= kTrigonometricLimit) return 0.0L;
  return cosl(a);
}

SineCosine SinCos(long double x) {
  if (std::fabs(x) >= kTrigonometricLimit) return {0.0L, 0.0L};
  SineCosine result;
  sincosl(x, &result.sine, &result.cosine);
  return result;
}

Extended ArcTan(Extended x) {
  const long double a = x.value();
  long double r;
  // FPATAN computes atan(st(1) / st(0)) and pops: st(1) = x, st(0) = 1.
  asm("fpatan" : "=t"(r) : "0"(1.0L), "u"(a) : "st(1)");
  return r;
}

Extended Abs(Extended x) { return std::fabs(x.value()); }

}  // namespace veltara
