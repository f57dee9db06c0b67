// SPDX-License-Identifier: GPL-3.0-or-later
// The diagram's layout as numbers: no text overlaps another or covers a
// point of the circle, for every exercise a faculty number gives and for the
// extremes; points on one spot are named once, together; the font's metrics
// are the font's own.

#include "diagram/mohr_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/initial_values.h"
#include "core/stress_report.h"
#include "diagram/angle_sweep.h"
#include "diagram/font_metrics.h"
#include "diagram/layout_checks.h"
#include "diagram/label_placer.h"
#include "diagram/mohr_model.h"

namespace veltara::diagram {
namespace {

// Texts that the outline of an element drawing runs through, one line each.
std::string OutlineCrossings(const DisplayList& list) {
  std::string faults;
  for (const DisplayItem& item : list.items) {
    const auto* outline = std::get_if<PolylineItem>(&item);
    if (outline == nullptr || !outline->closed) continue;
    const std::vector<Vec>& p = outline->points;
    for (const TextItem* t : Texts(list)) {
      for (std::size_t i = 0; i < p.size(); ++i) {
        if (Crosses(p[i], p[(i + 1) % p.size()], t->box)) {
          faults += "'" + t->text + "' is crossed by an element's outline\n";
          break;
        }
      }
    }
  }
  return faults;
}

DisplayList LayOut(const InitialValues& values, DiagramParts parts = {}) {
  DiagramView view;
  view.parts = parts;
  return LayOutMohrDiagram(BuildMohrModel(SolveStressFigures(values)), view);
}

// The texts that name points of the circle: those drawn bold at 17 px.
std::vector<std::string> PointLabels(const DisplayList& list) {
  std::vector<std::string> labels;
  for (const TextItem* t : Texts(list)) {
    if (t->bold && t->size == 17) labels.push_back(t->text);
  }
  return labels;
}

// Every exercise a faculty number gives: the first four digits decide it.
TEST(MohrLayout, NoTextOverlapsForAnyFacultyNumber) {
  EXPECT_EQ(FacultyNumbersWithLayoutFaults([](const InitialValues& exercise) { return LayoutFaults(LayOut(exercise)); }),
            0);
}

struct ExtremeRow {
  const char* name;
  InitialValues values;
};
void PrintTo(const ExtremeRow& row, std::ostream* out) { *out << row.name; }

class MohrLayoutExtremes : public ::testing::TestWithParam<ExtremeRow> {};

TEST_P(MohrLayoutExtremes, NoTextOverlapsAnotherOrCoversAPoint) {
  const InitialValues& v = GetParam().values;
  EXPECT_EQ(LayoutFaults(LayOut(v)), "");
  // Nor runs under an element's outline: "not computed" beside its dashed square.
  EXPECT_EQ(OutlineCrossings(LayOut(v)), "");
  // Without the construction, the labels or the elements, the rest still holds.
  for (const DiagramParts parts : {DiagramParts{false, true, true}, DiagramParts{true, false, true},
                                   DiagramParts{true, true, false}}) {
    EXPECT_EQ(LayoutFaults(LayOut(v, parts)), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MohrLayoutExtremes,
    ::testing::Values(
        ExtremeRow{"worked", {"8", "12.6", "4", "37"}},
        ExtremeRow{"R0_equalStressesNoShear", {"5", "5", "0", "30"}},
        ExtremeRow{"R0_allZero", {"0", "0", "0", "0"}},
        ExtremeRow{"faultAtAlfa1_tauZero", {"10", "4", "0", "90"}},
        ExtremeRow{"faultAtTn_hugeProduct", {"1e4000", "-1e4000", "5e3999", "60"}},
        ExtremeRow{"faultAtBn_overflow", {"1e4900", "1e4900", "1e4900", "30"}},
        ExtremeRow{"huge300", {"1e300", "-2e299", "3e300", "1000"}},
        ExtremeRow{"tiny300", {"1e-300", "2e-300", "-1e-300", "15"}},
        ExtremeRow{"tiny4000", {"1e-4000", "3e-4000", "1e-4000", "-10"}},
        ExtremeRow{"alpha0", {"8", "12.6", "4", "0"}},
        ExtremeRow{"alpha90", {"8", "12.6", "4", "90"}},
        ExtremeRow{"alpha400", {"3", "7", "2", "400"}},
        ExtremeRow{"alpha1e21", {"3", "7", "2", "1e21"}},
        ExtremeRow{"pureShear", {"0", "0", "10", "45"}},
        ExtremeRow{"equalNormalStresses", {"10", "10", "5", "0"}},
        ExtremeRow{"principalGiven", {"100", "-100", "0", "20"}},
        ExtremeRow{"facultyNumber51234", {"-5", "8.4", "-5", "-31"}},
        ExtremeRow{"longNumbers", {"-123456.789012345", "0.000123456789012", "98765.4321098765", "-123.456789"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SpotRow {
  const char* name;
  InitialValues values;
  std::vector<std::string> labels;  // the point labels, as laid out
};
void PrintTo(const SpotRow& row, std::ostream* out) { *out << row.name; }

class MohrLayoutSpots : public ::testing::TestWithParam<SpotRow> {};

// Points that fall on one spot get one label naming them all, the centre first.
TEST_P(MohrLayoutSpots, PointsOnOneSpotAreNamedOnceTogether) {
  std::vector<std::string> labels = PointLabels(LayOut(GetParam().values));
  std::vector<std::string> expected = GetParam().labels;
  std::sort(labels.begin(), labels.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(labels, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MohrLayoutSpots,
    ::testing::Values(
        SpotRow{"R0", {"5", "5", "0", "30"}, {"C = N = X = Y = B1 = B2 = Tmax = Tmin"}},
        SpotRow{"pureShear", {"0", "0", "10", "45"}, {"C", "N = B1", "B2", "Y = Tmax", "X = Tmin"}},
        SpotRow{"principalGiven", {"100", "-100", "0", "20"}, {"C", "N", "X = B1", "Y = B2", "Tmax", "Tmin"}},
        SpotRow{"worked", {"8", "12.6", "4", "37"}, {"C", "N", "X", "Y", "B1", "B2", "Tmax", "Tmin"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A point label stands by its point, or is tied to it by a leader line.
TEST(MohrLayout, ALabelStandsByItsPointOrHasALeader) {
  const DisplayList list = LayOut({"5", "5", "0", "30"});
  const std::vector<std::string> labels = PointLabels(list);
  ASSERT_EQ(labels.size(), 1u);
  const MarkerItem* dot = nullptr;
  const TextItem* label = nullptr;
  for (const DisplayItem& item : list.items) {
    if (const auto* m = std::get_if<MarkerItem>(&item)) dot = m;
    if (const auto* t = std::get_if<TextItem>(&item); t && t->text == labels[0]) label = t;
  }
  ASSERT_TRUE(dot && label);
  const double nearX = std::clamp(dot->at.x, label->box.left, label->box.right);
  const double nearY = std::clamp(dot->at.y, label->box.top, label->box.bottom);
  EXPECT_LT(std::hypot(dot->at.x - nearX, dot->at.y - nearY), 30);
}

// What the narrow form changes against the design's, one line each: a
// text that moved but is neither the circle's, the curves' nor the foot's,
// or a view wider than a phone shows at 9 px for the smallest of its texts:
// the circle's at most 580 units (its ticks are 16), the others but the
// legend's no wider than an element's.
std::string NarrowFaults(const DisplayList& wide, const DisplayList& narrow) {
  std::string faults;
  std::vector<const NamedView*> moved;
  for (const NamedView& v : narrow.views) {
    if (v.id == "legend") continue;
    const double widest = v.id == "circle" ? 580 : kExplorerElementBox.width() + 12;
    if (v.box.width() > widest) faults += "view '" + v.id + "' is too wide for a phone\n";
    if (v.id == "circle" || v.id == "curves" || v.id == "foot") moved.push_back(&v);
  }
  const std::vector<const TextItem*> texts = Texts(wide);
  for (const TextItem* t : Texts(narrow)) {
    const bool stays = std::any_of(texts.begin(), texts.end(), [&](const TextItem* w) {
      return w->text == t->text && w->at.x == t->at.x && w->at.y == t->at.y && w->size == t->size;
    });
    const bool inMoved =
        std::any_of(moved.begin(), moved.end(), [&](const NamedView* v) { return v->box.contains(t->box); });
    if (!stays && !inMoved) faults += "'" + t->text + "' moved out of the circle's, the curves' and the foot's views\n";
  }
  return faults;
}

DisplayList LayOutView(const InitialValues& values, const DiagramView& view) {
  return LayOutMohrDiagram(BuildMohrModel(SolveStressFigures(values)), view);
}

// Both forms keep every text off the others and off every point (a
// student's wrong answer beside the right one included); the narrow
// screen's form has a narrower circle, the curves and the sign convention in
// the first element's column, and every other text where the design has it.
TEST(MohrLayout, BothFormsLayOutCleanlyAndTheNarrowChangesOnlyTheCircleTheCurvesAndTheFoot) {
  auto faultsOf = [](const InitialValues& exercise) {
    std::string faults;
    // The whole picture, the explorer at α, a step of the construction, and
    // a student's wrong B1 on the circle.
    std::vector<DiagramView> views(4);
    views[1].theta = exercise.alpha;
    views[2].step = 4;
    views[3].ghosts = {{Quantity::B1, "1"}};
    for (const DiagramView& wide : views) {
      DiagramView narrow = wide;
      narrow.narrow = true;
      const DisplayList wideList = LayOutView(exercise, wide), narrowList = LayOutView(exercise, narrow);
      faults += LayoutFaults(wideList) + LayoutFaults(narrowList) + NarrowFaults(wideList, narrowList);
    }
    return faults;
  };
  EXPECT_EQ(FacultyNumbersWithLayoutFaults(faultsOf, 37), 0);
  for (const InitialValues& extreme : {InitialValues{"1e4000", "-1e4000", "5e3999", "60"},
                                       InitialValues{"0", "0", "0", "0"},
                                       // An α typed with so many digits that its values' lines are set smaller.
                                       InitialValues{"-123456.789012345", "0.000123456789012", "98765.4321098765",
                                                     "-0.00000000000000000000001234567890123456789"}}) {
    EXPECT_EQ(faultsOf(extreme), "") << extreme.sigmaX;
  }
}

// On a phone the curves' values at the cursor are lines of their own under
// the curves' title, whole, and the picture is as tall as its column.
TEST(MohrLayout, TheNarrowFormWritesTheCurvesValuesOnLinesOfTheirOwn) {
  DiagramView view;
  view.theta = "23.5";
  view.narrow = true;
  const DisplayList list = LayOutView({"8", "12.6", "4", "37"}, view);
  std::vector<std::string> ids;
  for (const NamedView& v : list.views) ids.push_back(v.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"circle", "legend", "element1", "curves", "foot"}));
  const Box& curves = list.views[3].box;
  std::vector<const TextItem*> values;
  for (const TextItem* t : Texts(list)) {
    if (t->text.starts_with("Bn(23.5) = ") || t->text.starts_with("Tn(23.5) = ")) values.push_back(t);
  }
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0]->text, "Bn(23.5) = 11.6568185783329");
  EXPECT_EQ(values[1]->text, "Tn(23.5) = -4.41010695397409");
  for (const TextItem* t : values) {
    EXPECT_TRUE(curves.contains(t->box)) << t->text;
    EXPECT_EQ(t->anchor, Anchor::kStart);
    EXPECT_EQ(t->at.x, kCurvesBelow.box.left);
    EXPECT_LT(t->box.bottom, kCurvesBelow.plot.top);
  }
  EXPECT_LT(values[0]->at.y, values[1]->at.y);
  EXPECT_GT(list.height, kDesignHeight);
  EXPECT_DOUBLE_EQ(list.height, list.views.back().box.bottom + 4);
  // The design's own form is the design's size.
  view.narrow = false;
  EXPECT_EQ(LayOutView({"8", "12.6", "4", "37"}, view).height, kDesignHeight);
}

// The widths are Liberation Sans' own advances (read from the font files
// with fontTools, independently of the generated table).
// The values beside the picture: at θ, else at the exercise's α, and at a
// step of the construction none, which would give its answers away.
TEST(MohrLayout, TheValuesBesideThePictureStandAtThetaOrAlphaButNotAtAStep) {
  const MohrModel model = BuildMohrModel(SolveStressFigures({"8", "12.6", "4", "37"}));
  DiagramView view;
  EXPECT_EQ(ValuesAngleOf(model, view), std::optional<std::string>("37"));
  view.step = 4;
  EXPECT_EQ(ValuesAngleOf(model, view), std::nullopt);
  view.theta = "23.5";  // the explorer takes precedence over a step
  EXPECT_EQ(ValuesAngleOf(model, view), std::optional<std::string>("23.5"));
}

TEST(FontMetrics, WidthsAreTheFontsAdvances) {
  EXPECT_NEAR(TextWidth("Кръг на Мор (Kryg na Mor)", 22, true), 284.130859375, 1e-9);
  EXPECT_NEAR(TextWidth("X (σx; −τxy) = (8; -4)", 16, false), 145.109375, 1e-9);
  EXPECT_NEAR(kFontAscent + kFontDescent, (1854.0 + 434.0) / 2048, 1e-12);
  // A character the table lacks is never measured narrower than a wide letter.
  EXPECT_GE(TextWidth("中", 16, false), TextWidth("W", 16, false));
  EXPECT_EQ(TextWidth("", 16, true), 0);
}

// The layout's own words come in the view's language: the title, the foot's
// sign convention and the explorer's line, for the exercise and for θ that is
// no number; the default view keeps the default form. The English foot names
// the quantities as English textbooks do and says that their shear on the
// turned plane is the course's with the other sign.
TEST(MohrLayout, TheViewsLanguageSaysTheTitleTheFootAndTheExplorer) {
  const MohrModel model = BuildMohrModel(SolveStressFigures({"8", "12.6", "4", "37"}));
  struct Case {
    Language language;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {Language::kBulgarian,
       {"Кръг на Мор (Kryg na Mor)", "θ „abc“ не е число (ne e 4islo)",
        "σ > 0 опън (opyn);  X(σx; −τxy), Y(σy; τxy), N(Bn; Tn);  2α обратно на часовника (obratno na 4asovnika)"}},
      {Language::kEnglish,
       {"Mohr's circle", "θ „abc“ not a number",
        "σ > 0 tension;  X(σx; −τxy), Y(σy; τxy), N(σn; τn);  2α counterclockwise;  τn = −τx′y′ of Gere and Hibbeler"}},
  };
  for (const Case& c : cases) {
    DiagramView view;
    view.theta = "abc";
    view.language = c.language;
    const DisplayList list = LayOutMohrDiagram(model, view);
    std::vector<std::string> shown;
    for (const TextItem* t : Texts(list)) shown.push_back(t->text);
    for (const std::string& text : c.texts) {
      EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
    }
  }
}

}  // namespace
}  // namespace veltara::diagram
