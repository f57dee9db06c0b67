// SPDX-License-Identifier: GPL-3.0-or-later
// The explorer's angle: the values it prints at θ are what a fresh report at
// α = θ prints, character for character, for the α of every faculty number
// and for random angles; the picture at θ moves N, the element and the
// cursor together.

#include "diagram/angle_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/initial_values.h"
#include "core/stress_report.h"
#include "diagram/layout_checks.h"
#include "diagram/mohr_layout.h"
#include "diagram/mohr_model.h"
#include "diagram/plane.h"
#include "separator_guard.h"

namespace veltara::diagram {
namespace {

// Lines 4 and 5 of a fresh report, "Bn(α) = …" and "Tn(α) = …", or "" for
// a line a fault dropped.
struct ValueLines {
  std::string bn, tn;
};
ValueLines FreshReportLines(const InitialValues& values) {
  ValueLines lines;
  for (const ReportEvent& event : BuildStressReport(values)) {
    if (event.text.starts_with("Bn(")) lines.bn = event.text;
    if (event.text.starts_with("Tn(")) lines.tn = event.text;
  }
  return lines;
}

// The explorer's texts against the fresh report's lines: equal where the
// report printed them, the words of a stopped report where it did not.
std::string Mismatch(const InitialValues& exercise, const std::string& theta) {
  const MohrModel model = BuildMohrModel(SolveStressFigures(exercise));
  const std::optional<AngleSweep> sweep = SweepAt(model, theta);
  if (!sweep) return "no sweep at '" + theta + "'";
  const ValueLines fresh = FreshReportLines({exercise.sigmaX, exercise.sigmaY, exercise.tauXY, theta});
  std::string faults;
  for (const auto& [shown, printed] : {std::pair{&sweep->bn, &fresh.bn}, std::pair{&sweep->tn, &fresh.tn}}) {
    const bool same = printed->empty() ? shown->find("отчетът спря с грешка") != std::string::npos : *shown == *printed;
    if (!same) faults += "'" + *shown + "' where the report prints '" + *printed + "'\n";
  }
  return faults;
}

InitialValues FacultyExercise(int number) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04d", number);
  return DeriveInitialValues(digits).values;
}

// At θ = α the explorer writes the report's own lines 4 and 5.
TEST(AngleSweep, AtAlphaItWritesTheReportsLinesForEveryFacultyNumber) {
  int faulty = 0;
  for (int number = 0; number < 10000; ++number) {
    const InitialValues exercise = FacultyExercise(number);
    const std::string faults = Mismatch(exercise, exercise.alpha);
    if (!faults.empty() && ++faulty <= 5) ADD_FAILURE() << "faculty number " << number << ":\n" << faults;
  }
  EXPECT_EQ(faulty, 0);
}

// Any θ, written any way the α box takes: a fresh report at α = θ.
TEST(AngleSweep, AtRandomAnglesItWritesWhatAFreshReportPrints) {
  std::mt19937_64 random(20261215);
  std::uniform_int_distribution<int> numbers(0, 9999), forms(0, 5);
  std::uniform_real_distribution<double> degrees(-720, 720);
  const std::vector<InitialValues> extremes = {
      {"1e300", "-2e299", "3e300", "0"},      {"1e-4000", "3e-4000", "1e-4000", "0"},
      {"10", "4", "0", "0"},                  {"1e4000", "-1e4000", "5e3999", "0"},
      {"1.1e4932", "1.1e4932", "1", "0"},     {"-123456.789012345", "0.000123456789012", "98765.4321098765", "0"}};
  int faulty = 0;
  for (int i = 0; i < 3000; ++i) {
    char theta[64];
    const double d = degrees(random);
    switch (forms(random)) {
      case 0: std::snprintf(theta, sizeof theta, "%d", static_cast<int>(d)); break;
      case 1: std::snprintf(theta, sizeof theta, "%.1f", d); break;
      case 2: std::snprintf(theta, sizeof theta, "%.9f", d); break;
      case 3: std::snprintf(theta, sizeof theta, "%.3e", d); break;
      case 4: std::snprintf(theta, sizeof theta, " +%.2f", std::fabs(d)); break;
      default: std::snprintf(theta, sizeof theta, "%.0fe%d", d, static_cast<int>(std::fabs(d)) % 25); break;
    }
    const InitialValues exercise = i % 10 == 0 ? extremes[static_cast<std::size_t>(i / 10) % extremes.size()]
                                               : FacultyExercise(numbers(random));
    const std::string faults = Mismatch(exercise, theta);
    if (!faults.empty() && ++faulty <= 5) ADD_FAILURE() << "θ '" << theta << "':\n" << faults;
  }
  EXPECT_EQ(faulty, 0);
}

struct RefusedRow {
  const char* name;
  char32_t separator;
  const char* theta;
};
void PrintTo(const RefusedRow& row, std::ostream* out) { *out << row.name; }

class AngleSweepRefuses : public ::testing::TestWithParam<RefusedRow> {};

// θ is read as the α box reads it: what the box refuses draws no explorer,
// and the picture says why instead.
TEST_P(AngleSweepRefuses, AnAngleTheAlphaBoxWouldRefuse) {
  const testing::SeparatorGuard separator(GetParam().separator);
  const MohrModel model = BuildMohrModel(SolveStressFigures({"8", "12", "4", "37"}));
  EXPECT_FALSE(SweepAt(model, GetParam().theta).has_value());
  DiagramView view;
  view.theta = GetParam().theta;
  const DisplayList list = LayOutMohrDiagram(model, view);
  bool said = false;
  for (const TextItem* t : Texts(list)) said = said || t->text.find("не е число") != std::string::npos;
  EXPECT_TRUE(said);
}

INSTANTIATE_TEST_SUITE_P(Table, AngleSweepRefuses,
                         ::testing::Values(RefusedRow{"letters", U'.', "abc"}, RefusedRow{"empty", U'.', ""},
                                           RefusedRow{"pointWhereTheCommaSeparates", U',', "23.5"},
                                           RefusedRow{"overflowsInRadians", U'.', "1e4932"}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the comma as separator, θ is typed with it and copied as typed.
TEST(AngleSweep, TakesTheCurrentSeparator) {
  const testing::SeparatorGuard separator(U',');
  const MohrModel model = BuildMohrModel(SolveStressFigures({"8", "12,6", "4", "37"}));
  const std::optional<AngleSweep> sweep = SweepAt(model, "23,5");
  ASSERT_TRUE(sweep.has_value());
  EXPECT_EQ(sweep->bn, FreshReportLines({"8", "12,6", "4", "23,5"}).bn);
  EXPECT_TRUE(sweep->bn.starts_with("Bn(23,5) = "));
}

// The curves' scale: a few round values beside the plot, in the report's
// writing and separator, the same in both forms, clear of every other text.
TEST(AngleSweep, TheCurvesCarryARoundScaleInTheReportsWriting) {
  const testing::SeparatorGuard separator(U',');
  struct Row {
    InitialValues exercise;
    std::vector<std::string> ticks;
  };
  const Row rows[] = {
      {{"8", "12,6", "4", "37"}, {"-5", "0", "5", "10", "15"}},
      {{"0,1", "0,25", "0,05", "10"}, {"-0,1", "0", "0,1", "0,2"}},
      {{"-300", "-120", "90", "0"}, {"-300", "-200", "-100", "0", "100"}},
      // The axes carry ×10^21, and the ticks read in the circle's units.
      {{"8e20", "12,6e20", "4e20", "37"}, {"-0,5", "0", "0,5", "1"}},
  };
  for (const Row& row : rows) {
    const MohrModel model = BuildMohrModel(SolveStressFigures(row.exercise));
    for (const auto& [narrow, place] : {std::pair{false, kCurvesBeside}, std::pair{true, kCurvesBelow}}) {
      DiagramView view;
      view.theta = "23,5";
      view.narrow = narrow;
      const DisplayList list = LayOutMohrDiagram(model, view);
      std::vector<std::string> ticks;
      for (const TextItem* t : Texts(list)) {
        if (t->anchor == Anchor::kEnd && t->at.x == place.plot.left - 6) ticks.push_back(t->text);
      }
      std::reverse(ticks.begin(), ticks.end());  // laid out from the top down
      if (ticks.size() > 1 && ticks.front() > ticks.back()) std::reverse(ticks.begin(), ticks.end());
      EXPECT_EQ(ticks, row.ticks) << row.exercise.sigmaX << (narrow ? " narrow" : "");
      EXPECT_EQ(LayoutFaults(list), "") << row.exercise.sigmaX << (narrow ? " narrow" : "");
    }
  }
}

const PolylineItem* Curve(const DisplayList& list, Role role) {
  for (const DisplayItem& item : list.items) {
    const auto* p = std::get_if<PolylineItem>(&item);
    if (p && !p->closed && p->pen.role == role) return p;
  }
  return nullptr;
}

const TextItem* TextStarting(const DisplayList& list, const std::string& head) {
  for (const TextItem* t : Texts(list)) {
    if (t->text.starts_with(head)) return t;
  }
  return nullptr;
}

struct PictureRow {
  const char* name;
  const char* theta;
  const char* sameCursorAs;  // an angle 180° away: the cursor stands at the same place
  bool arc;                  // whether 2θ turns X at all
};
void PrintTo(const PictureRow& row, std::ostream* out) { *out << row.name; }

class AngleSweepPicture : public ::testing::TestWithParam<PictureRow> {};

// One angle moves everything: N on the circle, the element's angle, the
// cursor and the values at it; the picture still keeps its texts apart.
TEST_P(AngleSweepPicture, OneAngleMovesThePointTheElementAndTheCursor) {
  const PictureRow& row = GetParam();
  const MohrModel model = BuildMohrModel(SolveStressFigures({"8", "12.6", "4", "37"}));
  DiagramView view;
  view.theta = row.theta;
  const DisplayList list = LayOutMohrDiagram(model, view);
  const AngleSweep sweep = *SweepAt(model, row.theta);
  EXPECT_EQ(LayoutFaults(list), "");
  EXPECT_NE(TextStarting(list, sweep.bn), nullptr) << sweep.bn;
  EXPECT_NE(TextStarting(list, sweep.tn), nullptr) << sweep.tn;
  EXPECT_NE(TextStarting(list, std::string("θ = ") + row.theta + "°"), nullptr);
  EXPECT_EQ(TextStarting(list, "2θ") != nullptr, row.arc);
  for (Role role : {Role::kPlane, Role::kCurve}) {
    const PolylineItem* curve = Curve(list, role);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->points.size(), static_cast<std::size_t>(kSweepSamples));
  }
  // N is where the report at θ puts it: the same as the exercise's picture at α = θ.
  const MohrModel atTheta = BuildMohrModel(SolveStressFigures({"8", "12.6", "4", row.theta}));
  EXPECT_DOUBLE_EQ(sweep.model.n->sigma, atTheta.n->sigma);
  EXPECT_DOUBLE_EQ(sweep.model.n->tau, atTheta.n->tau);
  EXPECT_EQ(sweep.model.turned.angleText, row.theta);
  EXPECT_NEAR(sweep.thetaDegrees, SweepAt(model, row.sameCursorAs)->thetaDegrees, 1e-9);
  EXPECT_GT(sweep.thetaDegrees, -90);
  EXPECT_LE(sweep.thetaDegrees, 90);
}

INSTANTIATE_TEST_SUITE_P(Table, AngleSweepPicture,
                         ::testing::Values(PictureRow{"alpha", "37", "-143", true},
                                           PictureRow{"zero", "0", "180", false},
                                           PictureRow{"negative", "-89.9", "90.1", true},
                                           PictureRow{"rightEnd", "90", "-90", true},
                                           PictureRow{"beyondATurn", "383.5", "23.5", true},
                                           PictureRow{"alfa1", "59.9494509193073", "-120.0505490806927", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The snaps: the report's own angles, and the planes of the extreme shears,
// where the report at that angle gives Tn = ±T(max/min).
TEST(AngleSweep, SnapsToTheReportsAnglesAndTheExtremeShearPlanes) {
  const StressFigures figures = SolveStressFigures({"8", "12.6", "4", "37"});
  const std::vector<SnapAngle> snaps = SnapAngles(figures);
  std::vector<std::string> seen;
  for (const SnapAngle& snap : snaps) seen.push_back(std::string(snap.name) + " " + snap.theta);
  EXPECT_EQ(seen, (std::vector<std::string>{"α 37", "alfa1 59.9494509193073", "alfa2 -30.0505490806927",
                                            "Tmax -75.0505490806927", "Tmin 14.9494509193073"}));
  const MohrModel model = BuildMohrModel(figures);
  const Real radius = *figures.value(Quantity::TauExtreme);
  for (const auto& [snap, sign] : {std::pair{snaps[3], 1}, std::pair{snaps[4], -1}}) {
    const StressFigures at = SolveStressFigures({"8", "12.6", "4", snap.theta});
    EXPECT_LT(ToDouble(RawAbs(*at.value(Quantity::Tn) - radius * static_cast<Real>(sign))), 1e-12) << snap.name;
  }
  // A report that stopped before alfa1 snaps to α alone.
  EXPECT_EQ(SnapAngles(SolveStressFigures({"0", "0", "0", "0"})).size(), 1u);
}

struct WrapRow {
  const char* name;
  const char* theta;
  const char* wrapped;
};
void PrintTo(const WrapRow& row, std::ostream* out) { *out << row.name; }

class AngleSweepWraps : public ::testing::TestWithParam<WrapRow> {};

// A plane turned by 180° is the same plane: θ by half turns into (−90°, 90°],
// kept as typed when it lies there, and the report at the wrapped angle gives
// the same plane's values.
TEST_P(AngleSweepWraps, ByHalfTurnsIntoTheCurvesRange) {
  const WrapRow& row = GetParam();
  EXPECT_EQ(WrappedAngle(row.theta), row.wrapped);
  const StressFigures from = SolveStressFigures({"8", "12.6", "4", row.theta});
  const StressFigures to = SolveStressFigures({"8", "12.6", "4", row.wrapped});
  for (Quantity q : {Quantity::Bn, Quantity::Tn}) {
    EXPECT_NEAR(ToDouble(*from.value(q)), ToDouble(*to.value(q)), 1e-9) << row.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, AngleSweepWraps,
                         ::testing::Values(WrapRow{"inside", "37", "37"}, WrapRow{"asTyped", "37.0", "37.0"},
                                           WrapRow{"theEnd", "90", "90"}, WrapRow{"theStart", "-90", "90"},
                                           WrapRow{"aTurnAndAHalf", "270", "90"}, WrapRow{"halfTurn", "180", "0"},
                                           WrapRow{"beyondATurn", "383.5", "23.5"},
                                           WrapRow{"belowAHalfTurn", "-100.5", "79.5"},
                                           WrapRow{"manyTurns", "1000007", "-73"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SnapRow {
  const char* name;
  InitialValues exercise;
};
void PrintTo(const SnapRow& row, std::ostream* out) { *out << row.name; }

class AngleSweepSnaps : public ::testing::TestWithParam<SnapRow> {};

// Every snap of an exercise stands in (−90°, 90°], where the cursor stands,
// and the values shown there are a fresh report's at α = the snap; at the
// planes of Tmax and Tmin that report's |Tn| is T(max/min).
TEST_P(AngleSweepSnaps, StayInTheCurvesRangeWithTheReportsValues) {
  const SnapRow& row = GetParam();
  const StressFigures figures = SolveStressFigures(row.exercise);
  const MohrModel model = BuildMohrModel(figures);
  for (const SnapAngle& snap : SnapAngles(figures)) {
    const std::optional<AngleSweep> sweep = SweepAt(model, snap.theta);
    ASSERT_TRUE(sweep) << snap.name;
    EXPECT_GT(sweep->thetaDegrees, -90) << snap.name << " " << snap.theta;
    EXPECT_LE(sweep->thetaDegrees, 90) << snap.name << " " << snap.theta;
    EXPECT_NEAR(sweep->thetaDegrees, std::stod(snap.theta), 1e-9) << snap.name << ": the cursor stands at its text";
    InitialValues atSnap = row.exercise;
    atSnap.alpha = snap.theta;
    const ValueLines fresh = FreshReportLines(atSnap);
    EXPECT_EQ(sweep->bn, fresh.bn) << snap.name;
    EXPECT_EQ(sweep->tn, fresh.tn) << snap.name;
    const std::string name = snap.name;
    // A report that stopped after alfa1 still snaps to both, without a T(max/min).
    if ((name == "Tmax" || name == "Tmin") && figures.has(Quantity::TauExtreme)) {
      const Real radius = *figures.value(Quantity::TauExtreme);
      EXPECT_LT(ToDouble(RawAbs(RawAbs(*SolveStressFigures(atSnap).value(Quantity::Tn)) - radius)), 1e-9) << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AngleSweepSnaps,
    ::testing::Values(SnapRow{"tmaxPastTheEnd", {"8", "12.6", "4", "37"}},
                      SnapRow{"tminBeforeTheStart", {"12.6", "8", "-4", "10"}},
                      SnapRow{"alphaBeyondTheEnd", {"8", "12.6", "4", "120"}},
                      SnapRow{"alphaAtTheStart", {"30", "-10", "20", "-90"}},
                      SnapRow{"pureShear", {"0", "0", "10", "45"}},
                      SnapRow{"principalAlready", {"20", "5", "0", "0"}},
                      SnapRow{"largeAlpha", {"-3", "7", "2.5", "-1000"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct MoveRow {
  const char* name;
  const char* theta;
  int tenths;
  const char* moved;
};
void PrintTo(const MoveRow& row, std::ostream* out) { *out << row.name; }

class AngleSweepMoves : public ::testing::TestWithParam<MoveRow> {};

// The keys' steps, in the report's arithmetic: a tenth added to 23.5 reads
// 23.6, not a binary neighbour of it.
TEST_P(AngleSweepMoves, ByTheKeysSteps) { EXPECT_EQ(MovedAngle(GetParam().theta, GetParam().tenths), GetParam().moved); }

INSTANTIATE_TEST_SUITE_P(Table, AngleSweepMoves,
                         ::testing::Values(MoveRow{"oneDegree", "23.5", 10, "24.5"},
                                           MoveRow{"aTenthDown", "23.5", -1, "23.4"},
                                           MoveRow{"aTenthUp", "23.5", 1, "23.6"},
                                           MoveRow{"belowZero", "0", -1, "-0.1"},
                                           MoveRow{"pageUpPastTheEnd", "89.9", 150, "-75.1"},
                                           MoveRow{"pageDownPastTheStart", "-85", -150, "80"},
                                           MoveRow{"upToTheEnd", "89.9", 1, "90"},
                                           MoveRow{"aTenthPastTheEnd", "90", 1, "-89.9"},
                                           MoveRow{"downToTheStart", "-89.9", -1, "90"},
                                           MoveRow{"fromBeyondATurn", "383.5", 10, "24.5"},
                                           MoveRow{"typedWithBlanks", " +37", -150, "22"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A press takes hold of N, the element or the cursor, and dragging it gives
// the angle the pointer shows, where the picture has them: the design's
// places, or the narrow form's (a narrower circle, the curves below the
// element), and nowhere else.
TEST(AngleSweep, DraggingThePointTheElementOrTheCursorGivesTheAngle) {
  const MohrModel model = BuildMohrModel(SolveStressFigures({"8", "12.6", "4", "37"}));
  const AngleSweep sweep = *SweepAt(model, "37");
  for (const auto& [places, other] : {std::pair{kDesignPlaces, kNarrowPlaces}, std::pair{kNarrowPlaces, kDesignPlaces}}) {
    const Plane plane(sweep.model, places.circle);
    const Vec n = plane.map(*sweep.model.n), c = plane.map(*sweep.model.centre);
    EXPECT_EQ(HandleAt(sweep, n + Vec{3, -2}, places), Handle::kPoint);
    EXPECT_EQ(HandleAt(sweep, n, other), Handle::kNone);
    EXPECT_EQ(DraggedAngle(sweep, Handle::kPoint, n, places), "37");
    // N dragged to the far side of the circle from X: 2θ = 180°.
    const Vec x = plane.map(*sweep.model.x);
    EXPECT_EQ(DraggedAngle(sweep, Handle::kPoint, c + (c - x), places), "90");
    // A hair past it, −89.96°, rounds to a tenth at the same plane, 90°.
    const Vec past = c + Direction(DirectionOf(c, x) + 180.08) * Length(c - x);
    EXPECT_EQ(DraggedAngle(sweep, Handle::kPoint, past, places), "90");

    const Vec element{(kExplorerElementBox.left + kExplorerElementBox.right) / 2,
                      (kExplorerElementBox.top + kExplorerElementBox.bottom) / 2 + 18};
    const Vec grip = element + Direction(30) * 50;
    EXPECT_EQ(HandleAt(sweep, grip, places), Handle::kElement);
    EXPECT_EQ(DraggedAngle(sweep, Handle::kElement, grip, places), "30");
    EXPECT_EQ(DraggedAngle(sweep, Handle::kElement, element + Direction(200) * 50, places), "20");

    const Box& plot = places.curves.plot;
    const Vec onCurves{plot.left + plot.width() / 4, (plot.top + plot.bottom) / 2};
    EXPECT_EQ(HandleAt(sweep, onCurves, places), Handle::kCursor);
    EXPECT_EQ(HandleAt(sweep, onCurves, other), Handle::kNone);
    EXPECT_EQ(DraggedAngle(sweep, Handle::kCursor, onCurves, places), "-45");
    EXPECT_EQ(DraggedAngle(sweep, Handle::kCursor, {plot.right + 50, onCurves.y}, places), "90");
    // The left end is the plane of 90°: the cursor stops a tenth short of it.
    EXPECT_EQ(DraggedAngle(sweep, Handle::kCursor, {plot.left - 50, onCurves.y}, places), "-89.9");

    EXPECT_EQ(HandleAt(sweep, {2, 2}, places), Handle::kNone);
  }
}

}  // namespace
}  // namespace veltara::diagram
