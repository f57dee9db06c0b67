// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arithmetic of the sections on the state in space and the strength
// theories (internal to the core; stress_space.h says what it computes and
// why it goes this way). One template runs checked (veltara::Extended: a
// fault throws at its operation) or unchecked (unchecked::Extended: a fault
// only sets its flag, read at the end), as the sections' runner runs it
// (writing::RunCalculation, report_writing.h); the operations are the same,
// in the order written, so both give the same bits.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "core/extended.h"
#include "core/real.h"
#include "core/report_writing.h"
#include "core/stress_space.h"

namespace veltara::space {

// The steps, each named after the first line that prints one of its numbers:
// a fault in a step drops that line and every one after it.
enum class Step { Invariants, Principal, Directions, Shears, Octahedral, Theories, Factors, Complete };

// What the calculation starts from.
struct Operands {
  Real sx, sy, sz, txy, tyz, tzx, nu, k, allowable;
  bool hasAllowable;
};

// Roots closer than this share of the state's largest principal stress (8
// units in the last place) are one repeated root: the deviator's cubic gives
// a double root no closer than that.
inline constexpr Real kRepeatShare = FromParts(1, -60);

// Two roots closer than this share of q (2^-24) are beyond Newton's steps
// from the arccos's start, which lies √(a unit in the last place) off.
inline constexpr Real kClosePairShare = FromParts(1, -24);

struct Calculation {
  std::array<Real, kSpaceQuantityCount> values{};  // read for completed steps only
  Step reached = Step::Invariants;
  bool repeated = false;
  std::array<bool, 5> positive{};  // Seq > 0: the safety factor is defined
  std::array<bool, 5> holds{};     // Seq ≤ [σ]

