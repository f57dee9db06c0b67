// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exact decimal value of an extended number, and that value rounded to a
// number of significant digits: for comparing a typed answer with the exact
// result digit by digit. Integer arithmetic only, so both arithmetics and
// every platform give the same digits (no C library's printf involved).
//
//   0.1 (nearest extended)  → digits "1000000000000000000013552527156068805425093160010874271392822265625",
//                             exponent 0          (±0.digits × 10^exponent)
//   rounded to 3 digits     → "1", exponent 0     (trailing zeros dropped)
//   13.5110808653742…       → rounded to 2: "14", exponent 2
//   0.125 rounded to 2      → "12", exponent 0    (a tie goes to the even digit)

#include <cstdint>
#include <string>

#include "core/real.h"

namespace veltara {

struct DecimalDigits {
  bool negative = false;
  std::string digits;  // no leading or trailing zeros; empty for zero
  std::int64_t exponent = 0;

  bool operator==(const DecimalDigits&) const = default;
};

// Every digit of a finite value (NaN and infinity are not numbers here).
DecimalDigits ExactDecimal(const Real& value);

// The value rounded to `count` ≥ 1 significant digits, to nearest with ties to
// even, as printf's "%.*e" rounds.
DecimalDigits RoundedDecimal(const Real& value, int count);

}  // namespace veltara
