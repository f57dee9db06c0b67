// SPDX-License-Identifier: GPL-3.0-or-later
// The state in space and the strength theories (BuildSpaceSections,
// SolveSpaceSections) on any six stresses, held to an independent solution:
// the eigenvalues of the same state by Jacobi rotations in plain long double.
//
// Every input ends in sections 4 and 5 run to their end, or in the lines
// before a fault and the two fault lines; a fault only where a product of
// the stresses leaves the extended range. Then:
//   - the same sections twice over, and as checking every operation gives them;
//   - S1 ≥ S2 ≥ S3, each within a few units in the last place of the state's
//     size of Jacobi's (and I1 of S1 + S2 + S3);
//   - T13 the largest shear, and T12 + T23 = T13;
//   - Tresca's and von Mises's stresses in their fixed ratio:
//     √3/2 · Seq(III) ≤ Seq(IV) ≤ Seq(III);
//   - the direction cosines an orthonormal set, each along its root's
//     direction (σ·v = S·v) where the roots stand apart;
//   - every value handed on prints as its text.
//
// Input: six stresses of 5 bytes each, a 32-bit integer and a power of ten
// (byte − 128, kept to ±4940), then a byte of flags: bit 0 zeroes τyz and
// τzx (a plane block), bit 1 zeroes τxy too, bit 2 gives an allowable stress
// (the next 5 bytes). Missing bytes are zeros.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>

#include "core/exceptions.h"
#include "core/number_text.h"
#include "core/stress_space.h"
#include "fuzz_support.h"

namespace {

using veltara::SpaceQuantity;
using veltara::fuzz::Expect;
using veltara::fuzz::Finding;
using Matrix = std::array<std::array<long double, 3>, 3>;

struct Bytes {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  std::uint8_t next() { return at < size ? data[at++] : 0; }
};

// "<integer>e<exponent>": a text the sections convert as typed.
std::string StressText(Bytes& in) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits = bits << 8 | in.next();
  const int exponent = (static_cast<int>(in.next()) - 128) * 39;  // ±4992, clipped below
  const long long integer = static_cast<std::int32_t>(bits);
  return std::to_string(integer) + "e" + std::to_string(std::clamp(exponent, -4940, 4900));
}

// The eigenvalues of a symmetric matrix by cyclic Jacobi rotations, largest
// first: an independent solution, in plain long double.
std::array<long double, 3> JacobiEigenvalues(Matrix a) {
  for (int sweep = 0; sweep < 60; ++sweep) {
    const long double off = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
    if (off == 0) break;
    for (int p = 0; p < 2; ++p) {
      for (int q = p + 1; q < 3; ++q) {
        if (a[p][q] == 0) continue;
        const long double theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
        const long double t = (theta >= 0 ? 1 : -1) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
        const long double c = 1 / std::sqrt(t * t + 1), s = t * c;
        for (int k = 0; k < 3; ++k) {  // columns p and q
          const long double kp = a[k][p], kq = a[k][q];
          a[k][p] = c * kp - s * kq;
          a[k][q] = s * kp + c * kq;
        }
        for (int k = 0; k < 3; ++k) {  // rows p and q
          const long double pk = a[p][k], qk = a[q][k];
          a[p][k] = c * pk - s * qk;
          a[q][k] = s * pk + c * qk;
        }
      }
    }
  }
  std::array<long double, 3> values{a[0][0], a[1][1], a[2][2]};
  std::sort(values.rbegin(), values.rend());
  return values;
}

