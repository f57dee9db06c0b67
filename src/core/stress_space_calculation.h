// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arithmetic of the sections on the state in space and the strength
// theories (internal to the core; stress_space.h says what it computes and
// why it goes this way). One template runs checked (veltara::Extended: a
// fault throws at its operation) or unchecked (unchecked::Extended: a fault
// only sets its flag, read at the end), as the sections' runner runs it
// (writing::RunCalculation, report_writing.h); the operations are the same,
// in the order written, so both give the same bits. Here the section's own
// steps: its operands, its calculation and the results it keeps; its
// families each in a header of its own, as stress_space_numbers.h lists.

#include <array>
#include <cstddef>

#include "core/extended.h"
#include "core/real.h"
#include "core/stress_space.h"
#include "core/stress_space_numbers.h"
#include "core/stress_space_principal_stresses.h"
#include "core/stress_space_vectors.h"

namespace veltara::space {

// The steps, each named after the first line that prints one of its numbers:
// a fault in a step drops that line and every one after it.
enum class Step { Invariants, Principal, Directions, Shears, Octahedral, Theories, Factors, Complete };

// What the calculation starts from.
struct Operands {
  Real sx, sy, sz, txy, tyz, tzx, nu, k, allowable;
  bool hasAllowable;
};

struct Calculation {
  std::array<Real, kSpaceQuantityCount> values{};  // read for completed steps only
  Step reached = Step::Invariants;
  bool repeated = false;
  std::array<bool, 5> positive{};  // Seq > 0: the safety factor is defined
  std::array<bool, 5> holds{};     // Seq ≤ [σ]

  bool completed(Step step) const { return step < reached; }
  const Real& operator[](SpaceQuantity q) const { return values[static_cast<std::size_t>(q)]; }
};

// The determinant by the first row's cofactors, σx(σy σz − τyz²) −
// τxy(τxy σz − τyz τzx) + τzx(τxy τyz − σy τzx), in this order: I3 of the
// state, and J3 of its deviator. The minors first, so that a large σx beside
// a singular minor gives that minor's 0, not the rounding of σx σy σz.
template <class Number>
Number Determinant(Number a, Number b, Number c, Number txy, Number tyz, Number tzx) {
  return (a * (b * c - tyz * tyz) - txy * (txy * c - tyz * tzx)) + tzx * (txy * tyz - b * tzx);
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
    const Number size = LargestMagnitude(r[0], r[2]);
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
  const Number spread = LargestMagnitude(d12, d23, d13);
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
