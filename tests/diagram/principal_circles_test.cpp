// SPDX-License-Identifier: GPL-3.0-or-later
// The state in space's three Mohr circles as numbers: each through two of
// S1, S2, S3 with its printed shear as radius, the absolute maximum shear
// named with its printed digits at the top of the largest, beside the
// exercise's own circle for a plane state and alone for a general one; and
// the states where the circles shrink, coincide or cannot be computed.

#include "diagram/principal_circles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/initial_values.h"
#include "core/stress_report.h"
#include "core/stress_space.h"
#include "diagram/geometry.h"
#include "diagram/layout_checks.h"
#include "diagram/mohr_layout.h"
#include "diagram/mohr_model.h"

namespace veltara::diagram {
namespace {

// A state and its picture: an exercise's (with σz as the third stress, and
// τyz, τzx where `space` gives them) or, without one, the general state's.
struct State {
  std::optional<InitialValues> exercise;
  SpaceTexts space;
  MohrModel model;
  DisplayList list;
};

// In the design's form, or with `narrow` the narrow screen's (mohr_layout.h).
State Draw(std::optional<InitialValues> exercise, const SpaceTexts& space, const char* sigmaZ = "0",
           bool narrow = false) {
  State state{exercise, space, {}, {}};
  if (exercise) {
    state.space = PlaneSpaceTexts(*exercise);
    state.space.sigmaZ = sigmaZ;
    if (!space.tauYZ.empty()) state.space.tauYZ = space.tauYZ;
    if (!space.tauZX.empty()) state.space.tauZX = space.tauZX;
  }
  const SpaceFigures figures = SolveSpaceFigures(state.space);
  state.model = exercise ? BuildMohrModel(SolveStressFigures(*exercise), &figures) : BuildSpaceModel(figures);
  DiagramView view;
  view.narrow = narrow;
  state.list = LayOutMohrDiagram(state.model, view);
  return state;
}

std::vector<const CircleItem*> CirclesOf(const DisplayList& list, Role role) {
  std::vector<const CircleItem*> circles;
  for (const DisplayItem& item : list.items) {
    if (const auto* circle = std::get_if<CircleItem>(&item); circle && circle->pen.role == role) {
      circles.push_back(circle);
    }
  }
  return circles;
}

const TextItem* TextNamed(const DisplayList& list, const std::string& text) {
  for (const TextItem* t : Texts(list)) {
    if (t->text == text) return t;
  }
  return nullptr;
}

// Every coordinate of the list, finite or not.
bool AllFinite(const DisplayList& list) {
  bool finite = true;
  auto check = [&](Vec v) { finite = finite && std::isfinite(v.x) && std::isfinite(v.y); };
  for (const DisplayItem& item : list.items) {
    std::visit(
        [&](const auto& i) {
          using T = std::decay_t<decltype(i)>;
          if constexpr (std::is_same_v<T, LineItem>) {
            check(i.from), check(i.to);
          } else if constexpr (std::is_same_v<T, PolylineItem> || std::is_same_v<T, FillItem>) {
            for (Vec p : i.points) check(p);
          } else if constexpr (std::is_same_v<T, CircleItem> || std::is_same_v<T, ArcItem>) {
            check(i.centre), check({i.radius, 0});
          } else {
            check(i.at);
          }
        },
        item);
  }
  return finite;
}

struct CircleRow {
  const char* name;
  std::optional<InitialValues> exercise;  // none: a general state
  SpaceTexts space;                       // with an exercise: its σz alone is read
};
void PrintTo(const CircleRow& row, std::ostream* out) { *out << row.name; }

class PrincipalCircles : public ::testing::TestWithParam<CircleRow> {};

// Centres (Si + Sj)/2 and radii Tij from the core's values; the mark at the
// top of the largest circle named "T13 = " and the printed digits; for a
// plane state the exercise's own circle still drawn, solid, with the three
// dashed beside it.
TEST_P(PrincipalCircles, EachCircleSpansTwoPrincipalStressesAndT13TopsTheLargest) {
  const CircleRow& row = GetParam();
  const State state = Draw(row.exercise, row.space, row.space.sigmaZ.c_str());
  const SpaceFigures& f = state.model.space->figures;
  ASSERT_TRUE(f.complete);
  const int e = state.model.exponent;
  auto at = [&](SpaceQuantity q) { return Scaled(*f.value(q), e); };
  const double s1 = at(SpaceQuantity::S1), s2 = at(SpaceQuantity::S2), s3 = at(SpaceQuantity::S3);
  const std::vector<PrincipalCircle>& circles = state.model.space->circles;
  ASSERT_EQ(circles.size(), 3u);
  const double expected[3][2] = {{(s1 + s2) / 2, at(SpaceQuantity::T12)},
                                 {(s2 + s3) / 2, at(SpaceQuantity::T23)},
                                 {(s1 + s3) / 2, at(SpaceQuantity::T13)}};
  const double tolerance = 1e-12 * std::max({std::fabs(s1), std::fabs(s3), 1e-300});
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(circles[i].centre, expected[i][0], tolerance) << "circle " << i;
    EXPECT_NEAR(circles[i].radius, expected[i][1], tolerance) << "circle " << i;
  }

