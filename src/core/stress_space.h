// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Beyond the plane: the stress state in space and the strength theories, as
// two more sections of the report (4 and 5), written in the report's manner.
//
// From σx, σy, σz, τxy, τyz, τzx (texts, as typed) section 4 gives
//   I1, I2, I3      the invariants, and the characteristic cubic
//                   S³ − I1·S² + I2·S − I3 = 0;
//   S1 ≥ S2 ≥ S3    the principal stresses;
//   l, m, n         the direction cosines of each principal direction;
//   T12, T23, T13   the principal shear stresses (Si − Sj)/2, T13 the
//                   absolute maximum, and a line that names it;
//   Soct, Toct      the octahedral normal and shear stress.
// With ν (default 0.3), k = [σt]/[σc] (default 1) and an optional allowable
// stress [σ], section 5 gives the equivalent stress of each theory, numbered
// as the course numbers them,
//   Seq(I) = S1, Seq(II) = S1 − ν(S2 + S3), Seq(III) = S1 − S3,
//   Seq(IV) = √(½[(S1−S2)² + (S2−S3)² + (S3−S1)²]), Seq(M) = S1 − k·S3,
// and, with [σ], each theory's verdict Seq ≤ [σ] and safety factor n = [σ]/Seq
// (not defined when Seq ≤ 0: that theory sees no danger at all).
//
// How the principal stresses are found, so that the printed digits are right:
//   - a direction whose two shears are exactly 0 is principal; its normal
//     stress is a root, and the other two come from the plane formulas
//     m ± √(d² + τ²) of the report. A plane state (σz = τyz = τzx = 0) thus
//     gives B1 and B2 with the report's very bits, and 0;
//   - otherwise from the deviator, taken three times over as 3σ − I1 so that
//     neither a rounded mean stress nor a large one costs digits, and scaled
//     by a power of two so that no power of it overflows or underflows: J2
//     and J3 in twice the precision, the trigonometric solution with the
//     arccos argument clamped into [−1, 1], a double root in closed form (h =
//     3·J3 / (2·J2): roots 2h, −h, −h), each root polished by Newton steps on
//     the rounded deviator's own cubic s³ − t·s² − J2·s − J3 (its trace t is
//     a rounding, but beside two close roots it counts; a step longer than
//     6q, where the roots lie within ±2q, is not taken), and two roots
//     closer than the arccos can tell apart split about the point between
//     them where the cubic's slope vanishes;
//   - each root that stands apart from the others then polished once more,
//     by Newton steps on det(σ − S·1) in twice the precision: a root many
//     decades below the largest keeps its own digits (1 beside 6.5536E1564
//     is 1), not the rounding of the mean stress it was found beside;
//   - differences of roots (T12, T23, T13, Toct, Seq(III), Seq(IV)) from the
//     deviator's roots, not from the rounded stresses, unless both stresses
//     are their own and far below the deviator's size;
//   - when I3 is exactly 0, a root within a few units in the last place of
//     the largest one is 0;
//   - a state with an entry within a factor 16 of the range's end solved as
//     a quarter of itself, so that 3σ − I1 and I1 + 3·S stay in the range.
// Roots within a few units in the last place of the deviator's largest are
// one repeated root; its directions are any orthonormal set, and the text
// says so. A root that stands apart from the others (by more than 2^-40 of
// the largest) has its own digits right; two closer roots are right to a few
// units in the last place of the largest root, and a difference of roots to
// a few of the largest difference: the gap of two roots that lie closer than
// that is not known better.
//
// Every operation runs in extended arithmetic, in the order written in
// stress_space_calculation.h and the headers of its families. An overflow or
// an invalid operation ends the sections with the report's two fault lines:
// I2 or I3 beyond the range (stresses of about 1e2466, or 1e1644 for
// products of three), a safety factor of an equivalent stress near 0 beside
// a large [σ]. Toct and Seq(IV) square the roots' differences scaled to near
// 1, so that neither a difference of 1e2470 nor one of 3e-4930 leaves the
// range there. Only the conversions, which come first, throw (EConvertError
// naming the first bad text, in the order σx, σy, σz, τxy, τyz, τzx, ν, k,
// [σ]).
//
// Worked example, σx 100, σy 20, τxy −20 (the rest 0), [σ] 160:
//   S1 = 104.721359549996, S2 = 15.2786404500042, S3 = 0,
//   T13 = 52.3606797749979, Seq(III) = 104.721359549996,
//   Seq(IV) = 97.9795897113271, n(IV) = 1.63299316185545.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "core/real.h"
#include "core/section_figures.h"
#include "core/stress_report.h"

