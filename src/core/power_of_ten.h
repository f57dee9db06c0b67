// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scaling by a power of ten, shared by TextToNumber and NumberToText. Both
// must scale the same way, or a number would not read back as it was written.
//
// x · 10^n is formed by at most three roundings, in this order:
//   1. by 10^(|n| mod 32)
//   2. by 10^(32 · ((|n| div 32) mod 16))     left out when that is 10^0
//   3. by 10^(512 · (|n| div 512))            left out when that is 10^0
// multiplying for n > 0, dividing for n < 0. Each factor is the extended value
// nearest the power (exact up to 10^27). A division with |n| ≥ 5120 first
// divides by 10^4608 until |n| < 5120; no caller multiplies by that much.
//
// Runs with the arithmetic's flags as they come: callers that care about
// overflow read the flags afterwards.

#include <cstdint>

#include "core/real.h"

namespace veltara {

Real ScaleByPowerOfTen(Real x, std::int64_t n);

}  // namespace veltara