  // On the page: the largest circle, and its top carrying the printed T13.
  const std::vector<const CircleItem*> largest = CirclesOf(state.list, Role::kCircle13);
  ASSERT_EQ(largest.size(), 1u);
  const std::string label = "T13 = " + *f[SpaceQuantity::T13];
  const TextItem* text = nullptr;
  for (const TextItem* t : Texts(state.list)) {
    if (t->text.find(label) != std::string::npos && t->size == 17) text = t;
  }
  ASSERT_NE(text, nullptr) << label;
  const Vec top = largest[0]->centre + Vec{0, -largest[0]->radius};
  bool marked = false;
  for (const DisplayItem& item : state.list.items) {
    const auto* dot = std::get_if<MarkerItem>(&item);
    marked = marked || (dot && Length(dot->at - top) < 0.01);
  }
  EXPECT_TRUE(marked) << "no point at the top of the largest circle";
  EXPECT_EQ(CirclesOf(state.list, Role::kCircle12).size() + CirclesOf(state.list, Role::kCircle23).size(), 2u);

  const std::vector<const CircleItem*> own = CirclesOf(state.list, Role::kCircle);
  EXPECT_EQ(own.size(), row.exercise ? 1u : 0u);
  EXPECT_EQ(largest[0]->pen.dashed, row.exercise.has_value()) << "dashed beside the exercise's circle, solid alone";
  EXPECT_NE(TextNamed(state.list, CirclesTitle()), nullptr);
  EXPECT_EQ(LayoutFaults(state.list), "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrincipalCircles,
    ::testing::Values(
        // B1 and B2 of one sign: T13 = 52.36… is not T(max/min) = 44.72….
        CircleRow{"workedPlane", InitialValues{"100", "20", "-20", "0"}, General("", "", "0", "", "", "")},
        CircleRow{"facultyNumberExercise", InitialValues{"8", "12.6", "4", "37"}, General("", "", "0", "", "", "")},
        CircleRow{"planeWithSigmaZ", InitialValues{"8", "12.6", "4", "37"}, General("", "", "-30", "", "", "")},
        CircleRow{"general", std::nullopt, General("100", "50", "30", "20", "10", "5")},
        CircleRow{"generalHuge", std::nullopt, General("1e1000", "-3e999", "2e999", "4e999", "0", "1e999")},
        CircleRow{"generalTiny", std::nullopt, General("1e-2000", "3e-2000", "-2e-2000", "1e-2000", "0", "0")}),
    [](const auto& info) { return std::string(info.param.name); });

struct DegenerateRow {
  const char* name;
  std::optional<InitialValues> exercise;
  SpaceTexts space;
  std::size_t strokes;         // the space circles drawn as strokes: the rest shrank to a point
  std::string noteStart;       // a note starting so; empty: none of the circles' notes
  std::vector<std::string> stressLabels;  // the labels that name S1, S2, S3
};
void PrintTo(const DegenerateRow& row, std::ostream* out) { *out << row.name; }

class PrincipalCirclesDegenerate : public ::testing::TestWithParam<DegenerateRow> {};

// Circles that shrink to a point or coincide, and sections a fault ended:
// the picture is drawn whole, every coordinate finite, every label clear.
TEST_P(PrincipalCirclesDegenerate, DrawsWithFiniteCoordinatesAndClearLabels) {
  const DegenerateRow& row = GetParam();
  const State state = Draw(row.exercise, row.space, row.space.sigmaZ.c_str());
  EXPECT_TRUE(AllFinite(state.list));
  EXPECT_EQ(LayoutFaults(state.list), "");
  EXPECT_EQ(LayoutFaults(Draw(row.exercise, row.space, row.space.sigmaZ.c_str(), true).list), "") << "narrow";
  const std::size_t strokes = CirclesOf(state.list, Role::kCircle12).size() +
                              CirclesOf(state.list, Role::kCircle23).size() +
                              CirclesOf(state.list, Role::kCircle13).size();
  EXPECT_EQ(strokes, row.strokes);
  const std::vector<std::string>& notes = state.model.notes;
  const bool noted = std::any_of(notes.begin(), notes.end(), [&](const std::string& n) {
    return !row.noteStart.empty() && n.starts_with(row.noteStart);
  });
  EXPECT_EQ(noted, !row.noteStart.empty());
  std::vector<std::string> labels;
  for (const TextItem* t : Texts(state.list)) {
    if (t->bold && t->size == 17 && t->text.find('S') != std::string::npos) labels.push_back(t->text);
  }
  std::sort(labels.begin(), labels.end());
  std::vector<std::string> expected = row.stressLabels;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(labels, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrincipalCirclesDegenerate,
    ::testing::Values(
        DegenerateRow{"hydrostatic", std::nullopt, General("100", "100", "100", "0", "0", "0"), 0,
                      "S1 = S2 = S3", {"S1 = S2 = S3 = T13 = 0"}},
        DegenerateRow{"allZero", std::nullopt, General("0", "0", "0", "0", "0", "0"), 0, "S1 = S2 = S3",
                      {"S1 = S2 = S3 = T13 = 0"}},
        DegenerateRow{"doubleRootAbove", std::nullopt, General("100", "100", "40", "0", "0", "0"), 2, "",
                      {"S1 = S2", "S3"}},
        DegenerateRow{"doubleRootBelow", std::nullopt, General("100", "40", "40", "0", "0", "0"), 2, "",
                      {"S1", "S2 = S3"}},
        DegenerateRow{"pureShearGeneral", std::nullopt, General("0", "0", "0", "50", "0", "0"), 3, "",
                      {"S1", "S2", "S3"}},
        // The plane's own circle is one of the three: B1 = S1 and B2 = S2 share their dots.
        DegenerateRow{"planeEqualStresses", InitialValues{"100", "100", "0", "30"},
                      General("", "", "0", "", "", ""), 2, "", {"S3", "C = N = X = Y = B1 = B2 = Tmax = Tmin = S1 = S2"}},
        // N prints Tn(45) = 2.50827880633417E-19, S1 τ = 0: the spot's label
        // names N with B1, and S1 stands apart though B1 prints 10 as S1 does.
        DegenerateRow{"planePureShear", InitialValues{"0", "0", "10", "45"}, General("", "", "0", "", "", ""), 3, "",
                      {"S1", "B2 = S3", "C = S2"}},
        // Points a pixel apart join only when they print the same: B2 prints
        // 5.68589120197627 and S2 5.70077742982664.
        DegenerateRow{"shearsOutOfThePlane", InitialValues{"8", "12.6", "4", "37"}, General("", "", "5", "", "2", "1"),
                      3, "", {"S1", "S2", "S3"}},
        DegenerateRow{"nearMissInTheLastDigit", InitialValues{"8", "12.6", "4", "37"},
                      General("", "", "5", "", "2e-7", "0"), 3, "", {"B1 = S1", "S2", "S3"}},
        DegenerateRow{"nearMissInBoth", InitialValues{"8", "12.6", "4", "37"}, General("", "", "5", "", "1e-6", "0"), 3,
                      "", {"S1", "S2", "S3"}},
        DegenerateRow{"printedAlike", InitialValues{"8", "12.6", "4", "37"}, General("", "", "5", "", "1e-7", "0"), 3, "",
                      {"B1 = S1", "B2 = S2", "S3"}},
        DegenerateRow{"generalTiny4000", std::nullopt, General("1e-4000", "1e-4000", "-1e-4000", "0", "0", "0"), 2,
                      "", {"S1 = S2", "S3"}},
        DegenerateRow{"planeTiny2400", InitialValues{"1e-2400", "3e-2400", "1e-2400", "-10"},
                      General("", "", "0", "", "", ""), 3, "", {"B1 = S1", "B2 = S2", "S3"}},
        // Products of three such stresses overflow: the sections end before S1.
        DegenerateRow{"generalHuge4000", std::nullopt, General("1e4000", "-2e4000", "5e3999", "0", "0", "0"), 0,
                      "Обемното състояние спря с грешка", {}},
        DegenerateRow{"planeHuge4000", InitialValues{"1e4000", "-1e4000", "5e3999", "60"},
                      General("", "", "0", "", "", ""), 0, "Обемното състояние спря с грешка", {}},
        // Products of three such stresses overflow: the sections end before S1.
        DegenerateRow{"generalFault", std::nullopt, General("1e2000", "3e2000", "-1e2000", "1e2000", "1e2000", "0"),
                      0, "Обемното състояние спря с грешка", {}},
        DegenerateRow{"planeSigmaZFault", InitialValues{"1e2000", "2e2000", "0", "30"}, General("", "", "1e2000", "", "", ""),
                      0, "Обемното състояние спря с грешка", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every exercise a faculty number gives, with its state in space: the three
// circles' labels and legend join the picture without an overlap, in both forms.
TEST(PrincipalCircles, NoTextOverlapsForAnyFacultyNumber) {
  EXPECT_EQ(FacultyNumbersWithLayoutFaults([](const InitialValues& exercise) {
              return LayoutFaults(Draw(exercise, {}).list) + LayoutFaults(Draw(exercise, {}, "0", true).list);
            }),
            0);
}

// The construction's steps build the plane's circle alone; the three circles
// join the whole picture and the explorer, which turns N on the plane's.
TEST(PrincipalCircles, JoinTheWholePictureAndTheExplorerNotTheSteps) {
  const InitialValues exercise{"100", "20", "-20", "0"};
  const SpaceFigures figures = SolveSpaceFigures(PlaneSpaceTexts(exercise));
  const MohrModel model = BuildMohrModel(SolveStressFigures(exercise), &figures);
  for (int step = 1; step <= 7; ++step) {
    DiagramView view;
    view.step = step;
    EXPECT_TRUE(CirclesOf(LayOutMohrDiagram(model, view), Role::kCircle13).empty()) << "step " << step;
  }
  DiagramView explorer;
  explorer.theta = "23.5";
  const DisplayList list = LayOutMohrDiagram(model, explorer);
  EXPECT_EQ(CirclesOf(list, Role::kCircle13).size(), 1u);
  EXPECT_NE(TextNamed(list, "T13 = 52.3606797749979"), nullptr);
  EXPECT_EQ(LayoutFaults(list), "");
}

}  // namespace
}  // namespace veltara::diagram
