// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "core/real.h"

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

// glibc's sincosl runs the reduction and the kernels of sinl and cosl, so
// both come out as those two would give them (a test holds it to that).
SineCosine SineAndCosine(Real x) {
  if (std::fabs(x) >= kTrigonometricLimit) return {0.0L, 0.0L};
  SineCosine result;
  sincosl(x, &result.sine, &result.cosine);
  return result;
}

}  // namespace veltara