long double Value(const veltara::SpaceFigures& f, SpaceQuantity q) { return *f.value(q); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  veltara::SetArithmeticMode();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in{data, size};
  std::array<std::string, 6> texts;
  for (std::string& text : texts) text = StressText(in);
  const std::uint8_t flags = in.next();
  if (flags & 1) texts[4] = texts[5] = "0";
  if (flags & 2) texts[3] = "0";
  veltara::SpaceTexts state{texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], "0.3", "1", ""};
  if (flags & 4) state.allowable = StressText(in);
  const std::string where = "the state " + texts[0] + " " + texts[1] + " " + texts[2] + " " + texts[3] + " " +
                            texts[4] + " " + texts[5] + " [" + state.allowable + "]";

  veltara::SpaceSolution solution;
  try {
    solution = veltara::SolveSpaceSections(state);
  } catch (const veltara::EConvertError&) {
    return 0;  // a text beyond the extended range: the conversions' own fuzzer covers it
  } catch (const std::exception& error) {
    Finding(where + " threw an exception it does not document: " + error.what());
  }
  veltara::fuzz::ExpectArithmeticMode("SolveSpaceSections");
  Expect(solution.sections == veltara::BuildSpaceSections(state), where + ": a second run gives other sections");
  Expect(solution.sections == veltara::detail::BuildSpaceSectionsStepByStep(state),
         where + ": checking each operation as it runs gives other sections");
  // In English: the same lines empty, the same fault, the same figures.
  const veltara::SpaceSolution english = veltara::SolveSpaceSections(state, veltara::Language::kEnglish);
  Expect(english.figures == solution.figures, where + ": the English sections give other figures");
  Expect(english.sections.size() == solution.sections.size(), where + ": the English sections have other lines");
  for (std::size_t e = 0; e < std::min(english.sections.size(), solution.sections.size()); ++e) {
    Expect(english.sections[e].text.empty() == solution.sections[e].text.empty(),
           where + ": the English sections' line " + std::to_string(e) + " is empty where the default's is not");
  }
  Expect(veltara::EndedByFault(english.sections) == veltara::EndedByFault(solution.sections),
         where + ": the English sections end otherwise");
  Expect(english.sections == veltara::detail::BuildSpaceSectionsStepByStep(state, veltara::Language::kEnglish),
         where + ": the English sections checked step by step are others");
  const veltara::SpaceFigures& f = solution.figures;
  Expect(f.complete == !veltara::EndedByFault(solution.sections), where + ": the figures disagree on the fault");
  for (std::size_t q = 0; q < veltara::kSpaceQuantityCount; ++q) {
    Expect(f.values[q].has_value() == f.printed[q].has_value(), where + ": a value without its text");
    if (f.values[q]) {
      Expect(veltara::NumberToText(*f.values[q]) == *f.printed[q], where + ": a value prints other than its text");
    }
  }

  const veltara::SpaceInputs& s = f.inputs;
  const Matrix matrix{{{s.sigmaX, s.tauXY, s.tauZX}, {s.tauXY, s.sigmaY, s.tauYZ}, {s.tauZX, s.tauYZ, s.sigmaZ}}};
  long double magnitude = 0;
  for (const auto& row : matrix)
    for (long double x : row) magnitude = std::max(magnitude, std::fabs(x));
  // Products of three stresses, and squares of the deviator's, stay well
  // inside the range: no fault is allowed there, up to the equivalent
  // stresses (a safety factor [σ]/Seq may overflow for a Seq near 0).
  if (magnitude < 1e1500L && (magnitude == 0 || magnitude > 1e-1500L)) {
    Expect(f.has(SpaceQuantity::SeqM), where + ": a fault where every product fits");
    if (!s.allowable) Expect(f.complete, where + ": a fault where every product fits");
  }
  if (!f.has(SpaceQuantity::S3)) return 0;

  const std::array<long double, 3> roots{Value(f, SpaceQuantity::S1), Value(f, SpaceQuantity::S2),
                                         Value(f, SpaceQuantity::S3)};
  Expect(roots[0] >= roots[1] && roots[1] >= roots[2], where + ": S1 ≥ S2 ≥ S3 broken");
  // Jacobi squares the entries: only where they fit.
  if (magnitude < 1e2000L && magnitude > 1e-2000L) {
    const std::array<long double, 3> jacobi = JacobiEigenvalues(matrix);
    const long double tolerance = magnitude * 0x1p-52L;
    for (int i = 0; i < 3; ++i) {
      Expect(std::fabs(roots[i] - jacobi[i]) <= tolerance,
             where + ": S" + std::to_string(i + 1) + " is far from Jacobi's eigenvalue");
    }
  }
  if (!f.complete && !f.has(SpaceQuantity::Toct)) return 0;

  const long double t12 = Value(f, SpaceQuantity::T12), t23 = Value(f, SpaceQuantity::T23),
                    t13 = Value(f, SpaceQuantity::T13);
  Expect(t13 >= t12 && t13 >= t23 && t12 >= 0 && t23 >= 0, where + ": T13 is not the largest shear");
  // Below the normal range the denormals' fixed grid is the limit.
  Expect(std::fabs(t12 + t23 - t13) <= t13 * 0x1p-58L + 0x1p-16440L, where + ": T12 + T23 is not T13");
  if (magnitude < 1e1500L && magnitude > 1e-1500L) {
    const long double i1 = Value(f, SpaceQuantity::I1);
    Expect(std::fabs(i1 - (roots[0] + roots[1] + roots[2])) <= magnitude * 0x1p-56L, where + ": I1 is not S1 + S2 + S3");
  }

  // Directions: orthonormal, and along their roots where the roots stand apart.
  const SpaceQuantity cosines[3][3] = {{SpaceQuantity::L1, SpaceQuantity::M1, SpaceQuantity::N1},
                                       {SpaceQuantity::L2, SpaceQuantity::M2, SpaceQuantity::N2},
                                       {SpaceQuantity::L3, SpaceQuantity::M3, SpaceQuantity::N3}};
  std::array<std::array<long double, 3>, 3> v;
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) v[i][k] = Value(f, cosines[i][k]);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const long double dot = v[i][0] * v[j][0] + v[i][1] * v[j][1] + v[i][2] * v[j][2];
      Expect(std::fabs(dot - (i == j ? 1 : 0)) <= 1e-9L, where + ": the directions are not orthonormal");
    }
  }
  if (magnitude > 1e-2000L && magnitude < 1e2000L) {
    for (int i = 0; i < 3; ++i) {
      long double gap = magnitude;
      for (int j = 0; j < 3; ++j) {
        if (j != i) gap = std::min(gap, std::fabs(roots[i] - roots[j]));
      }
      if (gap < magnitude * 1e-6L) continue;
      for (int row = 0; row < 3; ++row) {
        const long double along = matrix[row][0] * v[i][0] + matrix[row][1] * v[i][1] + matrix[row][2] * v[i][2];
        Expect(std::fabs(along - roots[i] * v[i][row]) <= magnitude * 1e-9L,
               where + ": direction " + std::to_string(i + 1) + " is not along its root");
      }
    }
  }

  if (!f.has(SpaceQuantity::SeqIV)) return 0;
  const long double tresca = Value(f, SpaceQuantity::SeqIII), mises = Value(f, SpaceQuantity::SeqIV);
  if (tresca < 1e-2000L || tresca > 1e2000L) return 0;  // their squares leave the range
  Expect(mises <= tresca * (1 + 0x1p-58L) && mises >= tresca * (std::sqrt(3.0L) / 2) * (1 - 0x1p-58L),
         where + ": von Mises's stress is not within √3/2 … 1 of Tresca's");
  return 0;
}
