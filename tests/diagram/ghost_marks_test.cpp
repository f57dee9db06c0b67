// SPDX-License-Identifier: GPL-3.0-or-later
// A student's wrong answers on the circle: where each mark stands, what it
// is named, the mistake its legend line names, and that right answers and
// texts that are no number leave no mark.

#include "diagram/ghost_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "core/stress_report.h"
#include "diagram/layout_checks.h"
#include "diagram/mohr_layout.h"
#include "diagram/mohr_model.h"

namespace veltara::diagram {
namespace {

// The worked exercise: Bn 13.5110808653742, Tn -3.31345132392613, B1 14.91…,
// B2 5.68589120197627, Bsr 10.3, T(max/min) 4.61410879802373.
const InitialValues kWorked{"8", "12.6", "4", "37"};

// Stand for the left and the top edge of the picture's view.
constexpr double kLeftEdge = -std::numeric_limits<double>::infinity();
constexpr double kTopEdge = std::numeric_limits<double>::infinity();

struct Expected {
  std::string name;
  double sigma, tau;
  std::string says;  // a part of its legend line
};

struct GhostRow {
  const char* name;
  std::vector<GhostAnswer> answers;
  std::vector<Expected> marks;
};
void PrintTo(const GhostRow& row, std::ostream* out) { *out << row.name; }

class GhostMarksTable : public ::testing::TestWithParam<GhostRow> {};

TEST_P(GhostMarksTable, StandWhereTheStudentPutThemNamingTheMistake) {
  const MohrModel model = BuildMohrModel(SolveStressFigures(kWorked));
  const std::vector<GhostMark> marks = GhostMarks(model, GetParam().answers);
  const std::vector<Expected>& expected = GetParam().marks;
  ASSERT_EQ(marks.size(), expected.size());
  for (std::size_t i = 0; i < marks.size(); ++i) {
    EXPECT_EQ(marks[i].name, expected[i].name);
    const double sigma = expected[i].sigma == kLeftEdge ? model.sigmaMin : expected[i].sigma;
    EXPECT_NEAR(marks[i].at.sigma, sigma, 1e-3) << marks[i].name;
    const double tau = expected[i].tau == kTopEdge ? model.tauMax : expected[i].tau;
    EXPECT_NEAR(marks[i].at.tau, tau, 1e-3) << marks[i].name;
    EXPECT_NE(marks[i].legend.find(expected[i].says), std::string::npos) << marks[i].legend;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GhostMarksTable,
    ::testing::Values(
        GhostRow{"wrongB1_onTheSigmaAxis", {{Quantity::B1, "15"}}, {{"B1′", 15, 0, "B1′ = 15: [X] грешно: закръглено"}}},
        GhostRow{"wrongBn_ghostNWithTheRightTn",
                 {{Quantity::Bn, "5.821"}},
                 {{"N′", 5.821, -3.31345132392613, "знакът на Txy е обърнат (gre6no: znakyt na Txy e obyrnat)"}}},
        GhostRow{"wrongTn_ghostNWithTheRightBn",
                 {{Quantity::Tn, "3.313"}},
                 {{"N′", 13.5110808653742, 3.313, "знакът на Tn е обратен"}}},
        GhostRow{"wrongBnAndTn_oneGhostN",
                 {{Quantity::Tn, "3.313"}, {Quantity::Bn, "5.821"}},
                 {{"N′", 5.821, 3.313, "Bn′ = 5.821: [X] грешно: знакът на Txy е обърнат"}}},
        GhostRow{"diameterForRadius_aboveTheCentre",
                 {{Quantity::TauExtreme, "9.228"}},
                 {{"Tmax′", 10.3, kTopEdge, "радиусът на кръга на Мор"}}},
        GhostRow{"wrongBsr_aGhostCentre", {{Quantity::Bsr, "12"}}, {{"C′", 12, 0, "Bsr′ = 12: [X] грешно (gre6no)"}}},
        // 2·alfa2 turns X onto B2: alfa2 given for alfa1 lands there.
        GhostRow{"swappedDirections_onTheCircle",
                 {{Quantity::Alfa1, "-30.05"}},
                 {{"2·alfa1′", 5.68589120197627, 0, "разменени са alfa1 и alfa2"}}},
        GhostRow{"rightAnswersLeaveNoMark",
                 {{Quantity::Bn, "13.5"}, {Quantity::Alfa1, "59.95"}, {Quantity::TauExtreme, "4.614"}},
                 {}},
        GhostRow{"noNumberLeavesNoMark", {{Quantity::B1, "abc"}}, {}},
        GhostRow{"farBeyondTheViewStandsAtItsEdge", {{Quantity::B2, "-1e6"}}, {{"B2′", kLeftEdge, 0, "B2′ = -1e6"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// In the picture: a ghost-coloured mark and its primed name for each, their
// verdicts in the legend, the right solution still drawn; at a step of the
// construction and in the explorer too, every text apart.
TEST(GhostMarks, AreDrawnBesideTheSolutionInEveryView) {
  const MohrModel model = BuildMohrModel(SolveStressFigures(kWorked));
  DiagramView whole, step, explorer;
  for (DiagramView* view : {&whole, &step, &explorer}) {
    view->ghosts = {{Quantity::Bn, "5.821"}, {Quantity::B1, "15"}, {Quantity::TauExtreme, "9.228"},
                    {Quantity::Alfa1, "-30.05"}, {Quantity::Bsr, "10.3"}};
  }
  step.step = 3;
  explorer.theta = "23.5";
  for (const DiagramView* view : {&whole, &step, &explorer}) {
    const DisplayList list = LayOutMohrDiagram(model, *view);
    int ghosts = 0;
    for (const DisplayItem& item : list.items) {
      if (const auto* m = std::get_if<MarkerItem>(&item); m && m->role == Role::kGhost) ++ghosts;
    }
    EXPECT_EQ(ghosts, 4);  // the right Bsr leaves none
    std::vector<std::string> names;
    for (const TextItem* t : Texts(list)) {
      if (t->role == Role::kGhost && t->bold) names.push_back(t->text);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"2·alfa1′", "B1′", "N′", "Tmax′"}));
    EXPECT_EQ(LayoutFaults(list), "");
  }
}

}  // namespace
}  // namespace veltara::diagram