namespace veltara {

// The sections' inputs, as typed. An empty allowable stress means none.
struct SpaceTexts {
  std::string sigmaX = "0", sigmaY = "0", sigmaZ = "0";
  std::string tauXY = "0", tauYZ = "0", tauZX = "0";
  std::string nu = "0.3", k = "1", allowable;

  bool operator==(const SpaceTexts&) const = default;
};

// The fields' defaults (σz = τyz = τzx = 0, ν = 0.3, k = 1, no [σ]) as the
// current decimal separator writes them, so that a front end can show them
// and read them back under any separator: "0,3" where the separator is ",".
SpaceTexts DefaultSpaceTexts();
SpaceTexts DefaultSpaceTexts(const Presentation& presentation);  // with its separator

// The plane exercise of the report as a state in space: σz = τyz = τzx = 0,
// the rest at their defaults (DefaultSpaceTexts).
SpaceTexts PlaneSpaceTexts(const InitialValues& exercise);
SpaceTexts PlaneSpaceTexts(const InitialValues& exercise, const Presentation& presentation);

// The numbers the sections print, by their names in the text.
enum class SpaceQuantity {
  I1, I2, I3,
  S1, S2, S3,
  L1, M1, N1, L2, M2, N2, L3, M3, N3,
  T12, T23, T13, Soct, Toct,
  SeqI, SeqII, SeqIII, SeqIV, SeqM,
  NI, NII, NIII, NIV, NM,
  kCount,
};
inline constexpr std::size_t kSpaceQuantityCount = static_cast<std::size_t>(SpaceQuantity::kCount);

// A quantity's name as the text writes it: "I1", "S1", "l1", "T13", "Soct",
// "Seq(III)", "n(IV)", …
const char* SpaceQuantityName(SpaceQuantity quantity);

struct SpaceInputs {
  Real sigmaX = 0, sigmaY = 0, sigmaZ = 0, tauXY = 0, tauYZ = 0, tauZX = 0;
  Real nu = 0, k = 0;
  std::optional<Real> allowable;
  bool operator==(const SpaceInputs&) const = default;
};

// The sections' figures, and what they say beside their numbers.
struct SpaceFigures : SectionFigures<SpaceQuantity, kSpaceQuantityCount, SpaceInputs> {
  bool repeatedRoot = false;                 // two or three principal stresses are one
  std::array<std::optional<bool>, 5> holds;  // Seq ≤ [σ], theories I, II, III, IV, M; with [σ] only

  bool operator==(const SpaceFigures&) const = default;
};

// Sections 4 and 5 as report events (lines only), to follow a report.
// Throws only the conversions' EConvertError. In English the course's S1,
// T13, Seq(…), n(…) stay; the inputs are σx … τzx, ν and [σ] (the course's
// Bx … Tzx, ni and [B]); the Latin lines become notes in parentheses, so that
// the lines and their numbers are the default's.
Report BuildSpaceSections(const SpaceTexts& texts, Language language = Language::kBulgarian);
// The same in the presentation's language and with its separator; the form
// above takes the process's (CurrentPresentation).
Report BuildSpaceSections(const SpaceTexts& texts, const Presentation& presentation);

// The same calculation, its printed numbers and their values.
SpaceFigures SolveSpaceFigures(const SpaceTexts& texts);
SpaceFigures SolveSpaceFigures(const SpaceTexts& texts, const Presentation& presentation);

// One run giving both.
struct SpaceSolution {
  Report sections;
  SpaceFigures figures;
};
SpaceSolution SolveSpaceSections(const SpaceTexts& texts, Language language = Language::kBulgarian);
SpaceSolution SolveSpaceSections(const SpaceTexts& texts, const Presentation& presentation);

namespace detail {
// The sections as they would be if every operation were checked as it runs:
// what the at-once calculation is held to.
Report BuildSpaceSectionsStepByStep(const SpaceTexts& texts, Language language = Language::kBulgarian);
}  // namespace detail

}  // namespace veltara
