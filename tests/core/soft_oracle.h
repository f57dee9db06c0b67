// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An independent reference for the software extended type: MPFR with 64-bit
// precision and the x87 extended exponent range, denormals included. Each
// result is the exact value rounded once to nearest (ties to even) at 64 bits,
// and in the denormal range at the smallest denormal's bit, which is what
// mpfr_subnormalize does after the operation. Faults come from MPFR's flags:
// a NaN made from numbers is invalid, an exact infinity from finite numbers is
// a division by zero, and an overflow is an overflow.
//
// MPFR has one NaN and no unsupported patterns: operands that are NaNs or
// unsupported have no oracle here (the tests compare those with the FPU).
// Pseudo-denormals are numbers (the denormal's value at exponent 1).
//
// Typical use, for the trigonometric functions as for the operations:
//   OracleScope scope;                 // sets MPFR's exponent range, restores it after
//   Mpfr a(x);                         // exact
//   OracleResult r = Oracle(mpfr_sin, a);

#include <mpfr.h>

#include <cstdint>

#include "core/soft_extended.h"

namespace veltara::testing {

// What the oracle says: the extended result and the three faults as
// soft::k…Flag bits (invalid, zero-divide, overflow).
struct OracleResult {
  SoftExtended value;
  std::uint16_t faults = 0;
};

inline constexpr std::uint16_t kFaultFlags = soft::kInvalidFlag | soft::kZeroDivideFlag | soft::kOverflowFlag;

// MPFR's exponent e puts a number in [2^(e−1), 2^e). The largest extended value
// lies below 2^16384; the smallest denormal, 2^−16445, has e = −16444.
inline constexpr mpfr_exp_t kOracleEmin = -16444;
inline constexpr mpfr_exp_t kOracleEmax = 16384;
inline constexpr int kSmallestDenormalPower = -16445;

// Sets MPFR's exponent range for the extended format while it lives.
class OracleScope {
 public:
  OracleScope() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(kOracleEmin);
    mpfr_set_emax(kOracleEmax);
  }
  ~OracleScope() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  OracleScope(const OracleScope&) = delete;
  OracleScope& operator=(const OracleScope&) = delete;

 private:
  mpfr_exp_t emin_, emax_;
};

// An MPFR number of 64 bits holding an extended value exactly.
class Mpfr {
 public:
  Mpfr() { mpfr_init2(value_, 64); }
  explicit Mpfr(SoftExtended x) : Mpfr() { Set(x); }
  ~Mpfr() { mpfr_clear(value_); }
  Mpfr(const Mpfr&) = delete;
  Mpfr& operator=(const Mpfr&) = delete;
  mpfr_ptr get() { return value_; }
  mpfr_srcptr get() const { return value_; }

  // x must be a number (no NaN, no unsupported pattern).
  void Set(SoftExtended x) {
    const int sign = x.signBit() ? -1 : 1;
    if (IsInfinite(x)) {
      mpfr_set_inf(value_, sign);
    } else if (x.significand() == 0) {
      mpfr_set_zero(value_, sign);
    } else {
      // Denormals and pseudo-denormals read as exponent 1.
      const int exponent = x.biasedExponent() == 0 ? 1 : x.biasedExponent();
      mpfr_set_uj_2exp(value_, x.significand(), exponent - SoftExtended::kExponentBias - 63, MPFR_RNDN);
      if (sign < 0) mpfr_neg(value_, value_, MPFR_RNDN);
    }
  }

  // The value as an extended number, stored as the FPU stores a result: a
  // normal number with its integer bit, or a denormal at exponent 0.
  SoftExtended Get() const {
    const std::uint16_t sign = mpfr_signbit(value_) ? SoftExtended::kSignBit : 0;
    if (mpfr_nan_p(value_)) return SoftExtended::FromBits(0xC000000000000000ULL, 0xFFFF);
    if (mpfr_inf_p(value_)) return SoftExtended::FromBits(SoftExtended::kIntegerBit, sign | 0x7FFF);
    if (mpfr_zero_p(value_)) return SoftExtended::FromBits(0, sign);
    const long exponent = mpfr_get_exp(value_) - 1 + SoftExtended::kExponentBias;  // biased, if normal
    Mpfr scaled;
    std::uint16_t stored;
    if (exponent >= 1) {
      mpfr_mul_2si(scaled.value_, value_, 63 - (exponent - SoftExtended::kExponentBias), MPFR_RNDN);
      stored = static_cast<std::uint16_t>(exponent);
    } else {
      mpfr_mul_2si(scaled.value_, value_, -kSmallestDenormalPower, MPFR_RNDN);
      stored = 0;
    }
    mpfr_abs(scaled.value_, scaled.value_, MPFR_RNDN);
    return SoftExtended::FromBits(mpfr_get_uj(scaled.value_, MPFR_RNDN), sign | stored);
  }

 private:
  mpfr_t value_;
};

// Rounds MPFR's 64-bit result into the extended range (overflow) and onto the
// denormals' grid, and reads the faults. `ternary` is the operation's.
inline OracleResult FinishOracle(Mpfr& result, int ternary) {
  ternary = mpfr_check_range(result.get(), ternary, MPFR_RNDN);
  mpfr_subnormalize(result.get(), ternary, MPFR_RNDN);
  OracleResult out{result.Get(), 0};
  if (mpfr_nanflag_p()) out.faults |= soft::kInvalidFlag;
  if (mpfr_divby0_p()) out.faults |= soft::kZeroDivideFlag;
  if (mpfr_overflow_p()) out.faults |= soft::kOverflowFlag;
  return out;
}

using MpfrBinary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
using MpfrUnary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// The operation on numbers x and y (no NaN, no unsupported pattern), within
// an OracleScope.
inline OracleResult Oracle(MpfrBinary operation, SoftExtended x, SoftExtended y) {
  const Mpfr a(x), b(y);
  Mpfr r;
  mpfr_clear_flags();
  return FinishOracle(r, operation(r.get(), a.get(), b.get(), MPFR_RNDN));
}
inline OracleResult Oracle(MpfrUnary operation, SoftExtended x) {
  const Mpfr a(x);
  Mpfr r;
  mpfr_clear_flags();
  return FinishOracle(r, operation(r.get(), a.get(), MPFR_RNDN));
}

}  // namespace veltara::testing