  bool completed(Step step) const { return step < reached; }
  const Real& operator[](SpaceQuantity q) const { return values[static_cast<std::size_t>(q)]; }
};

template <class Number>
struct Vector {
  Number x, y, z;
};

template <class Number>
bool Less(const Number& a, const Number& b) {
  return a.value() < b.value();
}
template <class Number>
bool IsZero(const Number& a) {
  return a.value() == Real(0);
}

template <class Number>
Vector<Number> Cross(const Vector<Number>& a, const Vector<Number>& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The largest magnitude of the three components.
template <class Number>
Number LargestMagnitude(const Vector<Number>& v) {
  Number largest = Abs(v.x);
  if (Less(largest, Abs(v.y))) largest = Abs(v.y);
  if (Less(largest, Abs(v.z))) largest = Abs(v.z);
  return largest;
}

// 2^−e for the largest entry's 2^e ≤ x < 2^(e+1) (x > 0), kept within the
// normal range: x · 2^−e lies in [1, 2), exactly. Read from the bits, the
// same in both arithmetics.
template <class Number>
Number PowerOfTwoToOne(const Number& x) {
  constexpr int kLargestShift = 16000;
  const ExtendedBits bits = BitsOf(x.value());
  int exponent = (bits.signAndExponent & kExponentMask) - kExponentBias;
  if ((bits.signAndExponent & kExponentMask) == 0) {  // a denormal: its leading bit says
    exponent = 1 - kExponentBias;
    for (std::uint64_t significand = bits.significand; significand != 0 && !(significand & kExplicitIntegerBit);
         significand <<= 1) {
      --exponent;
    }
  }
  const int shift = exponent > kLargestShift ? kLargestShift : exponent < -kLargestShift ? -kLargestShift : exponent;
  return Number(FromParts(1, -shift));
}

// v of length 1, its largest component positive (the first of equal ones).
// v is first divided by its largest component, so that the squares neither
// overflow nor underflow; v must not be 0.
template <class Number>
Vector<Number> Unit(Vector<Number> v) {
  const Number largest = LargestMagnitude(v);
  v = {v.x / largest, v.y / largest, v.z / largest};
  const Number length = Sqrt((v.x * v.x + v.y * v.y) + v.z * v.z);
  v = {v.x / length, v.y / length, v.z / length};
  // A cosine below a few units in the last place of 1 is the rounding of
  // σ − S·I, not a direction: it is 0.
  for (Number* c : {&v.x, &v.y, &v.z}) {
    if (!Less(Number(kRepeatShare), Abs(*c))) *c = Number(0);
  }
  const Number& lead = Less(Abs(v.x), Abs(v.y)) ? (Less(Abs(v.y), Abs(v.z)) ? v.z : v.y)
                                                 : (Less(Abs(v.x), Abs(v.z)) ? v.z : v.x);
  if (Less(lead, Number(0))) v = {-v.x, -v.y, -v.z};
  return v;
}

// The direction of a simple root S: the rows of σ − S·I span the plane
// normal to it, so the largest cross product of two rows points along it.
// A root so near another that all three vanish takes the x axis.
template <class Number>
Vector<Number> DirectionOf(const std::array<Number, 6>& s, const Number& root) {
  Vector<Number> r1{s[0] - root, s[3], s[5]}, r2{s[3], s[1] - root, s[4]}, r3{s[5], s[4], s[2] - root};
  // The rows scaled by a power of two to a largest entry near 1, so that
  // their products do not underflow in a state of tiny stresses (the
  // direction is the same bits wherever they did not: Unit divides the scale
  // out exactly).
  const Number largest = LargestMagnitude(Vector<Number>{LargestMagnitude(r1), LargestMagnitude(r2), LargestMagnitude(r3)});
  if (IsZero(largest)) return {Number(1), Number(0), Number(0)};
  const Number scale = PowerOfTwoToOne(largest);
  for (Vector<Number>* row : {&r1, &r2, &r3}) *row = {row->x * scale, row->y * scale, row->z * scale};
  const std::array<Vector<Number>, 3> candidates{Cross(r1, r2), Cross(r2, r3), Cross(r3, r1)};
  std::size_t best = 0;
  Number bestSize = LargestMagnitude(candidates[0]);
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    const Number size = LargestMagnitude(candidates[i]);
    if (Less(bestSize, size)) bestSize = size, best = i;
  }
  if (IsZero(bestSize)) return {Number(1), Number(0), Number(0)};
  return Unit(candidates[best]);
}

// Any unit vector normal to the unit vector v: v × the axis along which v
// is shortest.
template <class Number>
Vector<Number> NormalTo(const Vector<Number>& v) {
  Vector<Number> axis{Number(1), Number(0), Number(0)};
  if (Less(Abs(v.y), Abs(v.x)) && !Less(Abs(v.z), Abs(v.y))) axis = {Number(0), Number(1), Number(0)};
  else if (Less(Abs(v.z), Abs(v.x)) && Less(Abs(v.z), Abs(v.y))) axis = {Number(0), Number(0), Number(1)};
  return Unit(Cross(v, axis));
}

// The part of the unit vector v normal to the unit vector n, of length 1; any
// unit vector normal to n when v lies along it.
template <class Number>
Vector<Number> NormalPart(const Vector<Number>& v, const Vector<Number>& n) {
  const Number along = (v.x * n.x + v.y * n.y) + v.z * n.z;
  const Vector<Number> rest{v.x - along * n.x, v.y - along * n.y, v.z - along * n.z};
  if (Less(LargestMagnitude(rest), Number(kClosePairShare))) return NormalTo(n);
  return Unit(rest);
}

// The determinant by the first row's cofactors, σx(σy σz − τyz²) −
// τxy(τxy σz − τyz τzx) + τzx(τxy τyz − σy τzx), in this order: I3 of the
// state, and J3 of its deviator. The minors first, so that a large σx beside
// a singular minor gives that minor's 0, not the rounding of σx σy σz.
template <class Number>
Number Determinant(Number a, Number b, Number c, Number txy, Number tyz, Number tzx) {
  return (a * (b * c - tyz * tyz) - txy * (txy * c - tyz * tzx)) + tzx * (txy * tyz - b * tzx);
}

// a + b as the rounded sum and its exact error (Knuth's TwoSum).
template <class Number>
std::array<Number, 2> TwoSum(Number a, Number b) {
  const Number sum = a + b;
  const Number bPart = sum - a;
  return {sum, (a - (sum - bPart)) + (b - bPart)};
}

// a · b as the rounded product and its exact error (Dekker's TwoProduct):
// each factor split into halves of 32 bits by Veltkamp's 2^32 + 1, whose
// products are exact in 64 bits.
template <class Number>
std::array<Number, 2> TwoProduct(Number a, Number b) {
  const Number kSplitter = FromParts(0x100000001, 0);
  const auto split = [&kSplitter](Number x) {
    const Number c = x * kSplitter;
    const Number high = c - (c - x);
    return std::array<Number, 2>{high, x - high};
  };
  const Number product = a * b;
  const auto [ah, al] = split(a);
  const auto [bh, bl] = split(b);
  return {product, (((ah * bh - product) + ah * bl) + al * bh) + al * bl};
}

// A number in twice the precision: hi + lo, |lo| within half a unit in the
// last place of hi.
template <class Number>
struct Twice {
  Number hi, lo;
};

template <class Number>
Twice<Number> Add(const Twice<Number>& a, const Twice<Number>& b) {
  const auto [sum, error] = TwoSum(a.hi, b.hi);
  const auto [hi, lo] = TwoSum(sum, error + (a.lo + b.lo));
  return {hi, lo};
}
template <class Number>
Twice<Number> Negated(const Twice<Number>& a) {
  return {-a.hi, -a.lo};
}
template <class Number>
Twice<Number> Product(const Number& a, const Number& b) {
  const auto [hi, lo] = TwoProduct(a, b);
  return {hi, lo};
}
template <class Number>
Twice<Number> Product(const Number& a, const Twice<Number>& b) {
  const auto [hi, lo] = TwoProduct(a, b.hi);
  return Add(Twice<Number>{hi, lo}, Twice<Number>{a * b.lo, Number(0)});
}
template <class Number>
Twice<Number> Product(const Twice<Number>& a, const Twice<Number>& b) {
  const auto [hi, lo] = TwoProduct(a.hi, b.hi);
  return Add(Twice<Number>{hi, lo}, Twice<Number>{a.hi * b.lo + a.lo * b.hi, Number(0)});
}

// The deviator's J2 = ½(dx² + dy² + dz²) + τxy² + τyz² + τzx² and J3 (its
// determinant, by the first row's cofactors), in twice the precision: near a
// double root the cubic's roots move by the square root of their rounding,
// which twice the precision keeps below the last printed digit.
template <class Number>
Twice<Number> TwiceJ2(Number dx, Number dy, Number dz, Number txy, Number tyz, Number tzx) {
  const Twice<Number> diagonal = Add(Add(Product(dx, dx), Product(dy, dy)), Product(dz, dz));
  const Twice<Number> shears = Add(Add(Product(txy, txy), Product(tyz, tyz)), Product(tzx, tzx));
  return Add(Twice<Number>{diagonal.hi / 2, diagonal.lo / 2}, shears);
}
template <class Number>
Twice<Number> TwiceJ3(Number a, Number b, Number c, Number txy, Number tyz, Number tzx) {
  const Twice<Number> minor1 = Add(Product(b, c), Negated(Product(tyz, tyz)));
  const Twice<Number> minor2 = Add(Product(txy, c), Negated(Product(tyz, tzx)));
  const Twice<Number> minor3 = Add(Product(txy, tyz), Negated(Product(b, tzx)));
  return Add(Add(Product(a, minor1), Negated(Product(txy, minor2))), Product(tzx, minor3));
}

// The characteristic cubic of the deviator as it was rounded: det(s·1 − D)
// = s³ − t·s² − (J2 − t²/2)·s − J3, with J2 = ½(dx² + dy² + dz²) + τ² terms,
// J3 = det D and t its trace. The exact deviator has t = 0, but its rounded
// diagonal need not: t is a unit in the last place or so, yet beside two
// close roots, where the cubic's slope is small, leaving t·s² out moves them
// by t·q²/(their gap), far beyond the digits the matrix itself holds. With t
// in, the roots are the rounded deviator's eigenvalues, which rounding its
// entries moves by no more than that rounding.
template <class Number>
struct Cubic {
  Twice<Number> j2, j3;
  Number trace;
};

// The cubic at s, in twice the precision: near a double root the residual is
// a small difference of large terms, and its rounding, divided by a small
// slope, would move the root in its last printed digits. The trace's terms
// are of the size of a rounding, so once rounded suffices for them.
template <class Number>
Number Residual(Number s, const Cubic<Number>& g) {
  const auto& [j2, j3, t] = g;
  const auto [square, squareError] = TwoProduct(s, s);
  const auto [less, lessError] = TwoSum(square, -j2.hi);
  const auto [cube, cubeError] = TwoProduct(less, s);
  const auto [total, totalError] = TwoSum(cube, -j3.hi);
  const Number traceTerms = (t * s) * (s - t / 2);
  return total + (((totalError - j3.lo) + (cubeError + ((lessError + squareError) - j2.lo) * s)) - traceTerms);
}

// The cubic's slope at s: 3s² − 2t·s − J2 (+ t²/2, below any rounding of it).
template <class Number>
Number Slope(const Number& s, const Cubic<Number>& g) {
  return ((s * s) * 3 - g.j2.hi) - (g.trace * s) * 2;
}

// Newton steps on the deviator's cubic from s, each kept only while it makes
// the residual smaller: from the trigonometric solution's digits the root's
// own, in two or three steps. A NaN compares false and stops it too.
//
// Every root lies within ±2q (q = √(J2/3) of the scaled deviator, whose
// entries are below 2), and so does every start, where |g| ≤ 4q³; beyond ±3q
// |g| ≥ 16q³, so no step kept leaves ±3q. A step longer than 6q would end out
// there, and is refused before it is taken: beside a double root of tiny
// normal stresses the slope is only the trace's rounding (1E-3712 beside a
// residual of 1E-38), and the step, or the cube at its end, would overflow
// though nothing of the state does.
template <class Number>
Number Polish(Number s, const Cubic<Number>& g, const Number& q) {
  constexpr int kMostSteps = 6;
  const Number longest = q * 6;
  Number residual = Residual(s, g);
  for (int step = 0; step < kMostSteps && !IsZero(residual); ++step) {
    const Number slope = Slope(s, g);
    if (IsZero(slope) || Less(Abs(slope) * longest, Abs(residual))) break;
    const Number next = s - residual / slope;
    const Number nextResidual = Residual(next, g);
    if (!Less(Abs(nextResidual), Abs(residual))) break;
    s = next;
    residual = nextResidual;
  }
  return s;
}

// det(σ − S·1) of a state at S, in twice the precision, and its slope
// −(the sum of the principal minors of σ − S·1). The diagonal less S is
// exact as a twice number, so a root far smaller than the state's largest
// stress keeps its own digits: the terms it stands in are as small as it is.
template <class Number>
std::array<Number, 2> StateResidual(const std::array<Number, 6>& a, const Number& stress) {
  const auto less = [&stress](const Number& x) {
    const auto [hi, lo] = TwoSum(x, -stress);
    return Twice<Number>{hi, lo};
  };
  const Twice<Number> x = less(a[0]), y = less(a[1]), z = less(a[2]);
  const Number &txy = a[3], &tyz = a[4], &tzx = a[5];
  const Twice<Number> minor1 = Add(Product(y, z), Negated(Product(tyz, tyz)));
  const Twice<Number> minor2 = Add(Product(txy, z), Negated(Product(tyz, tzx)));
  const Twice<Number> minor3 = Add(Product(txy, tyz), Negated(Product(tzx, y)));
  const Twice<Number> det = Add(Add(Product(x, minor1), Negated(Product(txy, minor2))), Product(tzx, minor3));
  const Number minors = (minor1.hi + (x.hi * z.hi - tzx * tzx)) + (x.hi * y.hi - txy * txy);
  return {det.hi, -minors};
}

// Newton steps on det(σ − S·1) from a principal stress found from the
// deviator, each kept only while it makes the residual smaller and moves S
// less than `reach`. The deviator gives every root to a unit in the last
// place of the largest; a root many decades below the largest would print
// that rounding, not its own digits. Here it gets them back, in a step or
// two from so close a start.
template <class Number>
Number PolishStress(Number stress, const std::array<Number, 6>& a, const Number& reach) {
  constexpr int kMostSteps = 6;
  const Number start = stress;
  auto [residual, slope] = StateResidual(a, stress);
  for (int step = 0; step < kMostSteps && !IsZero(residual) && !IsZero(slope); ++step) {
    const Number next = stress - residual / slope;
    if (Less(reach, Abs(next - start))) break;
    const auto [nextResidual, nextSlope] = StateResidual(a, next);
    if (!Less(Abs(nextResidual), Abs(residual))) break;
    stress = next;
    residual = nextResidual;
    slope = nextSlope;
  }
  return stress;
}

// Roots no nearer to another than this share of the state's largest entry
// are polished on the state's own determinant: the deviator's start lies a
// few units in the last place of the largest away, so far inside Newton's
// reach that no step can cross to a neighbour.
inline constexpr Real kPolishGapShare = FromParts(1, -40);

// The principal stresses, and each as an offset from one common base (the
// free normal stress, or I1/3), in which their order, their differences and
// their directions are found: a large mean stress rounds the stresses, not
// their offsets.
template <class Number>
struct Roots {
  std::array<Number, 3> stress, offset;
  // The state less its base, σ − base·I (as σx, σy, σz, τxy, τyz, τzx), in
  // the units of `shifted`, the offsets in those units: a root's direction is
  // that of shifted − root·I's null space.
  std::array<Number, 6> matrix;
  std::array<Number, 3> shifted;
  // The stress was polished on the state itself: its digits are its own,
  // not the rounding of the base.
  std::array<bool, 3> own{};

