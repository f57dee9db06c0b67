// SPDX-License-Identifier: GPL-3.0-or-later
// Sine, cosine and arctangent of SoftExtended, correctly rounded, in integers
// only: the same bits on every processor, whatever its long double is.
//
// Each function reduces its argument to a small one, evaluates a series in
// fixed point, and rounds with Ziv's test: the approximation carries a bound
// on its error, and it is rounded only when the whole interval it stands for
// lies on one side of a rounding boundary (the midpoint between two extended
// values). The first try works with 128 bits; the rare value too close to a
// midpoint for that is computed again with 256 bits. Sine and cosine of a
// non-zero extended value, and its arctangent, are transcendental, so they
// never fall on a midpoint; the chance that 256 bits still cannot tell is
// about 2^-180 per argument.
//
// Numbers in the computation are fixed-point fractions of N 64-bit limbs
// (soft_fixed_point.h), sometimes with a binary exponent beside them. Every
// product is truncated, so each operation adds less than one unit of the last
// limb; the error bounds below count those units.

#include <cstdint>

#include "core/soft_extended.h"
#include "core/soft_extended_rounding.h"
#include "core/soft_fixed_point.h"

namespace veltara {
namespace {

using namespace soft::detail;

#include "core/soft_trigonometry_tables.inc"

// The longest series each precision needs: the first term left out is below
// a quarter unit for |argument| ≤ π/4 (sine, cosine) or ≤ 1/128 (arctangent).
// scripts/gen_trig_tables.py's coefficients run to 32 terms.
template <int N>
struct Terms;
template <>
struct Terms<2> {
  static constexpr int kSine = 15, kCosine = 16, kArcTan = 8, kNewtonSteps = 2;
};
template <>
struct Terms<4> {
  static constexpr int kSine = 26, kCosine = 27, kArcTan = 18, kNewtonSteps = 3;
};

// c0 − z(c1 − z(c2 − …)) by Horner's rule. Every bracket is positive and
// below c_k (c_k > z·c_(k+1) by a wide margin for these series and z < 0.62),
// so nothing wraps; each step adds at most two units and shrinks the error
// carried in by z < 0.62.
template <int N>
Fixed<N> Series(const u64 (*coefficients)[4], int terms, const Fixed<N>& z) {
  Fixed<N> t = FromTable<N>(coefficients[terms - 1]);
  for (int k = terms - 2; k >= 0; --k) {
    Fixed<N> c = FromTable<N>(coefficients[k]);
    Subtract(c, Multiply(z, t));
    t = c;
  }
  return t;
}

// The error bounds, in units of the approximation's last bit. The sums of
// each path come to about 30 units; twice that leaves room for a slip in the
// count and costs nothing measurable in how often the test gives up.
constexpr u64 kErrorUnits = 64;

// x·(1 − z·S(z)) for x = m / 2^64N · 2^exponent (m normalised, x < 1) and
// z = x², with S the series of the coefficients: sin x and atan x by their odd
// series. The result is at least 0.89·m, so it keeps its leading bit or
// loses one.
template <int N>
Fixed<N> OddSeries(const Fixed<N>& m, int exponent, const u64 (*coefficients)[4], int terms) {
  const Fixed<N> z = ShiftRight(Multiply(m, m), -2 * exponent);
  const Fixed<N> zs = Multiply(z, Series(coefficients, terms, z));
  Fixed<N> v = m;
  Subtract(v, Multiply(m, zs));
  return v;
}

// What a special argument gives, before any computation.
enum class Kind { kNumber, kZero, kTiny, kHuge, kInfinity, kNaN };

struct Operand {
  Kind kind;
  bool negative;
  u64 significand;  // normalised, for kNumber
  int exponent;     // unbiased: |x| = significand · 2^(exponent − 63)
  SoftExtended special;  // kNaN: the result; kTiny: x canonically encoded
};

// Below 2^-32, x³/3 (and x³/6) is under a quarter of x's unit in the last
// place even at a power of two, where the spacing below halves: sin x and
// atan x round to x and cos x to 1.
constexpr int kTinyExponent = -32;
// From 2^63 on, the sine and cosine are +0, as FSIN's refusal gives them.
constexpr int kHugeExponent = 63;

// The patterns that are not numbers answer as every other operation answers
// them (soft_extended_rounding.h): an unsupported one is invalid, a NaN is
// quieted.
Operand Classify(SoftExtended x) {
  const bool negative = x.signBit();
  if (IsUnsupported(x)) return {Kind::kNaN, negative, 0, 0, Invalid()};
  if (IsInfinity(x)) return {Kind::kInfinity, negative, 0, 0, {}};
  if (IsNaNProper(x)) return {Kind::kNaN, negative, 0, 0, QuietNaN(x)};
  const u64 m = x.significand();
  const int biased = x.biasedExponent();
  if (biased == 0) {
    if (m == 0) return {Kind::kZero, negative, 0, 0, x};
    // A pseudo-denormal means what the normal number of exponent 1 means.
    const std::uint16_t sign = negative ? kSignBit : 0;
    return {Kind::kTiny, negative, 0, 0, SoftExtended::FromBits(m, (m & kIntegerBit) ? sign | 1 : sign)};
  }
  const int exponent = biased - kBias;
  if (exponent < kTinyExponent) return {Kind::kTiny, negative, 0, 0, x};
  if (exponent >= kHugeExponent) return {Kind::kHuge, negative, m, exponent, {}};
  return {Kind::kNumber, negative, m, exponent, {}};
}

SoftExtended Inexact(SoftExtended result) {
  Raise(kInexactFlag);
  return result;
}

// ---- Sine and cosine ----------------------------------------------------

// |x| = (quadrant + f) · π/2 with |f| ≤ 1/2, and r = f · π/2 = ±mantissa /
// 2^256 · 2^exponent, the mantissa normalised and at most 6 units off.
struct Reduced {
  Fixed<4> mantissa;
  int exponent;
  unsigned quadrant;
  bool negative;
};

// The fraction of |x|·2/π keeps this many bits: the table's 640 bits of 2/π
// leave those of the product below bit 193 − 62 unknown, and these are far
// above. The worst cancellation for 64-bit significands below 2^63 leaves a
// fraction above 2^-69 (the continued fractions of 2^e·2/π for e ≤ 62 say
// so), and then more than 370 good bits remain; the 256-bit path would still
// have enough after a cancellation of 172 bits.
constexpr int kFractionLimbs = 7;

Reduced Reduce(u64 significand, int exponent) {
  Reduced r{};
  if (exponent < -1) {  // below 1/2 < π/4: the argument is already reduced
    r.mantissa.w[3] = significand;
    r.exponent = exponent + 1;
    return r;
  }
  // The product of the significand and the bits of 2/π; its bit j weighs
  // 2^(j + exponent − 703), as |x| = significand · 2^(exponent − 63) and the
  // table is 2/π · 2^640. Table bits beyond the 640th add less than
  // 2^(exponent − 639) ≤ 2^-577. The integer bits above the quadrant's two
  // are multiples of 4: they drop out.
  constexpr int kTableLimbs = sizeof kTwoOverPi / sizeof kTwoOverPi[0];
  u64 product[kTableLimbs + 1];
  u64 carry = 0;
  for (int j = 0; j < kTableLimbs; ++j) {
    const u128 t = static_cast<u128>(significand) * kTwoOverPi[kTableLimbs - 1 - j] + carry;
    product[j] = static_cast<u64>(t);
    carry = static_cast<u64>(t >> 64);
  }
  product[kTableLimbs] = carry;
  const int point = 64 * kTableLimbs + 63 - exponent;
  r.quadrant = BitsAt(product, kTableLimbs + 1, point) & 3;
  Fixed<kFractionLimbs> fraction;
  for (int i = 0; i < kFractionLimbs; ++i)
    fraction.w[i] = BitsAt(product, kTableLimbs + 1, point - 64 * kFractionLimbs + 64 * i);
  // To the nearest quadrant: a fraction of 1/2 or more counts from the next
  // one down.
  if (fraction.w[kFractionLimbs - 1] & kTopBit) {
    ++r.quadrant;
    fraction = Negated(fraction);
    r.negative = true;
  }
  r.quadrant &= 3;
  const int zeros = LeadingZeros(fraction);  // never all: π is irrational
  Fixed<4> normalised;
  for (int i = 0; i < 4; ++i) normalised.w[i] = BitsAt(fraction.w, kFractionLimbs, 64 * (kFractionLimbs - 4 + i) - zeros);
  r.mantissa = Multiply(normalised, FromTable<4>(kPiOver4));
  r.exponent = 1 - zeros;
  if ((r.mantissa.w[3] & kTopBit) == 0) {
    r.mantissa = ShiftLeft(r.mantissa, 1);
    --r.exponent;
  }
  return r;
}

template <int N>
Fixed<N> Truncated(const Fixed<4>& a) {
  Fixed<N> r;
  for (int i = 0; i < N; ++i) r.w[i] = a.w[4 - N + i];
  return r;
}

// |sin r| or cos r of a reduced argument (|r| ≤ π/4).
template <int N>
Approximation<N> SineOrCosine(const Reduced& r, bool cosine) {
  const Fixed<N> m = Truncated<N>(r.mantissa);
  if (!cosine) return {OddSeries(m, r.exponent, kSineCoefficients, Terms<N>::kSine), r.exponent, kErrorUnits};
  // 1 − z·C(z) ≥ 0.7 would need the integer bit: work with its half.
  const Fixed<N> z = ShiftRight(Multiply(m, m), -2 * r.exponent);
  const Fixed<N> zc = Multiply(z, Series(kCosineCoefficients, Terms<N>::kCosine, z));
  Fixed<N> v;
  v.w[N - 1] = kTopBit;
  Subtract(v, ShiftRight(zc, 1));
  return {v, 1, kErrorUnits};
}

SoftExtended RoundSineOrCosine(const Reduced& r, bool cosine, bool negative) {
  return Inexact(RoundInTwoTries([&] { return SineOrCosine<2>(r, cosine); },
                                 [&] { return SineOrCosine<4>(r, cosine); }, negative));
}

// x = (q + f)·π/2: sin x is sin r, cos r, −sin r, −cos r for q = 0, 1, 2, 3,
// and cos x is cos r, −sin r, −cos r, sin r.
SoftExtended SineOfReduced(const Reduced& r, bool negativeArgument) {
  const bool cosine = (r.quadrant & 1) != 0;
  const bool negative = (negativeArgument != ((r.quadrant & 2) != 0)) != (!cosine && r.negative);
  return RoundSineOrCosine(r, cosine, negative);
}

SoftExtended CosineOfReduced(const Reduced& r) {
  const bool sine = (r.quadrant & 1) != 0;
  const bool negative = (r.quadrant == 1 || r.quadrant == 2) != (sine && r.negative);
  return RoundSineOrCosine(r, !sine, negative);
}

constexpr SoftExtended kOne = SoftExtended::FromParts(1, 0);

// ---- Arctangent ---------------------------------------------------------

// Y ≈ 1/(2d) for 1/2 < d < 1, by Newton's iteration Y ← Y + 2Y·(1/2 − dY)
// from a 64-bit quotient; the relative error squares with each step, down to
// a few units.
template <int N>
Fixed<N> HalfReciprocal(const Fixed<N>& d) {
  Fixed<N> y;
  y.w[N - 1] = static_cast<u64>(((static_cast<u128>(1) << 127) - 1) / d.w[N - 1]);
  for (int step = 0; step < Terms<N>::kNewtonSteps; ++step) {
    Fixed<N> half;
    half.w[N - 1] = kTopBit;
    const Fixed<N> p = Multiply(d, y);
    if (Subtract(half, p)) {  // dY above 1/2: Y is too large
      Subtract(y, ShiftLeft(Multiply(y, Negated(half)), 1));
    } else {
      Add(y, ShiftLeft(Multiply(y, half), 1));
    }
  }
  return y;
}

// atan of a fraction t < 1/128 in fixed point (absolute error, not relative).
template <int N>
Fixed<N> SmallArcTan(const Fixed<N>& t) {
  if (IsZero(t)) return t;
  const int zeros = LeadingZeros(t);
  return ShiftRight(OddSeries(ShiftLeft(t, zeros), -zeros, kArcTanCoefficients, Terms<N>::kArcTan), zeros);
}

// atan u for a fraction 1/256 < u < 1, as atan(k/64) + atan t with k/64 the
// nearest table point and t = (u − k/64)/(1 + u·k/64), |t| ≤ 1/128.
template <int N>
Fixed<N> ArcTanFromTable(const Fixed<N>& u, unsigned k) {
  Fixed<N> result = FromTable<N>(kArcTanOfSixtyFourths[k]);
  // h = |u − k/64|; 64/64 is beyond the fraction's range, but there 1 − u is −u.
  Fixed<N> h = u, point;
  bool below = true;
  if (k == 64) {
    h = Negated(u);
  } else {
    point.w[N - 1] = static_cast<u64>(k) << 58;
    below = Subtract(h, point);
    if (below) h = Negated(h);
  }
  if (IsZero(h)) return result;
  // d = (1 + u·k/64)/2 = 1/2 + u·k/128, and t = h/(2d).
  Fixed<N> d = u;
  u64 carry = 0;
  for (int i = 0; i < N; ++i) {
    const u128 t = static_cast<u128>(d.w[i]) * k + carry;
    d.w[i] = static_cast<u64>(t);
    carry = static_cast<u64>(t >> 64);
  }
  d = ShiftRight(d, 7);
  d.w[N - 1] |= carry << 57 | kTopBit;
  const Fixed<N> atanT = SmallArcTan(Multiply(h, HalfReciprocal(d)));
  if (below) {
    Subtract(result, atanT);
  } else {
    Add(result, atanT);
  }
  return result;
}

// |atan x| for 2^-32 ≤ |x| < 2^16384.
template <int N>
Approximation<N> ArcTanOfMagnitude(u64 significand, int exponent) {
  Fixed<N> m;
  m.w[N - 1] = significand;
  if (exponent < 0) {
    // Below 1/128 the series alone, relative to x; from there the table.
    if (exponent < -7) return {OddSeries(m, exponent + 1, kArcTanCoefficients, Terms<N>::kArcTan), exponent + 1, kErrorUnits};
    const Fixed<N> u = ShiftRight(m, -exponent - 1);
    const unsigned k = static_cast<unsigned>(((u.w[N - 1] >> 57) + 1) >> 1);
    return {ArcTanFromTable(u, k), 0, kErrorUnits};
  }
  if (exponent == 0 && significand == SoftExtended::kIntegerBit)
    return {FromTable<N>(kArcTanOfSixtyFourths[64]), 0, kErrorUnits};  // atan 1 = π/4
  // Above 1: π/2 − atan(1/x), with 1/x = 2^(63 − exponent)/significand, two
  // units low at most (the quotient's truncation and the shift's).
  Fixed<N> u;  // zero when 1/x is below one unit
  if (significand == SoftExtended::kIntegerBit) {
    if (exponent <= 64 * N) u.w[(64 * N - exponent) / 64] = 1ULL << ((64 * N - exponent) % 64);
  } else if (exponent < 64 * N) {
    // 2^(64N + 63) / significand, limb by limb: below 2^64N as significand > 2^63.
    Fixed<N> quotient;
    u64 remainder = kTopBit;
    for (int i = N - 1; i >= 0; --i) {
      const u128 dividend = static_cast<u128>(remainder) << 64;
      quotient.w[i] = static_cast<u64>(dividend / significand);
      remainder = static_cast<u64>(dividend % significand);
    }
    u = ShiftRight(quotient, exponent);
  }
  const unsigned k = static_cast<unsigned>(((u.w[N - 1] >> 57) + 1) >> 1);
  const Fixed<N> a = k == 0 ? SmallArcTan(u) : ArcTanFromTable(u, k);
  // Halves, as π/2 needs an integer bit: π/4 − a/2, then doubled.
  Fixed<N> v = FromTable<N>(kPiOver4);
  Subtract(v, ShiftRight(a, 1));
  return {v, 1, kErrorUnits};
}

// atan(±∞) = ±π/2, rounded up: π/2's bits after the 64th begin C4C6…
constexpr u64 kHalfPiSignificand = 0xC90FDAA22168C235ULL;

}  // namespace

SoftExtended Sin(SoftExtended x) {
  const Operand a = Classify(x);
  switch (a.kind) {
    case Kind::kZero: return x;
    case Kind::kNaN: return a.special;
    case Kind::kTiny: return Inexact(a.special);
    case Kind::kHuge:
    case Kind::kInfinity: return SoftExtended();
    case Kind::kNumber: break;
  }
  return SineOfReduced(Reduce(a.significand, a.exponent), a.negative);
}

SoftExtended Cos(SoftExtended x) {
  const Operand a = Classify(x);
  switch (a.kind) {
    case Kind::kZero: return kOne;
    case Kind::kNaN: return a.special;
    case Kind::kTiny: return Inexact(kOne);
    case Kind::kHuge:
    case Kind::kInfinity: return SoftExtended();
    case Kind::kNumber: break;
  }
  return CosineOfReduced(Reduce(a.significand, a.exponent));
}

SoftSineCosine SinCos(SoftExtended x) {
  const Operand a = Classify(x);
  switch (a.kind) {
    case Kind::kZero: return {x, kOne};
    case Kind::kNaN: return {a.special, a.special};
    case Kind::kTiny: return {Inexact(a.special), kOne};
    case Kind::kHuge:
    case Kind::kInfinity: return {};
    case Kind::kNumber: break;
  }
  const Reduced r = Reduce(a.significand, a.exponent);
  return {SineOfReduced(r, a.negative), CosineOfReduced(r)};
}

SoftExtended ArcTan(SoftExtended x) {
  const Operand a = Classify(x);
  switch (a.kind) {
    case Kind::kZero: return x;
    case Kind::kNaN: return a.special;
    case Kind::kTiny: return Inexact(a.special);
    case Kind::kInfinity:
      return Inexact(SoftExtended::FromBits(
          kHalfPiSignificand, SoftExtended::kExponentBias | (a.negative ? SoftExtended::kSignBit : 0)));
    case Kind::kHuge:
    case Kind::kNumber: break;
  }
  return Inexact(RoundInTwoTries([&] { return ArcTanOfMagnitude<2>(a.significand, a.exponent); },
                                 [&] { return ArcTanOfMagnitude<4>(a.significand, a.exponent); }, a.negative));
}

}  // namespace veltara
