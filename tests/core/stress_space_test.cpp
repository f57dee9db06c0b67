// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stress_space.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/exceptions.h"
#include "core/number_text.h"
#include "core/stress_report.h"

namespace veltara {
namespace {

using Q = SpaceQuantity;

// Keeps the events in order but drops everything except their text, so a comparison through it
// cannot tell an ordinary line from another kind of event; a test that cares about the kind has to
// look at the events themselves.
std::vector<std::string> Lines(const Report& report) {
  std::vector<std::string> lines;
  for (const ReportEvent& event : report) lines.push_back(event.text);
  return lines;
}

// The shears go in the order xy, yz, zx, and swapping two of them gives a different state without
// any error. nu and k are not set here, so they keep the defaults of SpaceTexts, which the worked
// example prints as 0.3 and 1.
SpaceTexts State(std::string sx, std::string sy, std::string sz, std::string txy, std::string tyz, std::string tzx,
                 std::string allowable = "") {
  SpaceTexts texts;
  texts.sigmaX = std::move(sx);
  texts.sigmaY = std::move(sy);
  texts.sigmaZ = std::move(sz);
  texts.tauXY = std::move(txy);
  texts.tauYZ = std::move(tyz);
  texts.tauZX = std::move(tzx);
  texts.allowable = std::move(allowable);
  return texts;
}

// The sections of a worked example, line for line: what a student reads.
TEST(BuildSpaceSections, WorkedExampleLineForLine) {
  // The numbers can be redone by hand: I1 = 100 + 20 + 0 = 120 and I2 = 100·20 - 20² = 1600, so S1
  // and S2 are 60 ± √2000 = 60 ± 44.72. Seq(II) = 104.72 - 0.3·(15.28 + 0) = 100.14, Seq(IV) =
  // √(120² - 3·1600) = √9600 = 97.98, and each n is 100 divided by its Seq.
  const std::vector<std::string> expected = {
      "4. Обемно напрегнато състояние.",
      "(Obemno napregnato systoqnie.)",
      "",
      "Bx = 100   By = 20   Bz = 0",
      "Txy = -20   Tyz = 0   Tzx = 0",
      "Легенда (Legenda): σ1, σ2, σ3 - S1, S2, S3",
      "",
      "I1 = 120",
      "I2 = 1600",
      "I3 = 0",
      "S^3 - I1*S^2 + I2*S - I3 = 0",
      "",
      "S1 = 104.721359549996",
      "S2 = 15.2786404500042",
      "S3 = 0",
      "",
      "l1 = 0.97324898946773",
      "m1 = -0.229752920547361",
      "n1 = 0",
      "l2 = 0.229752920547361",
      "m2 = 0.97324898946773",
      "n2 = 0",
      "l3 = 0",
      "m3 = 0",
      "n3 = 1",
      "",
      "T12 = 44.7213595499958",
      "T23 = 7.6393202250021",
      "T13 = 52.3606797749979",
      "Абсолютно най-голямото тангенциално напрежение е T13 = 52.3606797749979.",
      "(Absolutno nai-golqmoto tangencialno naprevenie e T13 = 52.3606797749979.)",
      "",
      "Soct = 40",
      "Toct = 46.1880215351701",
      "",
      "5. Теории на якостта.",
      "(Teorii na qkostta.)",
      "",
      "ni = 0.3   k = 1   [B] = 100",
      "",
      "Seq(I) = 104.721359549996",
      "Seq(II) = 100.137767414995",
      "Seq(III) = 104.721359549996",
      "Seq(IV) = 97.9795897113271",
      "Seq(M) = 104.721359549996",
      "",
      "n(I) = 0.954915028125263",
      "Seq(I) > [B] - не издържа (ne izdyrva)",
      "",
      "n(II) = 0.998624221224909",
      "Seq(II) > [B] - не издържа (ne izdyrva)",
      "",
      "n(III) = 0.954915028125263",
      "Seq(III) > [B] - не издържа (ne izdyrva)",
      "",
      "n(IV) = 1.02062072615966",
      "Seq(IV) <= [B] - издържа (izdyrva)",
      "",
      "n(M) = 0.954915028125263",
      "Seq(M) > [B] - не издържа (ne izdyrva)",
  };
  const Report report = BuildSpaceSections(State("100", "20", "0", "-20", "0", "0", "100"));
  EXPECT_EQ(Lines(report), expected);
  // Lines discards the event kind, so equal texts alone would not show that every event is an
  // ordinary line.
  for (const ReportEvent& event : report) EXPECT_TRUE(event.isLine());
}

// Worked examples from textbooks, and states whose answers are known
// exactly: every printed number is the exact one.
struct StateRow {
  // Also becomes the suffix of the generated test's name, so it must be unique in the table and
  // hold only letters, digits or underscores, as GoogleTest requires.
  const char* name;
  SpaceTexts texts;
  // Only the quantities listed here are checked, so a row can name just those that matter for its
  // case. They are compared as text: "100" and "1E2" would differ.
  std::vector<std::pair<Q, const char*>> printed;
};
// GoogleTest finds this overload by argument-dependent lookup and shows the row's name in its
// messages; without it, the row would be dumped as raw bytes.
void PrintTo(const StateRow& row, std::ostream* out) { *out << row.name; }

class SpaceStates : public ::testing::TestWithParam<StateRow> {};

TEST_P(SpaceStates, PrintTheKnownAnswers) {
  const SpaceFigures figures = SolveSpaceFigures(GetParam().texts);
  EXPECT_TRUE(figures.complete);
  for (const auto& [quantity, text] : GetParam().printed) {
    // An ASSERT rather than an EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(figures[quantity]) << SpaceQuantityName(quantity);
    EXPECT_EQ(*figures[quantity], text) << SpaceQuantityName(quantity);
  }
}

// Takes the state by value and returns it, so that a table row can wrap a State call in place and
// replace the default nu and k.
SpaceTexts WithNuK(SpaceTexts texts, std::string nu, std::string k) {
  texts.nu = std::move(nu);
  texts.k = std::move(k);
  return texts;
}

// Two rows traced. WholeNumberRootsOfACoupledState: I1 = 7, I2 = 11 - (9 + 1 + 1) = 0 and I3 =
// -36, so S³ - 7S² + 36 = 0, which 6, 3 and -2 solve. PoissonAndMohrTheories: with S = 100, 0,
// -50, both Seq(II) = 100 - 0.25·(0 - 50) and Seq(M) = 100 - 0.25·(-50) give 112.5, while Seq(III)
// = 100 + 50 = 150.
INSTANTIATE_TEST_SUITE_P(
    Table, SpaceStates,
    ::testing::Values(
        // Textbook: S = 100, 100, 0; Seq(III) = Seq(IV) = 100.
        StateRow{"EqualNormalStressesNoShear", State("100", "100", "0", "0", "0", "0"),
                 {{Q::S1, "100"}, {Q::S2, "100"}, {Q::S3, "0"}, {Q::T13, "50"}, {Q::SeqIII, "100"},
                  {Q::SeqIV, "100"}}},
        // Textbook: S1 = 104.7, S2 = 15.3, S3 = 0; Seq(III) = 104.7, Seq(IV) = 98.0.
        StateRow{"TextbookPlaneState", State("100", "20", "0", "-20", "0", "0"),
                 {{Q::S1, "104.721359549996"}, {Q::S2, "15.2786404500042"}, {Q::S3, "0"},
                  {Q::SeqIII, "104.721359549996"}, {Q::SeqIV, "97.9795897113271"}}},
        // B1 and B2 of the same sign: the largest shear is T13, not T(max/min) = 25.
        StateRow{"AbsoluteMaximumShearIsNotTheInPlaneOne", State("100", "50", "0", "0", "0", "0"),
                 {{Q::S1, "100"}, {Q::S2, "50"}, {Q::S3, "0"}, {Q::T12, "25"}, {Q::T23, "25"}, {Q::T13, "50"}}},
        StateRow{"WholeNumberRootsOfACoupledState", State("1", "1", "5", "-3", "-1", "1"),
                 {{Q::I1, "7"}, {Q::I2, "0"}, {Q::I3, "-36"}, {Q::S1, "6"}, {Q::S2, "3"}, {Q::S3, "-2"},
                  {Q::T12, "1.5"}, {Q::T23, "2.5"}, {Q::T13, "4"}, {Q::L3, "0.707106781186548"},
                  {Q::M3, "0.707106781186548"}, {Q::N3, "0"}}},
        StateRow{"PureShearHasZeroMiddleRoot", State("0", "0", "0", "50", "0", "0"),
                 {{Q::S1, "50"}, {Q::S2, "0"}, {Q::S3, "-50"}, {Q::T13, "50"}, {Q::L2, "0"}, {Q::N2, "1"}}},
        StateRow{"CoupledPureShear", State("0", "0", "0", "1", "1", "1"),
                 {{Q::S1, "2"}, {Q::S2, "-1"}, {Q::S3, "-1"}, {Q::Soct, "0"}}},
        StateRow{"DoubleRootBelow", State("1", "1", "1", "1", "1", "1"),
                 {{Q::S1, "3"}, {Q::S2, "0"}, {Q::S3, "0"}, {Q::T12, "1.5"}, {Q::T23, "0"}}},
        StateRow{"DoubleRootAbove", State("-1", "-1", "-1", "-1", "-1", "-1"),
                 {{Q::S1, "0"}, {Q::S2, "0"}, {Q::S3, "-3"}, {Q::T12, "0"}, {Q::T23, "1.5"}}},
        StateRow{"Hydrostatic", State("-7.5", "-7.5", "-7.5", "0", "0", "0"),
                 {{Q::S1, "-7.5"}, {Q::S2, "-7.5"}, {Q::S3, "-7.5"}, {Q::T13, "0"}, {Q::Toct, "0"},
                  {Q::Soct, "-7.5"}, {Q::SeqI, "-7.5"}, {Q::SeqIV, "0"}}},
        StateRow{"UniaxialTensionIsItsOwnEquivalent", State("160", "0", "0", "0", "0", "0", "160"),
                 {{Q::SeqI, "160"}, {Q::SeqII, "160"}, {Q::SeqIII, "160"}, {Q::SeqIV, "160"}, {Q::SeqM, "160"},
                  {Q::NI, "1"}, {Q::NIV, "1"}, {Q::Toct, "75.4247233265651"}}},
        StateRow{"PoissonAndMohrTheories", WithNuK(State("100", "-50", "0", "0", "0", "0"), "0.25", "0.25"),
                 {{Q::S1, "100"}, {Q::S2, "0"}, {Q::S3, "-50"}, {Q::SeqII, "112.5"}, {Q::SeqM, "112.5"},
                  {Q::SeqIII, "150"}}},
        // The stresses round to one, their differences do not: the shears,
        // the order and the directions come from the differences.
        StateRow{"HugeMeanStressBesideAShear", State("1e1560", "1e1560", "1e1560", "1", "0", "0"),
                 {{Q::S1, "1E1560"}, {Q::S3, "1E1560"}, {Q::T12, "0.5"}, {Q::T23, "0.5"}, {Q::T13, "1"},
                  {Q::L1, "0.707106781186548"}, {Q::M1, "0.707106781186548"}, {Q::N2, "1"},
                  {Q::M3, "-0.707106781186548"}}},
        StateRow{"ShearFreeX", State("30", "10", "-10", "0", "10", "0"),
                 {{Q::S1, "30"}, {Q::S2, "14.142135623731"}, {Q::S3, "-14.142135623731"},
                  {Q::L1, "1"}, {Q::M1, "0"}, {Q::N1, "0"}}},
        StateRow{"ShearFreeY", State("10", "30", "-10", "0", "0", "10"),
                 {{Q::S1, "30"}, {Q::S2, "14.142135623731"}, {Q::S3, "-14.142135623731"},
                  {Q::L1, "0"}, {Q::M1, "1"}, {Q::N1, "0"}}},
        // Roots many decades apart beside shears too small to move them: each
        // root keeps its own digits, not a rounding of the largest.
        StateRow{"RootsFarApartKeepTheirOwnDigits",
                 State("65536e1560", "1e1560", "1", "1090519040e-4940", "-2147483648e-4940", "0"),
                 {{Q::S1, "6.5536E1564"}, {Q::S2, "1E1560"}, {Q::S3, "1"}, {Q::T23, "5E1559"}}},
        StateRow{"SmallRootsBesideALargeOne", State("1e6", "1", "1e-6", "1e-3", "1e-3", "1e-3"),
                 {{Q::S1, "1000000"}, {Q::S2, "1.000000999999"}, {Q::S3, "-9.98000002000879E-13"},
                  {Q::T23, "0.500000499999998"}}},
        // A shear-free direction's block of stresses so small that their
        // squares underflow: the block's roots still come out whole.
        StateRow{"TinyBlockBesideAFreeDirection", State("1e-4000", "3e-4000", "-2e-4000", "1e-4000", "0", "0"),
                 {{Q::S1, "3.4142135623731E-4000"}, {Q::S2, "5.85786437626905E-4001"}, {Q::S3, "-2E-4000"}}},
        StateRow{"TinyBlockWithoutShear", State("1e-4000", "2e-4000", "-1e-4000", "0", "0", "0"),
                 {{Q::S1, "2E-4000"}, {Q::S2, "1E-4000"}, {Q::S3, "-1E-4000"}, {Q::T13, "1.5E-4000"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// diag(a, b, c) turned by the 3-4-5 rotations about z and then x: with the
// factor 625 every entry is a whole number, and the roots are exactly 625·a,
// 625·b and 625·c, however the state lies.
struct Turned {
  // The six independent entries of a symmetric 3×3 matrix, kept as integers so that no rounding
  // enters before the state becomes text.
  std::int64_t sx, sy, sz, txy, tyz, tzx;
};
// Computes R·diag(a, b, c)·Rᵀ in integers. R is the product of two matrices that are each 5 times
// a rotation, so its rows have length 25 and the roots are scaled by 25² = 625. For (3, 1, -2) the
// normal stresses are 1075, -287 and 462 and the shears 360, 1284 and 480; the normal stresses add
// up to 1250 = 625·(3 + 1 - 2).
Turned Turn(std::int64_t a, std::int64_t b, std::int64_t c) {
  // 5·R for R about z (cos 3/5, sin 4/5), then about x.
  const std::int64_t rz[3][3] = {{3, -4, 0}, {4, 3, 0}, {0, 0, 5}};
  const std::int64_t rx[3][3] = {{5, 0, 0}, {0, 3, -4}, {0, 4, 3}};
  // Must start at zero, since the loops below add into it; the same holds for m.
  std::int64_t r[3][3] = {};
  // rx stands on the left, so the turn about z is applied first. The rows come out as (15, -20,
  // 0), (12, 9, -20) and (16, 12, 15), each with squares adding up to 625 and each orthogonal to
  // the other two.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) r[i][j] += rx[i][k] * rz[k][j];
  const std::int64_t d[3] = {a, b, c};
  std::int64_t m[3][3] = {};
  // The second factor is read as r[j][k], not r[k][j], which makes it the transpose. That keeps m
  // symmetric and its roots those of d times 625.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) m[i][j] += r[i][k] * d[k] * r[j][k];
  // m is symmetric, so m[2][0] serves for zx just as m[0][2] would.
  return {m[0][0], m[1][1], m[2][2], m[0][1], m[1][2], m[2][0]};
}

// The offset goes on the three normal stresses only. That adds a multiple of the identity, which
// moves every root by the same offset and leaves the shears and the principal directions alone.
SpaceTexts TurnedState(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t offset = 0) {
  const Turned t = Turn(a, b, c);
  return State(std::to_string(t.sx + offset), std::to_string(t.sy + offset), std::to_string(t.sz + offset),
               std::to_string(t.txy), std::to_string(t.tyz), std::to_string(t.tzx));
}

struct TurnedRow {
  const char* name;
  // a, b and c are multiplied by 625 but the offset is not: the roots are 625·a + offset and so
  // on. They may come in any order, since the test sorts them. Values should stay within 15
  // significant digits, the length to which the figures print, or the whole-number comparison no
  // longer holds.
  std::int64_t a, b, c, offset;
};
void PrintTo(const TurnedRow& row, std::ostream* out) { *out << row.name; }

class TurnedStates : public ::testing::TestWithParam<TurnedRow> {};

// The same principal stresses after the state is turned, printed exactly.
TEST_P(TurnedStates, KeepTheirPrincipalStresses) {
  const TurnedRow& row = GetParam();
  std::array<std::int64_t, 3> roots{625 * row.a + row.offset, 625 * row.b + row.offset, 625 * row.c + row.offset};
  // Sorting through reverse iterators puts the largest first, the order of S1, S2 and S3.
  std::sort(roots.rbegin(), roots.rend());
  const SpaceFigures figures = SolveSpaceFigures(TurnedState(row.a, row.b, row.c, row.offset));
  // Stops the test before the dereferences below when the solution did not finish.
  ASSERT_TRUE(figures.complete);
  EXPECT_EQ(*figures[Q::S1], std::to_string(roots[0]));
  EXPECT_EQ(*figures[Q::S2], std::to_string(roots[1]));
  EXPECT_EQ(*figures[Q::S3], std::to_string(roots[2]));
  // After sorting, equal roots are neighbours, so two comparisons find any repetition, a triple
  // root included.
  EXPECT_EQ(figures.repeatedRoot, roots[0] == roots[1] || roots[1] == roots[2]);
  // I1 = S1 + S2 + S3, as printed.
  EXPECT_EQ(*figures[Q::I1], std::to_string(roots[0] + roots[1] + roots[2]));
}

// In HugeMeanStress the roots are 1000000001875, 1000000000625 and 999999998750: they differ only
// from the tenth digit on, and the sum 3000000001250 must still print whole. DoubleZeroRoot and
// DistinctNegative list their values out of order, so they also exercise the sorting of the roots.
INSTANTIATE_TEST_SUITE_P(
    Table, TurnedStates,
    ::testing::Values(TurnedRow{"Distinct", 3, 1, -2, 0}, TurnedRow{"DistinctNegative", -5, -1, -9, 0},
                      TurnedRow{"DoubleRootAboveTheSingle", 2, 2, -1, 0},
                      TurnedRow{"DoubleRootBelowTheSingle", 4, -3, -3, 0},
                      TurnedRow{"DoubleZeroRoot", 0, 0, 7, 0}, TurnedRow{"ZeroMiddleRoot", 5, 0, -4, 0},
                      // A huge mean stress beside small shears costs no digits.
                      TurnedRow{"HugeMeanStress", 3, 1, -2, 1000000000000},
                      TurnedRow{"HugeMeanStressDoubleRoot", 1, 1, -1, -100000000000000},
                      TurnedRow{"TripleRootIsHydrostatic", 2, 2, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The exercise's plane state: S1 ≥ S2 ≥ S3 are B1, B2 and 0 in order, with
// the report's very bits.
TEST(SolveSpaceFigures, PlaneStateGivesTheReportsPrincipalStressesAndZero) {
  // A fixed seed, so every run goes through the same 500 exercises.
  std::mt19937_64 random(26);
  for (int i = 0; i < 500; ++i) {
    // Gives a five-digit number from 10000 to 99999.
    const Derivation derivation = DeriveInitialValues(std::to_string(10000 + random() % 90000));
    ASSERT_TRUE(derivation.succeeded());
    const InitialValues& exercise = derivation.values;
    const StressFigures plane = SolveStressFigures(exercise);
    const SpaceFigures space = SolveSpaceFigures(PlaneSpaceTexts(exercise));
    ASSERT_TRUE(space.complete);
    // The third root is the zero stress normal to the plane. Where it belongs depends on the
    // signs: first when B1 and B2 are both negative, last when both are positive, between them
    // otherwise.
    std::array<Real, 3> expected{*plane.value(Quantity::B1), *plane.value(Quantity::B2), Real(0)};
    std::sort(expected.begin(), expected.end(), [](Real a, Real b) { return b < a; });
    // Compared for equality with no tolerance, so a solver that reached the same roots by a
    // differently rounded route would fail here.
    EXPECT_EQ(*space.value(Q::S1), expected[0]) << exercise.sigmaX;
    EXPECT_EQ(*space.value(Q::S2), expected[1]) << exercise.sigmaX;
    EXPECT_EQ(*space.value(Q::S3), expected[2]) << exercise.sigmaX;
  }
}

// The sections follow the report even where a fault ended it: τxy = 0 ends
// the report at alfa2, yet the principal stresses are defined.
TEST(SolveSpaceFigures, DefinedWhereTheReportFaulted) {
  const InitialValues exercise{"10", "5", "0", "37"};
  // Confirms the premise: if this exercise stopped faulting in the report, the checks below would
  // pass without showing what the test is for.
  EXPECT_TRUE(EndedByFault(BuildStressReport(exercise)));
  const SpaceFigures figures = SolveSpaceFigures(PlaneSpaceTexts(exercise));
  EXPECT_TRUE(figures.complete);
  EXPECT_EQ(*figures[Q::S1], "10");
  EXPECT_EQ(*figures[Q::S2], "5");
  // (10 - 0) / 2 = 5, with the zero root taking part; the in-plane pair alone would give 2.5.
  EXPECT_EQ(*figures[Q::T13], "5");
}

// Whole-number states at random; two roots 2^-54 of the largest apart, whose
// directions the rounding of σ − S·I turns within their plane; and stresses
// so small that the products of σ − S·I underflow.
TEST(SolveSpaceFigures, DirectionsAreOrthonormal) {
  std::vector<SpaceTexts> states{State("41228e-4940", "786432e-4940", "-184549375", "0", "1", "-1"),
                                 State("999948288e-4940", "16777216e-4940", "0", "0", "0", "0")};
  std::mt19937_64 random(7);
  for (int i = 0; i < 300; ++i) {
    // Whole numbers from -200 to 200. The six calls below are arguments of one function, whose
    // order of evaluation C++ leaves open, so another compiler may deal the same random numbers to
    // different components.
    auto value = [&random] { return std::to_string(static_cast<int>(random() % 401) - 200); };
    states.push_back(State(value(), value(), value(), value(), value(), value()));
  }
  for (const SpaceTexts& state : states) {
    const SpaceFigures f = SolveSpaceFigures(state);
    ASSERT_TRUE(f.complete);
    // One row for each principal direction, its components l, m and n across, so that the product
    // of two rows is the cosine of the angle between two directions.
    const std::array<std::array<long double, 3>, 3> v = {{
        {ToDouble(*f.value(Q::L1)), ToDouble(*f.value(Q::M1)), ToDouble(*f.value(Q::N1))},
        {ToDouble(*f.value(Q::L2)), ToDouble(*f.value(Q::M2)), ToDouble(*f.value(Q::N2))},
        {ToDouble(*f.value(Q::L3)), ToDouble(*f.value(Q::M3)), ToDouble(*f.value(Q::N3))},
    }};
    // All nine products must match the identity matrix: 1 for a direction with itself, 0 for two
    // different ones. The test says nothing of a direction's sign or of whether it belongs to its
    // root.
    for (int a = 0; a < 3; ++a) {
      for (int b = 0; b < 3; ++b) {
        const long double dot = v[a][0] * v[b][0] + v[a][1] * v[b][1] + v[a][2] * v[b][2];
        EXPECT_NEAR(static_cast<double>(dot), a == b ? 1.0 : 0.0, 1e-9)
            << state.sigmaX << " " << state.sigmaY << " " << state.sigmaZ << " " << a << " " << b;
      }
    }
  }
}

TEST(BuildSpaceSections, RepeatedRootIsSaid) {
  const std::vector<std::string> lines = Lines(BuildSpaceSections(State("100", "100", "0", "0", "0", "0")));
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Кратно главно напрежение: всяка ортонормирана тройка посоки към него е главна; дадена е една."),
            lines.end());
  // The counterpart with three different roots, 100, 50 and 0: the sentence must be absent, or a
  // program that printed it every time would pass.
  const std::vector<std::string> distinct = Lines(BuildSpaceSections(State("100", "50", "0", "0", "0", "0")));
  // Looks for the opening word only, so a reworded ending of the sentence would still be caught.
  EXPECT_EQ(std::find_if(distinct.begin(), distinct.end(),
                         [](const std::string& line) { return line.starts_with("Кратно"); }),
            distinct.end());
}

// Where a fault ends the sections: the lines before it, then the report's
// two error lines.
struct FaultRow {
  const char* name;
  SpaceTexts texts;
  // Counts the empty lines too, but not the two error lines themselves.
  std::size_t linesBeforeFault;
};
void PrintTo(const FaultRow& row, std::ostream* out) { *out << row.name; }

class SpaceFaults : public ::testing::TestWithParam<FaultRow> {};

TEST_P(SpaceFaults, EndWithTheErrorLines) {
  const Report report = BuildSpaceSections(GetParam().texts);
  const std::vector<std::string> lines = Lines(report);
  // Must be an ASSERT: with fewer than two lines, the indexing below would run out of bounds.
  ASSERT_EQ(lines.size(), GetParam().linesBeforeFault + 2);
  EXPECT_EQ(lines[lines.size() - 2], kFaultLineCyrillic);
  EXPECT_EQ(lines.back(), kFaultLineLatin);
  EXPECT_FALSE(SolveSpaceFigures(GetParam().texts).complete);
  // Both ways of calculating must stop at the same operation, so the whole reports are compared,
  // not only the last lines.
  EXPECT_EQ(report, detail::BuildSpaceSectionsStepByStep(GetParam().texts));
}

// InvariantOverflows: the product in I3 is about 1e6000, and the report stops after the heading,
// the stresses, the legend and an empty line, 7 in all, with no invariant printed.
// SafetyFactorOverflows: n(I) = 1e10 / 1e-4940 = 1e4950 is out of range. The worked example has 46
// lines before n(I); here the roots 1e-4940, 0, 0 repeat, and the note on that adds two, making
// 48. A line added to the sections changes these counts.
INSTANTIATE_TEST_SUITE_P(
    Table, SpaceFaults,
    ::testing::Values(FaultRow{"InvariantOverflows", State("1e2000", "1e2000", "1e2000", "0", "0", "1"),
                               7},
                      FaultRow{"SafetyFactorOverflows", State("1e-4940", "0", "0", "0", "0", "0", "1e10"), 48}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BuildSpaceSections, ConversionsNameTheFirstBadText) {
  // Two texts are bad, in σz and τyz. The message must name 'x', which fixes the order of
  // conversion: the normal stresses come before the shears.
  SpaceTexts texts = State("1", "2", "x", "4", "y", "6");
  try {
    BuildSpaceSections(texts);
    // Reached only if nothing was thrown.
    FAIL();
  } catch (const EConvertError& error) {
    EXPECT_STREQ(error.what(), "'x' is not a valid floating point value");
  }
  texts = State("1", "2", "3", "4", "5", "6", "[160]");
  EXPECT_THROW(BuildSpaceSections(texts), EConvertError);
  // Takes the bad allowable stress out again, so that the next throw can come only from nu.
  texts.allowable.clear();
  texts.nu = "";
  EXPECT_THROW(BuildSpaceSections(texts), EConvertError);
}

// A decimal text for each kind of value: zeros, small integers, decimals,
// and magnitudes near the edges where the products overflow or underflow.
std::string RandomStressText(std::mt19937_64& random) {
  static const char* const kFixed[] = {"0", "-0", "1", "-1", "2", "10", "0.1", "0.7", "12.6", "-37"};
  static const int kExponents[] = {-4950, -2000, -1640, -300, -20, 0, 5, 20, 300, 1640, 1650, 2466, 4931};
  // A quarter of the texts come from the fixed list, a quarter take an exponent from the extreme
  // ones, and half take one from -3 to 3, so ordinary states stay common among the edge cases.
  const std::uint64_t choice = random() % 4;
  if (choice == 0) return kFixed[random() % std::size(kFixed)];
  const int exponent = choice == 1 ? kExponents[random() % std::size(kExponents)] : static_cast<int>(random() % 7) - 3;
  // The leading digit is 1 to 9, so this branch never yields a zero; zeros come from the fixed
  // list. The digits after the point are not padded: 7 gives ".7", not ".007". A typical text is
  // "-4.37e1640".
  return (random() % 2 ? "-" : "") + std::to_string(1 + random() % 9) + "." + std::to_string(random() % 1000) + "e" +
         std::to_string(exponent);
}

// All at once, the flags read at the end, gives what checking each
// operation gives: the same lines, and a fault at the same one.
TEST(BuildSpaceSections, AgreesWithTheStepByStepCalculationOnRandomInputs) {
  std::mt19937_64 random(2026);
  // Counts the reports that ended by a fault, so that the check after the loop can show that the
  // fault paths were reached.
  int faulted = 0;
  for (int i = 0; i < 5000; ++i) {
    SpaceTexts texts = State(RandomStressText(random), RandomStressText(random), RandomStressText(random),
                             RandomStressText(random), RandomStressText(random), RandomStressText(random));
    // Leaves τxy as the only possible shear in about a third of the states, which makes z a
    // shear-free direction; independent random shears would seldom do so.
    if (random() % 3 == 0) texts.tauYZ = texts.tauZX = "0";
    if (random() % 2 == 0) texts.allowable = RandomStressText(random);
    Report report;
    try {
      report = BuildSpaceSections(texts);
    } catch (const EConvertError&) {
      // A text refused by one way must be refused by the other as well. There is then no report to
      // compare, so the loop goes on.
      EXPECT_THROW(detail::BuildSpaceSectionsStepByStep(texts), EConvertError);
      continue;
    }
    ASSERT_EQ(report, detail::BuildSpaceSectionsStepByStep(texts))
        << texts.sigmaX << " " << texts.sigmaY << " " << texts.sigmaZ << " " << texts.tauXY << " " << texts.tauYZ
        << " " << texts.tauZX;
    faulted += EndedByFault(report);
  }
  // Without this, a change to the random texts could leave hardly any faults, and the agreement
  // above would be proved for easy inputs only.
  EXPECT_GT(faulted, 200);
}

TEST(SolveSpaceSections, OneRunGivesTheSectionsAndFiguresThatPrintAsTheirTexts) {
  // The last state ends in a fault at the safety factor, so the agreement is also checked where
  // the solution is only partly filled.
  for (const SpaceTexts& texts : {State("100", "20", "0", "-20", "0", "0", "160"), State("1", "1", "5", "-3", "-1", "1"),
                                  State("1e-4940", "0", "0", "0", "0", "0", "1e10")}) {
    const SpaceSolution solution = SolveSpaceSections(texts);
    EXPECT_EQ(solution.sections, BuildSpaceSections(texts));
    EXPECT_EQ(solution.figures, SolveSpaceFigures(texts));
    for (std::size_t q = 0; q < kSpaceQuantityCount; ++q) {
      // A value and its text must be present or absent together. The dereferences below rely on
      // it, hence the ASSERT.
      ASSERT_EQ(solution.figures.values[q].has_value(), solution.figures.printed[q].has_value());
      if (solution.figures.values[q]) {
        EXPECT_EQ(NumberToText(*solution.figures.values[q]), *solution.figures.printed[q]);
      }
    }
  }
}

// The numbers a line prints: each word after "= " that starts as a number does.
std::vector<std::string> NumbersIn(const std::string& line) {
  // "Bx = 100   By = 20   Bz = 0" gives 100, 20 and 0. Punctuation stays attached, so "T13 = 50."
  // gives "50.". Only neighbouring duplicates are removed at the end, so three equal stresses in
  // one line shrink to one entry; this is harmless as long as both lines compared go through here.
  std::vector<std::string> numbers;
  for (std::size_t at = line.find("= "); at != std::string::npos; at = line.find("= ", at + 2)) {
    const std::size_t start = at + 2;
    if (start >= line.size()) break;
    const char c = line[start];
    // Skips what follows an equals sign without being a number, such as the bracket in "Seq(IV) <=
    // [B]".
    if (!(c >= '0' && c <= '9') && c != '-' && c != 'I' && c != 'N') continue;
    // When the number ends the line, find returns npos; the count is then huge, and substr cuts it
    // off at the end of the string.
    numbers.push_back(line.substr(start, line.find(' ', start) - start));
  }
  // A line in both Bulgarian and Latin says its number twice.
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

bool HoldsCyrillic(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // char may be signed, and then bytes from 0x80 up are negative and would never fall in the
    // range below. Those bytes only lead a UTF-8 character, as continuation bytes end at 0xBF. The
    // Greek σ, τ and ν of the English lines lead with 0xCE or 0xCF and so do not count as
    // Cyrillic.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0xD0 && byte <= 0xD3;  // U+0400 … U+04FF
  });
}

// Sections 4 and 5 in English are the default ones in other words: the same
// lines empty, the same numbers (the Latin lines aside, whose English notes
// repeat no number), a fault at the same line, no Cyrillic letter; the
// step-by-step twin and the figures agree. Over the edge cases (a repeated
// root, no shear, faults, Seq <= 0) and many random states.
TEST(BuildSpaceSectionsInEnglish, AreTheDefaultSectionsInOtherWords) {
  // The last state cannot be converted and takes the path where both languages must throw.
  std::vector<SpaceTexts> states = {
      State("100", "20", "0", "-20", "0", "0", "160"), State("100", "100", "100", "0", "0", "0", "1"),
      State("100", "100", "0", "0", "0", "0"),          State("0", "0", "0", "0", "0", "0", "10"),
      State("-5", "-6", "-7", "0", "0", "0", "10"),     State("1e2000", "1e2000", "1e2000", "0", "0", "1"),
      State("1e-4940", "0", "0", "0", "0", "0", "1e10"), State("1", "2", "x", "4", "5", "6"),
  };
  std::mt19937_64 random(37);
  for (int i = 0; i < 2000; ++i) {
    SpaceTexts texts = State(RandomStressText(random), RandomStressText(random), RandomStressText(random),
                             RandomStressText(random), RandomStressText(random), RandomStressText(random));
    if (random() % 3 == 0) texts.tauYZ = texts.tauZX = "0";
    if (random() % 2 == 0) texts.allowable = RandomStressText(random);
    states.push_back(texts);
  }
  int faulted = 0, repeated = 0;
  for (const SpaceTexts& texts : states) {
    // Adds the state to every failure message below, since a random state could not otherwise be
    // recognised.
    SCOPED_TRACE(texts.sigmaX + " " + texts.sigmaY + " " + texts.sigmaZ + " " + texts.tauXY + " " + texts.tauYZ + " " +
                 texts.tauZX + " [" + texts.allowable + "]");
    SpaceSolution bilingual;
    try {
      bilingual = SolveSpaceSections(texts);
    } catch (const EConvertError&) {
      EXPECT_THROW(BuildSpaceSections(texts, Language::kEnglish), EConvertError);
      continue;
    }
    const SpaceSolution english = SolveSpaceSections(texts, Language::kEnglish);
    EXPECT_EQ(english.sections, BuildSpaceSections(texts, Language::kEnglish));
    EXPECT_EQ(english.sections, detail::BuildSpaceSectionsStepByStep(texts, Language::kEnglish));
    // The language may change the wording only; the figures must be equal in full.
    EXPECT_EQ(english.figures, bilingual.figures);
    const std::vector<std::string> ours = Lines(english.sections), theirs = Lines(bilingual.sections);
    // The loop indexes both lists by the same i, so unequal lengths must end the test here.
    ASSERT_EQ(ours.size(), theirs.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
      EXPECT_EQ(ours[i].empty(), theirs[i].empty()) << ours[i];
      // In the default sections a line that opens with a parenthesis is the Latin repetition of
      // the one before it.
      if (!theirs[i].starts_with("(")) {
        EXPECT_EQ(NumbersIn(ours[i]), NumbersIn(theirs[i])) << ours[i];
      }
      EXPECT_FALSE(HoldsCyrillic(ours[i])) << ours[i];
    }
    EXPECT_EQ(EndedByFault(english.sections), EndedByFault(bilingual.sections));
    faulted += EndedByFault(english.sections);
    repeated += english.figures.repeatedRoot;
  }
  // These two counts keep the comparison from passing on plain states alone: enough of them must
  // have faulted, and some must have had a repeated root.
  EXPECT_GT(faulted, 50);
  EXPECT_GT(repeated, 2);
}

TEST(BuildSpaceSectionsInEnglish, SayTheirSentencesAndVerdicts) {
  // The allowable stress of 80 lies between two theories: Seq(I) = 100 exceeds it, while Seq(II) =
  // 100 - 0.3·(100 + 0) = 70 does not, so one state shows both verdicts. S1 = S2 = 100 also brings
  // out the note on repeated roots.
  const std::vector<std::string> lines =
      Lines(BuildSpaceSections(State("100", "100", "0", "0", "0", "0", "80"), Language::kEnglish));
  // Each line is looked for anywhere in the sections; their order is not checked here.
  for (const char* line : {"4. Stress state in space.", "σx = 100   σy = 100   σz = 0", "τxy = 0   τyz = 0   τzx = 0",
                           "Legend: σ1, σ2, σ3 - S1, S2, S3",
                           "A repeated principal stress: every orthonormal triple of directions in it is principal.",
                           "(The directions given are one such triple.)",
                           "The absolute maximum shear stress is T13 = 50.", "5. Strength theories.",
                           "ν = 0.3   k = 1   [σ] = 80", "Seq(I) > [σ] - fails", "Seq(II) <= [σ] - holds"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
  // With every principal stress negative, Seq(I) is the largest of them, -5. Dividing 10 by it
  // would give a meaningless factor of -2, so a sentence takes the place of the number.
  const std::vector<std::string> compressed =
      Lines(BuildSpaceSections(State("-5", "-6", "-7", "0", "0", "0", "10"), Language::kEnglish));
  EXPECT_NE(std::find(compressed.begin(), compressed.end(), "n(I) not defined: Seq <= 0, no danger"), compressed.end());
}

}  // namespace
}  // namespace veltara
