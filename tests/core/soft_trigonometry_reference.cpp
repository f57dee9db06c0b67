// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/soft_trigonometry_reference.h"

#include <stdint.h>  // before mpfr.h: it declares the intmax_t functions only then

#include <mpfr.h>

#include <cstdio>

namespace veltara::testing {
namespace {

// Computes expected values with MPFR and draws the random arguments they are compared on. A
// reference value starts as extended bits, passes through Set into a 64-bit MPFR number, is
// evaluated and rounded there, and returns to bits through Get. The argument makers either
// assemble bits with FromParts or compute in MPFR and encode with Get, and RandomArgument mixes
// them. MPFR's exponent range is shared library state, so code that depends on it calls
// UseExtendedRange before its first MPFR step.
constexpr int kBias = SoftExtended::kExponentBias;
// MPFR writes a number as 0.1… · 2^e; the extended range in that form: the
// largest finite value is below 2^16384, the smallest denormal is 2^-16445.
constexpr mpfr_exp_t kMinExponent = -16444;
constexpr mpfr_exp_t kMaxExponent = 16384;
constexpr std::uint64_t kIntegerBit = SoftExtended::kIntegerBit;

// One MPFR number of 64 bits for the lifetime of a scope.
class Number {
 public:
  // 64 bits match the extended significand, so one MPFR operation rounds as one extended operation
  // does; callers pass 256 or 512 where an intermediate must keep more.
  explicit Number(mpfr_prec_t precision = 64) { mpfr_init2(value_, precision); }
  ~Number() { mpfr_clear(value_); }
  // mpfr_t holds a pointer to its digits, so a copy would free the same memory twice.
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

void UseExtendedRange() {
  mpfr_set_emin(kMinExponent);
  mpfr_set_emax(kMaxExponent);
}

// x exactly; a pseudo-denormal reads as its value.
void Set(mpfr_ptr out, SoftExtended x) {
  const int biased = x.biasedExponent();
  // The significand is read as an integer, so 63 fraction bits come off the exponent: 1.0 is 2^63
  // · 2^-63. Biased exponent 0 shares the scale of 1, which makes the smallest denormal 1 ·
  // 2^-16445.
  const long exponent = biased == 0 ? 1 - kBias - 63 : biased - kBias - 63;
  mpfr_set_uj_2exp(out, x.significand(), exponent, MPFR_RNDN);
  if (x.signBit()) mpfr_neg(out, out, MPFR_RNDN);
}

// An MPFR number already on the extended grid, encoded.
SoftExtended Get(mpfr_ptr y) {
  const std::uint16_t sign = mpfr_signbit(y) ? SoftExtended::kSignBit : 0;
  if (mpfr_zero_p(y)) return SoftExtended::FromBits(0, sign);
  const mpfr_exp_t e = mpfr_get_exp(y);
  Number scaled;
  // |y| lies in [2^(e-1), 2^e), so the scaled value is an integer in [2^63, 2^64): 1.0 has e = 1
  // and becomes 2^63, with biased exponent 16383.
  mpfr_mul_2si(scaled.get(), y, 64 - e, MPFR_RNDN);
  mpfr_abs(scaled.get(), scaled.get(), MPFR_RNDN);
  const std::uint64_t significand = mpfr_get_uj(scaled.get(), MPFR_RNDN);
  const long biased = e - 1 + kBias;
  if (biased >= 1) return SoftExtended::FromBits(significand, static_cast<std::uint16_t>(biased | sign));
  // A denormal's significand moves right instead: 2^-16445 has e = -16444 and biased -62, so 2^63
  // >> 63 leaves 1. The bits shifted out are zero only if y is already on the denormal grid.
  return SoftExtended::FromBits(significand >> (1 - biased), sign);
}

SoftExtended FromParts(std::uint64_t significand, int biasedExponent, bool negative) {
  return SoftExtended::FromBits(significand,
                                static_cast<std::uint16_t>(biasedExponent | (negative ? SoftExtended::kSignBit : 0)));
}

// Both ends are included. The result is unsigned, so callers convert it to int before subtracting
// an offset, or a small draw would wrap.
std::uint64_t Uniform(Generator& random, std::uint64_t low, std::uint64_t high) {
  return std::uniform_int_distribution<std::uint64_t>(low, high)(random);
}
bool Coin(Generator& random) { return random() & 1; }

}  // namespace

const char* NameOf(Function function) {
  switch (function) {
    case Function::kSin: return "sin";
    case Function::kCos: return "cos";
    case Function::kArcTan: return "atan";
  }
  return "?";
}

SoftExtended Reference(Function function, SoftExtended x) {
  UseExtendedRange();
  Number in, out;
  Set(in.get(), x);
  int ternary = 0;
  switch (function) {
    case Function::kSin: ternary = mpfr_sin(out.get(), in.get(), MPFR_RNDN); break;
    case Function::kCos: ternary = mpfr_cos(out.get(), in.get(), MPFR_RNDN); break;
    case Function::kArcTan: ternary = mpfr_atan(out.get(), in.get(), MPFR_RNDN); break;
  }
  ternary = mpfr_check_range(out.get(), ternary, MPFR_RNDN);
  // Cuts a result of exponent e to e + 16445 bits: one bit at e = -16444, 63 at -16382, the full
  // 64 from -16381 on. ternary tells which side the first rounding fell on, so a 64-bit value that
  // only looks like a tie is not rounded the wrong way.
  mpfr_subnormalize(out.get(), ternary, MPFR_RNDN);
  return Get(out.get());
}

SoftExtended Evaluate(Function function, SoftExtended x) {
  switch (function) {
    case Function::kSin: return Sin(x);
    case Function::kCos: return Cos(x);
    case Function::kArcTan: return ArcTan(x);
  }
  return {};
}

// The doublings are exact, but the product with π and the division by 360 each round, so
// shortening this to α·π/90 could change the last bits. For 90 it computes 180·π/360·2, a value
// near π.
SoftExtended ReportAngle(const std::string& alphaDecimal) {
  UseExtendedRange();
  Number alpha, pi, radians;
  mpfr_set_str(alpha.get(), alphaDecimal.c_str(), 10, MPFR_RNDN);
  mpfr_set_uj_2exp(pi.get(), 0xC90FDAA22168C235ULL, -62, MPFR_RNDN);
  mpfr_mul_2si(radians.get(), alpha.get(), 1, MPFR_RNDN);
  mpfr_mul(radians.get(), radians.get(), pi.get(), MPFR_RNDN);
  mpfr_div_ui(radians.get(), radians.get(), 360, MPFR_RNDN);
  mpfr_mul_2si(radians.get(), radians.get(), 1, MPFR_RNDN);
  return Get(radians.get());
}

SoftExtended RandomReportAngle(Generator& random) {
  char text[64];
  switch (Uniform(random, 0, 2)) {
    case 0:  // a faculty number's α, or a whole angle typed in
      std::snprintf(text, sizeof text, "%d", static_cast<int>(Uniform(random, 0, 198)) - 99);
      break;
    case 1: {  // any decimal the user may type
      const double alpha = std::uniform_real_distribution<double>(-1e6, 1e6)(random);
      std::snprintf(text, sizeof text, "%.*f", static_cast<int>(Uniform(random, 0, 9)), alpha);
      break;
    }
    default: {  // a right angle's multiple, exactly or a hair off it
      const long long multiple = static_cast<long long>(Uniform(random, 0, 22222)) - 11111;
      const int digits = static_cast<int>(Uniform(random, 0, 15));
      if (digits == 0) {
        std::snprintf(text, sizeof text, "%lld", 90 * multiple);
      } else {
        // 90·j ± 10^-digits, written out in full.
        Number sum(256), offset(256);
        // 999990 ± 1e-15 spans some 70 bits, so 64-bit arithmetic could lose the offset; at 256
        // bits it survives into the text, and ReportAngle then rounds to extended.
        mpfr_set_si(sum.get(), 90 * multiple, MPFR_RNDN);
        mpfr_set_str(offset.get(), (std::string(Coin(random) ? "" : "-") + "1e-" + std::to_string(digits)).c_str(), 10,
                     MPFR_RNDN);
        mpfr_add(sum.get(), sum.get(), offset.get(), MPFR_RNDN);
        mpfr_snprintf(text, sizeof text, "%.30Rf", sum.get());
      }
      break;
    }
  }
  return ReportAngle(text);
}

SoftExtended RandomTangent(Generator& random) {
  if (Coin(random)) {
    // A stress over a difference of stresses, each a short decimal.
    UseExtendedRange();
    Number tau, difference;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::uniform_real_distribution<double>(-500, 500)(random));
    mpfr_set_str(tau.get(), text, 10, MPFR_RNDN);
    std::snprintf(text, sizeof text, "%.3f", std::uniform_real_distribution<double>(-500, 500)(random));
    mpfr_set_str(difference.get(), text, 10, MPFR_RNDN);
    // A small draw can print as 0.000 or -0.000, and dividing by it would give an infinity or NaN,
    // which Get cannot encode.
    if (mpfr_zero_p(difference.get())) mpfr_set_ui(difference.get(), 1, MPFR_RNDN);
    mpfr_div(tau.get(), tau.get(), difference.get(), MPFR_RNDN);
    return Get(tau.get());
  }
  // 1e-30…1e30: binary exponents −100…99.
  const int exponent = static_cast<int>(Uniform(random, 0, 199)) - 100;
  return FromParts(random() | kIntegerBit, kBias + exponent, Coin(random));
}

SoftExtended RandomPattern(Generator& random, bool anyMagnitude) {
  const bool negative = Coin(random);
  std::uint64_t significand = random();
  const int top = anyMagnitude ? 0x7FFE : kBias + 62;
  int biased;
  switch (Uniform(random, 0, 7)) {
    case 0:  // denormals and pseudo-denormals
      // A shift of 0 can leave the integer bit set, a pseudo-denormal; a shift of 63 leaves 0 or
      // 1, so zero can come out too.
      return FromParts(significand >> Uniform(random, 0, 63), 0, negative);
    case 1:
    case 2:
    case 3:  // any binade
      biased = static_cast<int>(Uniform(random, 1, top));
      break;
    default:  // the binades where the functions do more than return x
      biased = static_cast<int>(Uniform(random, kBias - 40, kBias + 62));
  }
  return FromParts(significand | kIntegerBit, biased, negative);
}

SoftExtended RandomNearMultipleOfHalfPi(Generator& random) {
  UseExtendedRange();
  Number product(512), x;
  for (;;) {
    const int bits = static_cast<int>(Uniform(random, 1, 63));
    // k gets exactly this many bits: with bits = 3 the shift gives 0…7 and the OR makes it 4…7.
    // Drawing the length first spreads k over all sizes, and a length of at least 1 keeps the
    // shift below 64.
    const std::uint64_t k = (random() >> (64 - bits)) | 1ULL << (bits - 1);
    Number multiple(64);
    mpfr_set_uj(multiple.get(), k, MPFR_RNDN);
    mpfr_const_pi(product.get(), MPFR_RNDN);
    mpfr_mul(product.get(), product.get(), multiple.get(), MPFR_RNDN);
    mpfr_div_2ui(product.get(), product.get(), 1, MPFR_RNDN);
    mpfr_set(x.get(), product.get(), MPFR_RNDN);
    for (int step = static_cast<int>(Uniform(random, 0, 4)) - 2; step != 0; step += step < 0 ? 1 : -1)
      step < 0 ? mpfr_nextbelow(x.get()) : mpfr_nextabove(x.get());
    // A 63-bit k times π/2 can reach 2^63, outside the sine's range, so such a draw starts over
    // with a new length.
    if (mpfr_cmp_ui_2exp(x.get(), 1, 63) < 0) break;
  }
  const SoftExtended nearest = Get(x.get());
  return Coin(random) ? -nearest : nearest;
}

SoftExtended RandomEdge(Generator& random) {
  const bool negative = Coin(random);
  const std::uint64_t small = Uniform(random, 0, 1000);
  const std::uint64_t significand = Coin(random) ? kIntegerBit + small : ~small;  // either end of a binade
  switch (Uniform(random, 0, 5)) {
    case 0:  // where "round to x" stops
      return FromParts(Coin(random) ? significand : random() | kIntegerBit,
                       kBias + static_cast<int>(Uniform(random, 0, 5)) - 35, negative);
    case 1:  // denormals, pseudo-denormals, the smallest normals
      if (Coin(random)) return FromParts(small, 0, negative);
      // The integer bit is set in either significand, so exponent 0 gives a pseudo-denormal and
      // exponent 1 the normal number of the same value.
      return FromParts(significand, static_cast<int>(Uniform(random, 0, 1)), negative);
    case 2:  // just below 2^63
      return FromParts(~small, kBias + 62, negative);
    case 3:  // around 1/2 and 1, where the reduction starts
      return FromParts(significand, kBias + static_cast<int>(Uniform(random, 0, 1)) - 1, negative);
    case 4: {  // the arctangent table's edges (2j+1)/128 and their reciprocals
      UseExtendedRange();
      Number edge, x;
      mpfr_set_ui_2exp(edge.get(), 2 * Uniform(random, 0, 63) + 1, -7, MPFR_RNDN);
      if (Coin(random)) mpfr_ui_div(edge.get(), 1, edge.get(), MPFR_RNDN);
      mpfr_set(x.get(), edge.get(), MPFR_RNDN);
      for (std::uint64_t i = 0; i < small % 4; ++i) Coin(random) ? mpfr_nextabove(x.get()) : mpfr_nextbelow(x.get());
      const SoftExtended e = Get(x.get());
      return negative ? -e : e;
    }
    default:  // the largest finite values (arctangent)
      return FromParts(~small, 0x7FFE - static_cast<int>(Uniform(random, 0, 70)), negative);
  }
}

SoftExtended RandomArgument(Generator& random, Function function) {
  const std::uint64_t pick = Uniform(random, 0, 9);
  if (function == Function::kArcTan) {
    if (pick < 3) return RandomTangent(random);
    if (pick < 7) return RandomPattern(random, true);
    return RandomEdge(random);
  }
  SoftExtended x;
  // pick stays fixed across retries, so a rejected draw does not shift the mix of families. Of the
  // four, only RandomEdge can exceed the bound, through its largest finite values.
  do {
    if (pick < 3) {
      x = RandomReportAngle(random);
    } else if (pick < 6) {
      x = RandomPattern(random, false);
    } else if (pick < 8) {
      x = RandomNearMultipleOfHalfPi(random);
    } else {
      x = RandomEdge(random);
    }
  } while (x.biasedExponent() >= kBias + 63);  // +0 by rule there, checked apart
  return x;
}

}  // namespace veltara::testing