  void swap(std::size_t i, std::size_t j) {
    std::swap(stress[i], stress[j]);
    std::swap(offset[i], offset[j]);
    std::swap(shifted[i], shifted[j]);
    std::swap(own[i], own[j]);
  }
  // Into S1 ≥ S2 ≥ S3, by the offsets: the stresses, rounded from them, keep
  // their order and may tie where the offsets do not.
  void sort() {
    if (Less(offset[0], offset[1])) swap(0, 1);
    if (Less(offset[1], offset[2])) swap(1, 2);
    if (Less(offset[0], offset[1])) swap(0, 1);
  }
  // Si − Sj, from the offsets; from the stresses themselves where both are
  // their own and far below the offsets' size, whose rounding would be all
  // the difference of two such stresses had left.
  Number difference(std::size_t i, std::size_t j) const {
    if (own[i] && own[j]) {
      Number size = Abs(offset[0]);
      for (const Number& o : offset) {
        if (Less(size, Abs(o))) size = Abs(o);
      }
      const Number larger = Less(Abs(stress[i]), Abs(stress[j])) ? Abs(stress[j]) : Abs(stress[i]);
      if (Less(larger, size / 256)) return stress[i] - stress[j];
    }
    return offset[i] - offset[j];
  }
  // Si and Sj one repeated root.
  bool repeated(std::size_t i, std::size_t j) const { return offset[i].value() == offset[j].value(); }
};

// Two close roots of the deviator's cubic g, found about the point s_c = ±q
// between them where g' = 3s² − J2 vanishes: there g(s_c + u) = g(s_c) +
// g'(s_c)·u + (3·s_c − t)·u² (+ u³), whose roots u are the pair's offsets. g(s_c) in
// twice the precision gives them to a unit in the last place of q, however
// close they lie; the arccos and Newton's steps lose half the digits there.
template <class Number>
void SplitClosePair(std::array<Number, 3>& dev, const Number& q, const Cubic<Number>& g) {
  std::array<Number, 3> sorted = dev;
  if (Less(sorted[0], sorted[1])) std::swap(sorted[0], sorted[1]);
  if (Less(sorted[1], sorted[2])) std::swap(sorted[1], sorted[2]);
  if (Less(sorted[0], sorted[1])) std::swap(sorted[0], sorted[1]);
  const Number near = q * Number(kClosePairShare);
  const bool upper = !Less(near, sorted[0] - sorted[1]);
  const bool lower = !Less(near, sorted[1] - sorted[2]);
  if (upper == lower) return;  // no close pair, or all three (only with J2 of a rounding)
  const Number center = upper ? q : -q;
  // 3u² + B·u + C = 0 with B = g'(s_c)/s_c and C = g(s_c)/s_c, of the size
  // of J2, so that no square overflows (t/s_c beside the 3 is below its
  // rounding).
  const Number b = ((center * center) * 3 - g.j2.hi) / center - g.trace * 2;
  const Number c = Residual(center, g) / center;
  const Number discriminant = b * b - c * 12;
  const Number root = Less(discriminant, Number(0)) ? Number(0) : Sqrt(discriminant);
  // The u³ left out moves them by a share u/(6·s_c) of u, below 2^-26: Newton
  // takes them the rest of the way.
  const Number high = Polish(center + (root - b) / 6, g, q), low = Polish(center + (-root - b) / 6, g, q);
  dev = upper ? std::array<Number, 3>{high, low, sorted[2]} : std::array<Number, 3>{sorted[0], high, low};
}

template <class Number>
Number Cosine(const Number& x) {
  return SineAndCosine(x.value()).cosine;
}

// The roots of a state none of whose directions is free of shear, from its
// deviator, unordered. `checkpoint` runs before the cosine, a library call.
//
// The deviator is taken three times over, D = 3σ − I1·1, whose diagonal
// (σx − σy) + (σx − σz), … needs no rounded mean stress: for whole numbers
// (and for a large mean stress beside small differences) it is exact, and so
// are J2' = 9·J2 and J3' = 27·J3. A double root then shows as a clamped
// argument exactly, and the roots S = (I1 + s') / 3 are rounded once.
template <class Number, class Checkpoint>
Roots<Number> CoupledRoots(const std::array<Number, 6>& s, Number i1, Number i3, Checkpoint& checkpoint) {
  // The deviator scaled by a power of two to a largest entry in [1, 2), so
  // that J3, of the third power, neither overflows nor underflows; every root
  // is scaled back exactly at the end.
  std::array<Number, 6> d{(s[0] - s[1]) + (s[0] - s[2]), (s[1] - s[2]) + (s[1] - s[0]),
                          (s[2] - s[0]) + (s[2] - s[1]), s[3] * 3, s[4] * 3, s[5] * 3};
  Number largest = Abs(d[0]);
  for (const Number& entry : d) {
    if (Less(largest, Abs(entry))) largest = Abs(entry);
  }
  const Number scale = PowerOfTwoToOne(largest);
  for (Number& entry : d) entry = entry * scale;
  const auto& [dx, dy, dz, txy, tyz, tzx] = d;
  const Twice<Number> trace = Add(Add(Twice<Number>{dx, Number(0)}, Twice<Number>{dy, Number(0)}),
                                  Twice<Number>{dz, Number(0)});
  const Cubic<Number> cubic{TwiceJ2(dx, dy, dz, txy, tyz, tzx), TwiceJ3(dx, dy, dz, txy, tyz, tzx), trace.hi};
  const Number j2 = cubic.j2.hi, j3 = cubic.j3.hi;
  std::array<Number, 3> dev{Number(0), Number(0), Number(0)};
  const Number q = Sqrt(j2 / 3);
  if (!IsZero(q)) {
    // cos 3θ = J3 / (2 q³), divided step by step so that no power overflows.
    const Number cos3 = ((j3 / q) / q) / q / 2;
    if (!Less(cos3, Number(1)) || !Less(Number(-1), cos3)) {
      // At or beyond ±1: a double root, h = 3·J3 / (2·J2), in closed form;
      // the roots 2h, −h, −h are exact when h is.
      const Number h = ((j3 / j2) * 3) / 2;
      dev = {h * 2, -h, -h};
      // The argument rounds to ±1 for roots up to 2^-32 of q apart.
      SplitClosePair(dev, q, cubic);
    } else {
      const Number theta = writing::ArcCos(cos3) / 3;
      const Number third = (Number(kReportPi) * 2) / 3;
      const Number twoQ = q * 2;
      const Number a0 = theta, a1 = theta - third, a2 = theta + third;
      checkpoint(j2, j3, a0, a1, a2, twoQ);
      dev = {twoQ * Cosine(a0), twoQ * Cosine(a1), twoQ * Cosine(a2)};
      for (Number& root : dev) root = Polish(root, cubic, q);
      SplitClosePair(dev, q, cubic);
    }
  }
  const std::array<Number, 3> unscaled{dev[0] / scale, dev[1] / scale, dev[2] / scale};
  Roots<Number> roots{{(i1 + unscaled[0]) / 3, (i1 + unscaled[1]) / 3, (i1 + unscaled[2]) / 3},
                      {unscaled[0] / 3, unscaled[1] / 3, unscaled[2] / 3},
                      d,
                      dev};
  roots.sort();
  // Roots within a few units in the last place of the deviator are one.
  const Number devScale = Less(Abs(roots.shifted[0]), Abs(roots.shifted[2])) ? Abs(roots.shifted[2]) : Abs(roots.shifted[0]);
  const Number devNear = devScale * Number(kRepeatShare);
  for (std::size_t i : {std::size_t{0}, std::size_t{1}}) {
    if (!Less(devNear, roots.shifted[i] - roots.shifted[i + 1])) {
      roots.stress[i + 1] = roots.stress[i];
      roots.offset[i + 1] = roots.offset[i];
      roots.shifted[i + 1] = roots.shifted[i];
    }
  }
  // Each simple root, far enough from the others and well below the largest
  // (a root of the largest's size has its digits already), polished on the
  // state scaled by a power of two to a largest entry in [1, 2).
  Number largestEntry = Abs(s[0]);
  for (const Number& entry : s) {
    if (Less(largestEntry, Abs(entry))) largestEntry = Abs(entry);
  }
  const Number stateScale = PowerOfTwoToOne(largestEntry);
  std::array<Number, 6> a = s;
  for (Number& entry : a) entry = entry * stateScale;
  const std::array<Number, 3> scaled{roots.stress[0] * stateScale, roots.stress[1] * stateScale,
                                     roots.stress[2] * stateScale};
  const Number small = (Less(Abs(scaled[0]), Abs(scaled[2])) ? Abs(scaled[2]) : Abs(scaled[0])) / 16;
  for (std::size_t i = 0; i < 3; ++i) {
    if (!Less(Abs(scaled[i]), small)) continue;
    const Number gap = i == 0 ? scaled[0] - scaled[1]
                       : i == 2 ? scaled[1] - scaled[2]
                       : (Less(scaled[0] - scaled[1], scaled[1] - scaled[2]) ? scaled[0] - scaled[1] : scaled[1] - scaled[2]);
    // A root scaled below the normal range has lost digits there: it keeps
    // the deviator's.
    if (Less(gap, Number(kPolishGapShare)) || (scaled[i] / stateScale).value() != roots.stress[i].value()) continue;
    roots.stress[i] = PolishStress(scaled[i], a, gap / 4) / stateScale;
    roots.own[i] = true;
  }
  // A state whose determinant is exactly 0 has the root 0.
  if (IsZero(i3)) {
    std::array<Number, 3>& r = roots.stress;
    const Number scale = Less(Abs(r[0]), Abs(r[2])) ? Abs(r[2]) : Abs(r[0]);
    const Number near = scale * Number(kRepeatShare);
    for (Number& root : r) {
      if (!Less(near, Abs(root))) root = Number(0);
    }
  }
  return roots;
}

// A plane block (a, b, t) beside a free normal stress c: the block's roots
// by the report's formulas about c, c + (r ± m'), where m' = ((a − c) + (b −
// c))/2 and r = √(t² + ((a − b)/2)²), and c. With c = 0 (the exercise's plane
// state) these are the report's B1 = r + m and B2 = m − r, bit for bit; and
// each stress is its offset rounded once, so the two never disagree in order.
template <class Number>
Roots<Number> BlockRoots(Number a, Number b, Number t, Number c) {
  const Number d = (a - b) / 2;
  // √(t² + d²) of t and d scaled by a power of two to a larger one in [1, 2):
  // their squares then neither underflow (d = 5E-4001 squared is 0) nor
  // overflow, and where they did neither the root is the same bits, as a
  // square root takes a power of four out exactly.
  const Number larger = Less(Abs(t), Abs(d)) ? Abs(d) : Abs(t);
  const Number scale = IsZero(larger) ? Number(1) : PowerOfTwoToOne(larger);
  const Number ts = t * scale, ds = d * scale;
  const Number r = Sqrt(ts * ts + ds * ds) / scale;
  const Number mc = ((a - c) + (b - c)) / 2;
  const Number high = r + mc, low = mc - r;
  Roots<Number> roots{{c + high, c + low, c}, {high, low, Number(0)}, {}, {high, low, Number(0)}};
  roots.sort();
  return roots;
}

// The principal stresses S1 ≥ S2 ≥ S3 of a state whose sums fit the range.
template <class Number, class Checkpoint>
Roots<Number> RootsOf(const std::array<Number, 6>& s, Number i1, Number i3, Checkpoint& checkpoint) {
  const auto around = [&s](Roots<Number> roots, const Number& c) {
    roots.matrix = {s[0] - c, s[1] - c, s[2] - c, s[3], s[4], s[5]};
    return roots;
  };
  if (IsZero(s[4]) && IsZero(s[5])) return around(BlockRoots(s[0], s[1], s[3], s[2]), s[2]);  // z is free of shear
  if (IsZero(s[3]) && IsZero(s[5])) return around(BlockRoots(s[1], s[2], s[4], s[0]), s[0]);  // x
  if (IsZero(s[3]) && IsZero(s[4])) return around(BlockRoots(s[2], s[0], s[5], s[1]), s[1]);  // y
  return CoupledRoots(s, i1, i3, checkpoint);
}

// An entry from here up lies within a factor 16 of the range's end. Only one
// entry can (two such would overflow I2), and the deviator 3σ − I1, the sums
// I1 + 3·S and a block's (a − c) + (b − c) are three times its size or less.
inline constexpr Real kNearTheRangesEnd = FromParts(1, 16380);

// The principal stresses S1 ≥ S2 ≥ S3. A state with an entry near the
// range's end is solved as a quarter of itself, its stresses and offsets
// taken back four times (its directions and differences are formed in units
// of their own): 3σ − I1 and I1 + 3·S of a stress of 5E4931 would overflow
// though the roots do not. A power of two is exact both ways, so where
// nothing overflowed the roots are the same bits.
template <class Number, class Checkpoint>
Roots<Number> PrincipalStresses(const std::array<Number, 6>& s, Number i1, Number i3, Checkpoint& checkpoint) {
  const Number largest = LargestMagnitude(Vector<Number>{LargestMagnitude(Vector<Number>{s[0], s[1], s[2]}),
                                                         LargestMagnitude(Vector<Number>{s[3], s[4], s[5]}), Number(0)});
  if (!Less(Number(kNearTheRangesEnd), largest)) return RootsOf(s, i1, i3, checkpoint);
  const std::array<Number, 6> quarter{s[0] / 4, s[1] / 4, s[2] / 4, s[3] / 4, s[4] / 4, s[5] / 4};
  Roots<Number> roots = RootsOf(quarter, i1 / 4, i3, checkpoint);  // of I3 only its 0 counts
  for (std::size_t i = 0; i < 3; ++i) {
    roots.stress[i] = roots.stress[i] * 4;
    roots.offset[i] = roots.offset[i] * 4;
  }
  return roots;
}

// The calculation of both sections, step by step in the order of their
// lines. `checkpoint(values…)` is called before a library call with the
// values computed so far; the unchecked run reads the flags there.
template <class Number, class Checkpoint>
void Calculate(const Operands& in, Calculation& out, Checkpoint& checkpoint) {
  const auto keep = [&out](SpaceQuantity q, const Number& x) { out.values[static_cast<std::size_t>(q)] = x.value(); };
  const std::array<Number, 6> s{in.sx, in.sy, in.sz, in.txy, in.tyz, in.tzx};

  const Number i1 = (s[0] + s[1]) + s[2];
  const Number i2 = ((s[0] * s[1] + s[1] * s[2]) + s[2] * s[0]) - ((s[3] * s[3] + s[4] * s[4]) + s[5] * s[5]);
  const Number i3 = Determinant(s[0], s[1], s[2], s[3], s[4], s[5]);
  keep(SpaceQuantity::I1, i1);
  keep(SpaceQuantity::I2, i2);
  keep(SpaceQuantity::I3, i3);
  out.reached = Step::Principal;

  const Roots<Number> principal = PrincipalStresses(s, i1, i3, checkpoint);
  const std::array<Number, 3>& roots = principal.stress;
  keep(SpaceQuantity::S1, roots[0]);
  keep(SpaceQuantity::S2, roots[1]);
  keep(SpaceQuantity::S3, roots[2]);
  out.reached = Step::Directions;

  // Directions: a simple root's from σ − S·I, formed around the base; a
  // repeated root's are any orthonormal set with the simple one's.
  std::array<Vector<Number>, 3> v;
  const bool pair12 = principal.repeated(0, 1), pair23 = principal.repeated(1, 2);
  out.repeated = pair12 || pair23;
  const auto direction = [&principal](std::size_t i) { return DirectionOf(principal.matrix, principal.shifted[i]); };
  if (pair12 && pair23) {
    v = {{{Number(1), Number(0), Number(0)}, {Number(0), Number(1), Number(0)}, {Number(0), Number(0), Number(1)}}};
  } else if (pair12) {
    v[2] = direction(2);
    v[0] = NormalTo(v[2]);
    v[1] = Unit(Cross(v[2], v[0]));
  } else if (pair23) {
    v[0] = direction(0);
    v[1] = NormalTo(v[0]);
    v[2] = Unit(Cross(v[0], v[1]));
  } else {
    // Two roots closer than the arccos can tell apart have directions that
    // the rounding of σ − S·I turns within their plane by up to a unit in the
    // last place over their gap: apart they would not even be normal to each
    // other. The third root's direction is sharp; one of the pair's is taken
    // normal to it, and the other normal to both.
    const std::array<Number, 3>& r = principal.shifted;
    const Number size = Less(Abs(r[0]), Abs(r[2])) ? Abs(r[2]) : Abs(r[0]);
    const Number near = size * Number(kClosePairShare);
    const bool upperPair = Less(r[0] - r[1], r[1] - r[2]);
    const Number gap = upperPair ? r[0] - r[1] : r[1] - r[2];
    if (!Less(near, gap)) {
      const std::size_t apart = upperPair ? 2 : 0, first = upperPair ? 0 : 1, second = upperPair ? 1 : 2;
      v[apart] = direction(apart);
      v[first] = NormalPart(direction(first), v[apart]);
      v[second] = Unit(Cross(v[apart], v[first]));
    } else {
      for (std::size_t i = 0; i < 3; ++i) v[i] = direction(i);
    }
  }
  constexpr SpaceQuantity kCosines[3][3] = {{SpaceQuantity::L1, SpaceQuantity::M1, SpaceQuantity::N1},
                                            {SpaceQuantity::L2, SpaceQuantity::M2, SpaceQuantity::N2},
                                            {SpaceQuantity::L3, SpaceQuantity::M3, SpaceQuantity::N3}};
  for (std::size_t i = 0; i < 3; ++i) {
    keep(kCosines[i][0], v[i].x);
    keep(kCosines[i][1], v[i].y);
    keep(kCosines[i][2], v[i].z);
  }
  out.reached = Step::Shears;

  const Number d12 = principal.difference(0, 1), d23 = principal.difference(1, 2), d13 = principal.difference(0, 2);
  keep(SpaceQuantity::T12, d12 / 2);
  keep(SpaceQuantity::T23, d23 / 2);
  keep(SpaceQuantity::T13, d13 / 2);
  out.reached = Step::Octahedral;

  // (S1−S2)² + (S2−S3)² + (S1−S3)², shared by Toct and Seq(IV), of the
  // differences scaled by a power of two to a largest in [1, 2): their squares
  // then neither underflow (differences of 3E-4930 squared are 0) nor overflow
  // (of 1E2470) where Toct and Seq(IV) themselves fit, and where they did
  // neither Toct and Seq(IV) are the same bits, as a square root takes a
  // power of four out exactly. The scale comes out last, after the division
  // by 3 (√2/3 of a difference near the range's end fits, √2 times it not).
  const Number spread = LargestMagnitude(Vector<Number>{d12, d23, d13});
  const Number scale = IsZero(spread) ? Number(1) : PowerOfTwoToOne(spread);
  const Number s12 = d12 * scale, s23 = d23 * scale, s13 = d13 * scale;
  const Number squares = (s12 * s12 + s23 * s23) + s13 * s13;
  keep(SpaceQuantity::Soct, i1 / 3);
  keep(SpaceQuantity::Toct, (Sqrt(squares) / 3) / scale);
  out.reached = Step::Theories;

  // Seq(II) and Seq(M) from the differences too, so that the stress they
  // share cancels exactly: S1 − ν(S2 + S3) = ν(S1−S2) + ν(S1−S3) + (1 − 2ν)S1
  // and S1 − k·S3 = (S1−S3) + (1 − k)S3.
  const Number nu = in.nu, k = in.k;
  const std::array<Number, 5> equivalent{roots[0], (d12 * nu + d13 * nu) + (Number(1) - nu * 2) * roots[0], d13,
                                         Sqrt(squares / 2) / scale, d13 + (Number(1) - k) * roots[2]};
  constexpr SpaceQuantity kEquivalent[5] = {SpaceQuantity::SeqI, SpaceQuantity::SeqII, SpaceQuantity::SeqIII,
                                            SpaceQuantity::SeqIV, SpaceQuantity::SeqM};
  constexpr SpaceQuantity kFactor[5] = {SpaceQuantity::NI, SpaceQuantity::NII, SpaceQuantity::NIII,
                                        SpaceQuantity::NIV, SpaceQuantity::NM};
  for (std::size_t i = 0; i < 5; ++i) keep(kEquivalent[i], equivalent[i]);
  out.reached = Step::Factors;

  if (in.hasAllowable) {
    const Number allowable = in.allowable;
    for (std::size_t i = 0; i < 5; ++i) {
      out.holds[i] = !Less(allowable, equivalent[i]);
      out.positive[i] = Less(Number(0), equivalent[i]);
      if (out.positive[i]) keep(kFactor[i], allowable / equivalent[i]);
    }
  }
  out.reached = Step::Complete;
}

}  // namespace veltara::space
