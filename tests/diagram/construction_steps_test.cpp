// SPDX-License-Identifier: GPL-3.0-or-later
// The construction step by step: what each step adds to the picture, what it
// highlights, which of the report's numbers its legend shows and which it
// still hides, and the words of a step the report never reached.

#include "diagram/construction_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "core/initial_values.h"
#include "core/stress_report.h"
#include "diagram/layout_checks.h"
#include "diagram/mohr_layout.h"
#include "diagram/mohr_model.h"

namespace veltara::diagram {
namespace {

DisplayList AtStep(const InitialValues& values, int step) {
  DiagramView view;
  view.step = step;
  return LayOutMohrDiagram(BuildMohrModel(SolveStressFigures(values)), view);
}

std::vector<std::string> Sorted(std::vector<std::string> items) {
  std::sort(items.begin(), items.end());
  return items;
}

// The names of the circle's points (bold, 17 px), sorted.
std::vector<std::string> PointLabels(const DisplayList& list) {
  std::vector<std::string> labels;
  for (const TextItem* t : Texts(list)) {
    if (t->bold && t->size == 17) labels.push_back(t->text);
  }
  return Sorted(labels);
}

const char* RoleName(Role role) {
  switch (role) {
    case Role::kInk: return "ink";
    case Role::kCircle: return "circle";
    case Role::kPlane: return "plane";
    case Role::kPrincipal: return "principal";
    case Role::kShear: return "shear";
    default: return "other";
  }
}

// What lies on the highlight, each as a word: "point:<role of the point>",
// "line", "circle", "arc" or "element"; sorted.
std::vector<std::string> Highlighted(const DisplayList& list) {
  std::vector<std::string> found;
  for (const DisplayItem& item : list.items) {
    if (const auto* c = std::get_if<CircleItem>(&item); c && c->pen.role == Role::kHighlight) {
      std::string word = "circle";
      for (const DisplayItem& other : list.items) {
        const auto* m = std::get_if<MarkerItem>(&other);
        if (m && std::hypot(m->at.x - c->centre.x, m->at.y - c->centre.y) < 1e-9 && c->radius < 20) {
          word = std::string("point:") + RoleName(m->role);
        }
      }
      found.push_back(word);
    } else if (const auto* l = std::get_if<LineItem>(&item); l && l->pen.role == Role::kHighlight) {
      found.push_back("line");
    } else if (const auto* a = std::get_if<ArcItem>(&item); a && a->pen.role == Role::kHighlight) {
      found.push_back("arc");
    } else if (const auto* p = std::get_if<PolylineItem>(&item); p && p->pen.role == Role::kHighlight) {
      found.push_back("element");
    }
  }
  return Sorted(found);
}

bool HasText(const DisplayList& list, const std::string& part) {
  const std::vector<const TextItem*> texts = Texts(list);
  return std::any_of(texts.begin(), texts.end(), [&](const TextItem* t) { return t->text.find(part) != std::string::npos; });
}

// The worked exercise, 8, 12.6, 4, 37, step by step.
struct StepRow {
  const char* name;
  int step;
  std::vector<std::string> points;       // the point labels shown
  std::vector<std::string> highlighted;  // Highlighted()
  const char* shown;                     // a number the step's legend writes
  const char* hidden;                    // one only a later step writes; "" for the last
};
void PrintTo(const StepRow& row, std::ostream* out) { *out << row.name; }

class ConstructionStep : public ::testing::TestWithParam<StepRow> {};

TEST_P(ConstructionStep, AddsItsPartsHighlightedAndKeepsLaterAnswersHidden) {
  const StepRow& row = GetParam();
  const DisplayList list = AtStep({"8", "12.6", "4", "37"}, row.step);
  EXPECT_EQ(PointLabels(list), Sorted(row.points));
  EXPECT_EQ(Highlighted(list), Sorted(row.highlighted));
  EXPECT_TRUE(HasText(list, row.shown)) << row.shown;
  if (*row.hidden) {
    EXPECT_FALSE(HasText(list, row.hidden)) << row.hidden;
  }
  // The legend holds the steps up to this one, in order, and no later one.
  for (int k = 1; k <= kStepCount; ++k) {
    EXPECT_EQ(HasText(list, std::to_string(k) + ". "), k <= row.step) << "step " << k;
  }
  EXPECT_EQ(LayoutFaults(list), "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConstructionStep,
    ::testing::Values(
        StepRow{"step1_element", 1, {}, {"element"}, "σx = 8, σy = 12.6, τxy = 4", "(8; -4)"},
        StepRow{"step2_XandY", 2, {"X", "Y"}, {"point:ink", "point:ink"}, "(8; -4)", "10.3"},
        StepRow{"step3_diameterAndCentre", 3, {"C", "X", "Y"}, {"line", "point:circle"}, "10.3", "4.61410879802373"},
        StepRow{"step4_radiusFromItsLegs", 4, {"C", "X", "Y"}, {"circle", "line", "line"}, "(-2.3)² + (4)²",
                "14.9141087980237"},
        StepRow{"step5_principalsAndShears", 5, {"C", "X", "Y", "B1", "B2", "Tmax", "Tmin"},
                {"line", "point:principal", "point:principal", "point:shear", "point:shear"}, "5.68589120197627",
                "59.9494509193073"},
        StepRow{"step6_arcToB1AndPrincipalElement", 6, {"C", "X", "Y", "B1", "B2", "Tmax", "Tmin"},
                {"arc", "element"}, "alfa1 = 59.9494509193073°", "13.5110808653742"},
        StepRow{"step7_radiusToNAndElementAtAlpha", 7, {"C", "N", "X", "Y", "B1", "B2", "Tmax", "Tmin"},
                {"arc", "element", "line", "point:plane"}, "-3.31345132392613", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// "All" is the whole picture: every point, the report's legend, no highlight,
// and none of the construction's own legs.
TEST(ConstructionSteps, AllIsTheWholePictureWithoutHighlight) {
  const DisplayList list = AtStep({"8", "12.6", "4", "37"}, kAllSteps);
  EXPECT_EQ(PointLabels(list), Sorted({"C", "N", "X", "Y", "B1", "B2", "Tmax", "Tmin"}));
  EXPECT_TRUE(Highlighted(list).empty());
  EXPECT_FALSE(HasText(list, "(σx − σy)/2"));
  EXPECT_TRUE(HasText(list, "N (Bn(37); Tn(37))"));
  EXPECT_FALSE(HasText(list, "1. "));
  // A step out of range is the whole picture too, never a blank one.
  EXPECT_EQ(PointLabels(AtStep({"8", "12.6", "4", "37"}, 8)), PointLabels(list));
}

struct FaultRow {
  const char* name;
  InitialValues values;
  std::vector<int> notReached;  // the steps whose numbers the report never printed
};
void PrintTo(const FaultRow& row, std::ostream* out) { *out << row.name; }

class ConstructionFault : public ::testing::TestWithParam<FaultRow> {};

// A step whose numbers a calculation fault kept from the report says so, in
// the legend where its numbers would stand, and the picture still lays out.
TEST_P(ConstructionFault, AStepTheReportNeverReachedSaysSo) {
  const FaultRow& row = GetParam();
  const StressFigures figures = SolveStressFigures(row.values);
  std::vector<int> notReached;
  for (const StepText& text : StepTexts(figures, kStepCount)) {
    if (!text.reached) notReached.push_back(text.step);
    const bool said = text.lines.front().find("отчетът спря с грешка") != std::string::npos;
    EXPECT_EQ(said, !text.reached) << "step " << text.step;
  }
  EXPECT_EQ(notReached, row.notReached);
  for (int step = 1; step <= kStepCount; ++step) {
    const DisplayList list = AtStep(row.values, step);
    const bool missed = std::any_of(notReached.begin(), notReached.end(), [step](int k) { return k <= step; });
    EXPECT_EQ(HasText(list, "ot4etyt sprq s gre6ka predi tazi stypka"), missed) << "step " << step;
    EXPECT_EQ(LayoutFaults(list), "") << "step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConstructionFault,
    ::testing::Values(
        FaultRow{"complete", {"8", "12.6", "4", "37"}, {}},
        // τxy = 0 with σx > σy: alfa1 is 0, alfa2 faults (0 ÷ 0); Bsr and T(max/min) are never printed.
        FaultRow{"faultAtAlfa2", {"10", "4", "0", "90"}, {3, 4}},
        // All zero: the first tangent faults, so alfa1 is missing as well.
        FaultRow{"faultAtAlfa1", {"0", "0", "0", "0"}, {3, 4, 6}},
        // R overflows: the report stops at B1, after Bn and Tn.
        FaultRow{"faultAtB1", {"1e4000", "-1e4000", "5e3999", "60"}, {3, 4, 5, 6}},
        // σx + σy overflows: nothing after the inputs is printed.
        FaultRow{"faultAtBn", {"1.1e4932", "1.1e4932", "1", "30"}, {3, 4, 5, 6, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

// "Previous" and "Next" walk 1 … 7 and the whole picture, from either end.
TEST(ConstructionSteps, PreviousAndNextWalkTheStepsAndTheWholePicture) {
  struct Walk {
    int from, next, previous;
  };
  for (const Walk& w : {Walk{kAllSteps, 1, 7}, Walk{1, 2, 1}, Walk{4, 5, 3}, Walk{7, kAllSteps, 6}}) {
    EXPECT_EQ(NextStep(w.from), w.next) << w.from;
    EXPECT_EQ(PreviousStep(w.from), w.previous) << w.from;
  }
}

// Every step of a sample of the exercises a faculty number gives lays out
// with no text over another or over a point.
TEST(ConstructionSteps, EveryStepLaysOutCleanlyForFacultyNumbers) {
  const auto stepFaults = [](const InitialValues& exercise) {
    std::string faults;
    for (int step = 1; step <= kStepCount; ++step) {
      const std::string found = LayoutFaults(AtStep(exercise, step));
      if (!found.empty()) faults += "step " + std::to_string(step) + ":\n" + found;
    }
    return faults;
  };
  EXPECT_EQ(FacultyNumbersWithLayoutFaults(stepFaults, 37), 0);
}

}  // namespace
}  // namespace veltara::diagram
