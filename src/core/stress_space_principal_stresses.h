// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The principal stresses of a state in space and their directions (internal
// to the core; stress_space.h says how they are found and why): the
// deviator's cubic in twice the precision, its trigonometric solution
// polished by Newton's steps, a close pair split about its centre, each root
// apart polished on the state itself, the plane formulas for a direction
// free of shear, and a simple root's direction from σ − S·I. In either
// arithmetic, each operation in the order written.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include "core/extended.h"
#include "core/real.h"
#include "core/report_writing.h"
#include "core/stress_space_numbers.h"
#include "core/stress_space_twice_precision.h"
#include "core/stress_space_vectors.h"

namespace veltara::space {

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
  const Number largest = LargestMagnitude(LargestMagnitude(r1), LargestMagnitude(r2), LargestMagnitude(r3));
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
      const Number size = LargestMagnitude(offset);
      const Number larger = LargestMagnitude(stress[i], stress[j]);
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
  const Number scale = PowerOfTwoToOne(LargestMagnitude(d));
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
  const Number devScale = LargestMagnitude(roots.shifted[0], roots.shifted[2]);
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
  const Number stateScale = PowerOfTwoToOne(LargestMagnitude(s));
  std::array<Number, 6> a = s;
  for (Number& entry : a) entry = entry * stateScale;
  const std::array<Number, 3> scaled{roots.stress[0] * stateScale, roots.stress[1] * stateScale,
                                     roots.stress[2] * stateScale};
  const Number small = LargestMagnitude(scaled[0], scaled[2]) / 16;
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
    const Number scale = LargestMagnitude(r[0], r[2]);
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
  const Number larger = LargestMagnitude(t, d);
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
  const Number largest = LargestMagnitude(LargestMagnitude(s[0], s[1], s[2]), LargestMagnitude(s[3], s[4], s[5]));
  if (!Less(Number(kNearTheRangesEnd), largest)) return RootsOf(s, i1, i3, checkpoint);
  const std::array<Number, 6> quarter{s[0] / 4, s[1] / 4, s[2] / 4, s[3] / 4, s[4] / 4, s[5] / 4};
  Roots<Number> roots = RootsOf(quarter, i1 / 4, i3, checkpoint);  // of I3 only its 0 counts
  for (std::size_t i = 0; i < 3; ++i) {
    roots.stress[i] = roots.stress[i] * 4;
    roots.offset[i] = roots.offset[i] * 4;
  }
  return roots;
}

}  // namespace veltara::space
