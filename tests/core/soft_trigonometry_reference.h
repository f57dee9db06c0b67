// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the software sine, cosine and arctangent are checked against: MPFR's
// correctly rounded functions at 64 bits, in the x87 extended exponent range
// (denormal results included), and the arguments to check them on. Shared by
// the unit test and the soak run.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/soft_extended.h"
#include "soft_hex.h"

namespace veltara::testing {

enum class Function { kSin, kCos, kArcTan };
const char* NameOf(Function function);

// The correctly rounded value of the function at x, for a finite x (sine and
// cosine: |x| < 2^63). Exact bits, in the canonical encoding.
SoftExtended Reference(Function function, SoftExtended x);

// The function under test.
SoftExtended Evaluate(Function function, SoftExtended x);

// The report's arguments: the sine and cosine are taken of
// φ = 2·(((α·2)·π)/360) with π the extended value nearest π, every
// operation rounded to extended, for α the extended value nearest a decimal
// the user typed; the arctangent of the ratios τxy/(B1 − σy).
SoftExtended ReportAngle(const std::string& alphaDecimal);

// Families of arguments, each drawn from the generator.
using Generator = std::mt19937_64;
// α: whole degrees 0…99, decimals in [−1e6, 1e6], and values close to
// multiples of 90°, as report angles φ.
SoftExtended RandomReportAngle(Generator& random);
// Ratios of every sign and of magnitudes 1e-30…1e30.
SoftExtended RandomTangent(Generator& random);
// Any bit pattern of a finite number below 2^63 (sine, cosine) or of any
// magnitude (arctangent), denormals and pseudo-denormals included, with
// the exponents spread over all binades.
SoftExtended RandomPattern(Generator& random, bool anyMagnitude);
// The extended values nearest k·π/2 (and their neighbours) for k up to 2^63:
// the arguments whose reduction cancels the most.
SoftExtended RandomNearMultipleOfHalfPi(Generator& random);
// Around the binade edges that decide the tiny-argument rule (2^-34…2^-30),
// denormals, and just below 2^63.
SoftExtended RandomEdge(Generator& random);

// A mix of all the families, for the soak run.
SoftExtended RandomArgument(Generator& random, Function function);

}  // namespace veltara::testing
