// SPDX-License-Identifier: GPL-3.0-or-later
// The diagram's geometry, as numbers: where Mohr's circle, its points and its
// arcs stand for a report's figures, and what the picture says it cannot show.

#include "diagram/mohr_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "separator_guard.h"

namespace veltara::diagram {
namespace {

double Distance(Point a, Point b) { return std::hypot(a.sigma - b.sigma, a.tau - b.tau); }

// Every coordinate the painter would get is a finite number.
void ExpectFinite(const MohrModel& m) {
  for (const auto& p : {m.x, m.y, m.n, m.centre, m.b1, m.b2, m.shearMax, m.shearMin}) {
    if (p) {
      EXPECT_TRUE(std::isfinite(p->sigma) && std::isfinite(p->tau));
    }
  }
  for (double v : {m.radius, m.sigmaMin, m.sigmaMax, m.tauMin, m.tauMax}) EXPECT_TRUE(std::isfinite(v)) << v;
  EXPECT_LT(m.sigmaMin, m.sigmaMax);
  EXPECT_LT(m.tauMin, m.tauMax);
  for (const auto& ticks : {m.sigmaTicks, m.tauTicks}) {
    for (const Tick& t : ticks) EXPECT_TRUE(std::isfinite(t.at));
  }
  for (const auto& arc : {m.arcToN, m.arcToB1}) EXPECT_TRUE(!arc || std::isfinite(*arc));
}

bool HasNote(const MohrModel& m, const std::string& part) {
  for (const std::string& note : m.notes) {
    if (note.find(part) != std::string::npos) return true;
  }
  return false;
}

struct AngleRow {
  const char* name;
  const char* alpha;
  double arcToN;  // degrees, counterclockwise from X; NaN: no arc
};
void PrintTo(const AngleRow& row, std::ostream* out) { *out << row.name; }

class MohrModelAngles : public ::testing::TestWithParam<AngleRow> {};

// The worked exercise (8, 12.6, 4) at angles of every kind: N is the report's
// (Bn, Tn) and lies on the circle, X and Y are the ends of a diameter, the
// principal points sit on the σ axis, and the arcs run from X to N and to B1.
TEST_P(MohrModelAngles, PointsLieWhereTheReportPutsThem) {
  const AngleRow& row = GetParam();
  const StressFigures figures = SolveStressFigures({"8", "12.6", "4", row.alpha});
  const MohrModel m = BuildMohrModel(figures);
  ExpectFinite(m);
  ASSERT_TRUE(m.centre && m.n && m.b1 && m.b2 && m.x && m.y);
  EXPECT_EQ(m.exponent, 0);
  const double r = m.radius;
  EXPECT_DOUBLE_EQ(r, static_cast<double>(*figures.value(Quantity::TauExtreme)));
  EXPECT_DOUBLE_EQ(m.centre->sigma, 10.3);
  EXPECT_EQ(m.n->sigma, static_cast<double>(*figures.value(Quantity::Bn)));
  EXPECT_EQ(m.n->tau, static_cast<double>(*figures.value(Quantity::Tn)));
  EXPECT_NEAR(Distance(*m.x, *m.centre), r, 1e-12 * r);
  EXPECT_NEAR(Distance(*m.y, *m.centre), r, 1e-12 * r);
  EXPECT_NEAR((m.x->sigma + m.y->sigma) / 2, m.centre->sigma, 1e-12);
  EXPECT_NEAR(m.x->tau + m.y->tau, 0, 1e-12);
  EXPECT_EQ(m.x->tau, -4);  // the x face is (σx, −τxy)
  EXPECT_DOUBLE_EQ(m.b1->sigma, m.centre->sigma + r);
  EXPECT_DOUBLE_EQ(m.b2->sigma, m.centre->sigma - r);
  EXPECT_EQ(m.b1->tau, 0);
  EXPECT_EQ(m.b2->tau, 0);
  EXPECT_DOUBLE_EQ(m.shearMax->tau, r);
  ASSERT_TRUE(m.arcToB1);
  EXPECT_NEAR(*m.arcToB1, 2 * static_cast<double>(*figures.value(Quantity::Alfa1)), 1e-9);

  if (std::isnan(row.arcToN)) {
    // From about 2.6e20 degrees on, sin 2α and cos 2α are +0: N is the centre.
    EXPECT_FALSE(m.arcToN);
    EXPECT_NEAR(Distance(*m.n, *m.centre), 0, 1e-12);
    EXPECT_TRUE(HasNote(m, "N e v centyra"));
  } else {
    EXPECT_NEAR(Distance(*m.n, *m.centre), r, 1e-12 * r);
    if (row.arcToN == 0) {
      EXPECT_FALSE(m.arcToN);
    } else {
      ASSERT_TRUE(m.arcToN);
      EXPECT_NEAR(*m.arcToN, row.arcToN, 1e-9);
      // Turning X by the arc about the centre lands on N.
      const double a = std::atan2(m.x->tau, m.x->sigma - m.centre->sigma) + *m.arcToN * M_PI / 180;
      EXPECT_NEAR(m.centre->sigma + r * std::cos(a), m.n->sigma, 1e-9);
      EXPECT_NEAR(r * std::sin(a), m.n->tau, 1e-9);
    }
    EXPECT_TRUE(m.notes.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, MohrModelAngles,
                         ::testing::Values(AngleRow{"Zero", "0", 0}, AngleRow{"WorkedExample", "37", 74},
                                           AngleRow{"YFace", "90", 180}, AngleRow{"Negative", "-45", -90},
                                           AngleRow{"BeyondAFullTurn", "400", 80},
                                           AngleRow{"SoLargeSineAndCosineAreZero", "1e21", NAN}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MohrModel, LegendCarriesTheReportsTexts) {
  const MohrModel m = BuildMohrModel(SolveStressFigures({"8", "12.6", "4", "37"}));
  std::string legend;
  for (const LegendLine& line : m.legend) legend += line.text + "\n";
  for (const char* text : {"X (σx; −τxy) = (8; -4)", "Y (σy; τxy) = (12.6; 4)",
                           "N (Bn(37); Tn(37)) = (13.5110808653742; -3.31345132392613)", "B1 = 14.9141087980237",
                           "B2 = 5.68589120197627", "alfa1 = 59.9494509193073°", "alfa2 = -30.0505490806927°",
                           "T(max/min) = 4.61410879802373", "Bsr = 10.3"}) {
    EXPECT_NE(legend.find(text), std::string::npos) << text << " in\n" << legend;
  }
  EXPECT_EQ(m.turned.angleText, "37");
  EXPECT_EQ(m.principal.angleText, "59.9494509193073");
}

TEST(MohrModel, NumbersFollowTheDecimalSeparator) {
  testing::SeparatorGuard comma(U',');
  const MohrModel m = BuildMohrModel(SolveStressFigures({"8", "12,6", "4", "37"}));
  EXPECT_EQ(m.legend[1].text, "Y (σy; τxy) = (12,6; 4)");
  EXPECT_EQ(m.legend[2].text, "N (Bn(37); Tn(37)) = (13,5110808653742; -3,31345132392613)");
}

// Arrows point the way the signs say: a compression into the face.
TEST(MohrModel, ElementArrowsFollowTheSigns) {
  const MohrModel m = BuildMohrModel(SolveStressFigures({"-30", "20", "-10", "37"}));
  EXPECT_EQ(m.given.normal->sign, -1);
  EXPECT_EQ(m.given.crossNormal->sign, 1);
  EXPECT_EQ(m.given.shear->sign, 1);  // a negative τxy is a positive Tn on the x face
  EXPECT_DOUBLE_EQ(m.given.normal->length, 1.0);
  EXPECT_LT(m.given.shear->length, m.given.crossNormal->length);
  EXPECT_DOUBLE_EQ(m.turned.angleDegrees, 37);
  EXPECT_FALSE(m.turned.crossNormal);  // the report prints no σ at α + 90°
  EXPECT_FALSE(m.principal.shear);     // principal planes carry none
}

TEST(MohrModel, EqualStressesWithoutShearAreOnePoint) {
  // σx = σy, τxy = 0: the circle has radius 0, every plane is principal, and
  // the report stops at alfa1 with its error lines.
  const MohrModel m = BuildMohrModel(SolveStressFigures({"7", "7", "0", "37"}));
  ExpectFinite(m);
  ASSERT_TRUE(m.centre);
  EXPECT_EQ(m.radius, 0);
  EXPECT_EQ(m.centre->sigma, 7);
  EXPECT_FALSE(m.arcToN);
  EXPECT_FALSE(m.arcToB1);
  EXPECT_TRUE(HasNote(m, "R = 0"));
  EXPECT_TRUE(HasNote(m, "alfa1, alfa2, T(max/min), Bsr."));
  EXPECT_FALSE(m.principal.normal);
}

TEST(MohrModel, AFaultDrawsWhatWasComputedAndNamesTheRest) {
  // Line 14 faults: alfa1 is there, alfa2, T(max/min) and Bsr are not; B1
  // and B2 still fix the circle.
  const MohrModel m = BuildMohrModel(SolveStressFigures({"10", "5", "0", "37"}));
  ExpectFinite(m);
  ASSERT_TRUE(m.centre);
  EXPECT_DOUBLE_EQ(m.centre->sigma, 7.5);
  EXPECT_DOUBLE_EQ(m.radius, 2.5);
  EXPECT_TRUE(m.arcToN);
  EXPECT_TRUE(HasNote(m, "ne sa iz4isleni): alfa2, T(max/min), Bsr."));

  // Bn itself overflows: only the faces X and Y are known.
  const MohrModel nothing = BuildMohrModel(SolveStressFigures({"1e4932", "1e4932", "1", "37"}));
  ExpectFinite(nothing);
  EXPECT_FALSE(nothing.n);
  EXPECT_FALSE(nothing.centre);
  EXPECT_TRUE(HasNote(nothing, "Bn, Tn, B1, B2"));
}

struct SizeRow {
  const char* name;
  InitialValues values;
  int exponent;
};
void PrintTo(const SizeRow& row, std::ostream* out) { *out << row.name; }

class MohrModelSizes : public ::testing::TestWithParam<SizeRow> {};

// Values of any extended size: the axes carry the power of ten, the points
// stay finite and in view, the ticks read as numbers.
TEST_P(MohrModelSizes, ScaleTheAxes) {
  const SizeRow& row = GetParam();
  const MohrModel m = BuildMohrModel(SolveStressFigures(row.values));
  ExpectFinite(m);
  EXPECT_EQ(m.exponent, row.exponent);
  EXPECT_FALSE(m.sigmaTicks.empty());
  for (const auto& p : {m.x, m.y, m.n, m.b1, m.b2}) {
    ASSERT_TRUE(p);
    EXPECT_LE(m.sigmaMin, p->sigma);
    EXPECT_GE(m.sigmaMax, p->sigma);
    EXPECT_LT(std::fabs(p->sigma), 1e4);  // plain numbers up to thousands, else a power of ten
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MohrModelSizes,
    ::testing::Values(SizeRow{"Ordinary", {"8", "12.6", "4", "37"}, 0},
                      SizeRow{"Thousands", {"8000", "-1260", "400", "37"}, 0},
                      SizeRow{"Huge", {"3e300", "1e300", "2e300", "30"}, 300},
                      SizeRow{"Tiny", {"3e-300", "1e-300", "2e-300", "30"}, -300},
                      SizeRow{"BeyondDoubles", {"3e2000", "-1e2000", "2e2000", "30"}, 2000},
                      SizeRow{"TinyBeyondDoubles", {"3e-2000", "-1e-2000", "2e-2000", "-30"}, -2000},
                      SizeRow{"MixedSizes", {"1e300", "1e-300", "3", "37"}, 300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MohrModel, AllZeroIsAUnitViewAboutTheOrigin) {
  const MohrModel m = BuildMohrModel(SolveStressFigures({"0", "0", "0", "0"}));
  ExpectFinite(m);
  EXPECT_EQ(m.exponent, 0);
  EXPECT_LT(m.sigmaMin, 0);
  EXPECT_GT(m.sigmaMax, 0);
  EXPECT_TRUE(HasNote(m, "R = 0"));
}

TEST(Scaled, NeverOverflowsOrLosesTheSign) {
  EXPECT_DOUBLE_EQ(Scaled(3e300L, 300), 3);
  EXPECT_DOUBLE_EQ(Scaled(-2.5e-2000L, -2000), -2.5);
  EXPECT_EQ(Scaled(1e-4000L, 2000), 0);
  EXPECT_EQ(Scaled(0, 5), 0);
  EXPECT_DOUBLE_EQ(Scaled(12.5L, 0), 12.5);
}

}  // namespace
}  // namespace veltara::diagram

namespace veltara::diagram {
namespace {

struct TickRow {
  const char* name;
  double low, high, span;
  int count;
  bool withZero;
  std::vector<std::string> texts;
};
void PrintTo(const TickRow& row, std::ostream* out) { *out << row.name; }

class RoundTickRanges : public ::testing::TestWithParam<TickRow> {};

// Round ticks: a step of 1, 2 or 5 times a power of ten, no smaller than the
// span over the count, written from whole numbers as the core writes them.
TEST_P(RoundTickRanges, StepOneTwoOrFiveTimesAPowerOfTen) {
  const TickRow& row = GetParam();
  std::vector<std::string> texts;
  for (const Tick& tick : RoundTicks(row.low, row.high, row.span, row.count, row.withZero)) {
    texts.push_back(tick.text);
    EXPECT_GE(tick.at, row.low);
    EXPECT_LE(tick.at, row.high);
  }
  EXPECT_EQ(texts, row.texts);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoundTickRanges,
    ::testing::Values(TickRow{"unitsByTwo", 0, 10, 10, 5, false, {"2", "4", "6", "8", "10"}},
                      TickRow{"withZero", -4.6, 15.2, 19.8, 5, true, {"0", "5", "10", "15"}},
                      TickRow{"theCurvesOfTheWorkedExample", -6.1, 16.5, 22.6, 5, true, {"-5", "0", "5", "10", "15"}},
                      TickRow{"tenths", -0.26, 0.31, 0.57, 5, true, {"-0.2", "0", "0.2"}},
                      TickRow{"tenthsWithoutNoise", 0.05, 0.35, 0.3, 5, false, {"0.1", "0.2", "0.3"}},
                      TickRow{"thousands", -1200, 9100, 10300, 5, true, {"0", "5000"}},
                      TickRow{"thousandsFiner", -1200, 9100, 10300, 6, true, {"0", "2000", "4000", "6000", "8000"}},
                      TickRow{"nothingToSpan", 1, 1, 0, 5, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The ticks follow the report's decimal separator.
TEST(RoundTicks, FollowTheDecimalSeparator) {
  const testing::SeparatorGuard separator(U',');
  std::vector<std::string> texts;
  for (const Tick& tick : RoundTicks(-0.26, 0.31, 0.57, 5, true)) texts.push_back(tick.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"-0,2", "0", "0,2"}));
}

}  // namespace
}  // namespace veltara::diagram
