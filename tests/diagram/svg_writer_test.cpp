// SPDX-License-Identifier: GPL-3.0-or-later
// The SVG writer: texts stay whole, escaped text; coordinates are written the
// same whatever the decimal separator; the picture keeps the design's
// proportions in any size and names its parts as views. A drag of the
// explorer's angle changes just the elements that follow θ, and a page that
// puts them among the ones that stay shows the whole picture at the new θ.

#include "diagram/svg_writer.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/stress_report.h"
#include "diagram/mohr_layout.h"
#include "diagram/mohr_model.h"
#include "separator_guard.h"

namespace veltara::diagram {
namespace {

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(SvgWriter, EachTextIsOneEscapedTextElement) {
  DisplayList list;
  list.title = "Σ < 1 & \"τ\"";
  list.items.push_back(TextItem{"a < b & c > d", {10, 20}, Anchor::kMiddle, 16, true, Role::kPlane, {}});
  list.items.push_back(TextItem{"Кръг на Мор", {10, 50}, Anchor::kStart, 14, false, Role::kInk, {}});
  list.views.push_back({"legend", {740, 60, 1180, 260.5}});
  const std::string svg = WriteSvg(list, 600, 440);
  EXPECT_NE(svg.find("<view id=\"legend\" viewBox=\"740 60 440 200.5\"/>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<title>Σ &lt; 1 &amp; &quot;τ&quot;</title>"), std::string::npos) << svg;
  EXPECT_NE(svg.find(">a &lt; b &amp; c &gt; d</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("text-anchor=\"middle\""), std::string::npos);
  EXPECT_NE(svg.find("font-weight=\"bold\""), std::string::npos);
  EXPECT_NE(svg.find(">Кръг на Мор</text>"), std::string::npos);
  EXPECT_EQ(Count(svg, "<text"), 2);
  // Any size shows the whole design, centred with its proportions.
  EXPECT_NE(svg.find("width=\"600\" height=\"440\" viewBox=\"0 0 1200 880\""), std::string::npos);
  // A taller design (a narrow screen's column) is shown whole, on its background.
  list.height = 1145.5;
  const std::string tall = WriteSvg(list, 1200, 880);
  EXPECT_NE(tall.find("viewBox=\"0 0 1200 1145.5\""), std::string::npos) << tall;
  EXPECT_NE(tall.find("<rect width=\"1200\" height=\"1145.5\""), std::string::npos) << tall;
}

// The report's texts carry the decimal separator; the SVG's own numbers never do.
TEST(SvgWriter, CoordinatesIgnoreTheDecimalSeparator) {
  const testing::SeparatorGuard comma(U',');
  const MohrModel model = BuildMohrModel(SolveStressFigures({"8", "12,6", "4", "37"}));
  const DisplayList list = LayOutMohrDiagram(model);
  const std::string svg = WriteSvg(list, 1200, 880);
  const std::regex attribute(R"re(\s(?:x|y|x1|y1|x2|y2|cx|cy|r|font-size|stroke-width)="([^"]*)")re");
  const std::regex number(R"(-?[0-9]+(\.[0-9]+)?)");
  int checked = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), attribute); it != std::sregex_iterator(); ++it) {
    EXPECT_TRUE(std::regex_match((*it)[1].str(), number)) << (*it)[0];
    ++checked;
  }
  EXPECT_GT(checked, 100);
  EXPECT_NE(svg.find("B1 = 14,9141087980237</text>"), std::string::npos) << "the legend keeps the report's text";
  int texts = 0;
  for (const DisplayItem& item : list.items) texts += std::holds_alternative<TextItem>(item) ? 1 : 0;
  EXPECT_EQ(Count(svg, "<text"), texts);
}

// The lines of an SVG text, each with its newline.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t from = 0, next = 0; from < text.size(); from = next) {
    next = text.find('\n', from) + 1;
    lines.push_back(text.substr(from, next - from));
  }
  return lines;
}

// The items' lines sit between the head (declaration, <svg>, title, views,
// background) and the closing </svg>.
std::size_t FirstItemLine(const DisplayList& list) { return 4 + list.views.size(); }

// Every line but those of the items that follow θ: what the key stands for.
std::vector<std::string> StayingLines(const DisplayList& list, const std::string& svg) {
  const std::set<std::size_t> moving(list.moving.begin(), list.moving.end());
  std::vector<std::string> staying;
  const std::vector<std::string> lines = Lines(svg);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k < FirstItemLine(list) || !moving.contains(k - FirstItemLine(list))) staying.push_back(lines[k]);
  }
  return staying;
}

// What the page does with a patch: the shown picture less its moving items,
// the patch's elements put among the items that stay at their indices.
std::string Patched(const DisplayList& shownList, const std::string& shown, const SvgPatch& patch) {
  const std::vector<std::string> staying = StayingLines(shownList, shown);
  const std::size_t head = FirstItemLine(shownList);
  std::string out;
  for (std::size_t k = 0; k < head; ++k) out += staying[k];
  std::size_t next = head, index = 0;
  for (const auto& [at, element] : patch.moving) {
    for (; index < at; ++index) out += staying[next++];
    out += ElementText(element);
    ++index;
  }
  for (; next < staying.size(); ++next) out += staying[next];
  return out;
}

struct PatchRow {
  const char* name;
  std::optional<std::string> theta;  // none: the picture without the explorer
  bool patched;                      // whether the page changes only the moving elements
};
void PrintTo(const PatchRow& row, std::ostream* out) { *out << row.name; }

class SvgPatchAfterADrag : public ::testing::TestWithParam<PatchRow> {};

// The picture shown at θ = 23.5 of the worked example, then the patch at the
// row's θ: its elements are the full picture's lines at their indices, its
// key agrees with the shown one exactly when every other line is the same,
// and then the patched picture is the full picture at the new θ.
TEST_P(SvgPatchAfterADrag, GivesTheFullPictureAtTheNewAngle) {
  const MohrModel model = BuildMohrModel(SolveStressFigures({"8", "12.6", "4", "37"}));
  DiagramView shownView;
  shownView.theta = "23.5";
  const DisplayList shownList = LayOutMohrDiagram(model, shownView);
  const SvgPatch shown = WriteSvgPatch(shownList, 1200, 880);

  DiagramView view;
  view.theta = GetParam().theta;
  const DisplayList list = LayOutMohrDiagram(model, view);
  const std::string whole = WriteSvg(list, 1200, 880);
  const SvgPatch patch = WriteSvgPatch(list, 1200, 880);
  EXPECT_EQ(patch.whole, whole);
  EXPECT_EQ(list.moving.empty(), !view.theta);
  const std::vector<std::string> lines = Lines(whole);
  ASSERT_EQ(patch.moving.size(), list.moving.size());
  for (const auto& [index, element] : patch.moving) {
    ASSERT_LT(FirstItemLine(list) + index, lines.size() - 1);
    EXPECT_EQ(ElementText(element), lines[FirstItemLine(list) + index]) << "item " << index;
  }

  const bool keysAgree = patch.fixedKey == shown.fixedKey;
  EXPECT_EQ(keysAgree, StayingLines(list, whole) == StayingLines(shownList, shown.whole));
  EXPECT_EQ(keysAgree, GetParam().patched);
  if (keysAgree) {
    EXPECT_EQ(Patched(shownList, shown.whole, patch), whole);
  }

  // Asked by the page that shows the earlier picture: the whole text only
  // when that page cannot be patched, and the same elements either way.
  const SvgPatch asked = WriteSvgPatch(list, 1200, 880, shown.fixedKey);
  EXPECT_EQ(asked.fixedKey, patch.fixedKey);
  EXPECT_EQ(asked.whole, keysAgree ? "" : whole);
  ASSERT_EQ(asked.moving.size(), patch.moving.size());
  for (std::size_t k = 0; k < asked.moving.size(); ++k) {
    EXPECT_EQ(asked.moving[k].first, patch.moving[k].first);
    EXPECT_EQ(ElementText(asked.moving[k].second), ElementText(patch.moving[k].second));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SvgPatchAfterADrag,
                         ::testing::Values(PatchRow{"AtAlpha", "37", true},
                                           PatchRow{"AtAlfa1", "59.9494509193073", true},
                                           PatchRow{"AtZero", "0", true}, PatchRow{"AtNinety", "90", true},
                                           PatchRow{"AtAlmostAFullTurn", "359.9", true},
                                           PatchRow{"WithoutTheExplorer", std::nullopt, false}));

// A drag across the curves changes only what follows θ: the plot keeps its
// scale where the report's value at θ passes the highest of the drawn
// samples (near alfa1 and the planes of Tmax and Tmin), so the page never
// draws the whole picture again in the middle of a drag.
TEST(SvgPatchKey, StaysTheSameAcrossADrag) {
  const std::vector<InitialValues> exercises = {
      {"8", "12.6", "4", "37"}, {"0", "0", "50", "45"}, {"-10", "-30", "-20", "15"}, {"2E300", "-7E299", "1E300", "-5"}};
  for (const InitialValues& exercise : exercises) {
    const MohrModel model = BuildMohrModel(SolveStressFigures(exercise));
    DiagramView view;
    view.theta = exercise.alpha;
    const std::string key = WriteSvgPatch(LayOutMohrDiagram(model, view), 1200, 880).fixedKey;
    for (int tenths = -900; tenths <= 900; tenths += 3) {
      view.theta = std::to_string(tenths / 10) + "." + std::to_string(std::abs(tenths % 10));
      if (tenths < 0 && tenths > -10) view.theta = "-" + *view.theta;
      EXPECT_EQ(WriteSvgPatch(LayOutMohrDiagram(model, view), 1200, 880).fixedKey, key)
          << exercise.sigmaX << " " << exercise.sigmaY << " " << exercise.tauXY << " at θ = " << *view.theta;
    }
  }
}

struct KeyRow {
  const char* name;
  void (*change)(DisplayList&);  // one thing a line shows, changed
};
void PrintTo(const KeyRow& row, std::ostream* out) { *out << row.name; }

class SvgPatchKeyOf : public ::testing::TestWithParam<KeyRow> {};

// The key stands for every line of the items that stay: a picture that
// differs in any one thing a line shows has another key, so the page never
// keeps a stale element beside a patch.
TEST_P(SvgPatchKeyOf, ChangesWithAnythingALineShows) {
  DisplayList list;
  list.items = {LineItem{{1, 2}, {3, 4}, {Role::kInk, 1, false}},
                PolylineItem{{{0, 0}, {5, 5}, {9, 1}}, {Role::kCurve, 2, false}, true, Role::kElementFill},
                CircleItem{{50, 60}, 7, {Role::kCircle, 2.2, false}},
                ArcItem{{50, 60}, 20, 10, 35, {Role::kPlane, 1.6, false}},
                FillItem{{{1, 1}, {2, 3}, {4, 1}}, Role::kPrincipal},
                MarkerItem{{8, 9}, 4.5, Role::kShear},
                TextItem{"B1 = 14.9141087980237", {740, 80}, Anchor::kStart, 16, false, Role::kInk, {}}};
  list.views.push_back({"legend", {700, 50, 1180, 200}});
  DisplayList changed = list;
  GetParam().change(changed);
  ASSERT_NE(WriteSvg(changed, 1200, 880), WriteSvg(list, 1200, 880)) << "the change shows in the picture";
  EXPECT_NE(WriteSvgPatch(changed, 1200, 880).fixedKey, WriteSvgPatch(list, 1200, 880).fixedKey);
}

template <typename T>
T& Item(DisplayList& list) {
  for (DisplayItem& item : list.items) {
    if (auto* found = std::get_if<T>(&item)) return *found;
  }
  throw std::logic_error("no such item");
}

INSTANTIATE_TEST_SUITE_P(
    Table, SvgPatchKeyOf,
    ::testing::Values(
        KeyRow{"LineEnd", [](DisplayList& l) { Item<LineItem>(l).to.y = 4.5; }},
        KeyRow{"LineColour", [](DisplayList& l) { Item<LineItem>(l).pen.role = Role::kConstruction; }},
        KeyRow{"LineDashed", [](DisplayList& l) { Item<LineItem>(l).pen.dashed = true; }},
        KeyRow{"PolylinePoint", [](DisplayList& l) { Item<PolylineItem>(l).points[2].x = 9.25; }},
        KeyRow{"PolylineOneMorePoint", [](DisplayList& l) { Item<PolylineItem>(l).points.push_back({3, 3}); }},
        KeyRow{"PolylineOpen", [](DisplayList& l) { Item<PolylineItem>(l).closed = false; }},
        KeyRow{"PolylineUnfilled", [](DisplayList& l) { Item<PolylineItem>(l).fill.reset(); }},
        KeyRow{"PolylineWidth", [](DisplayList& l) { Item<PolylineItem>(l).pen.width = 3; }},
        KeyRow{"CircleRadius", [](DisplayList& l) { Item<CircleItem>(l).radius = 8; }},
        KeyRow{"ArcTurn", [](DisplayList& l) { Item<ArcItem>(l).turnDegrees = -35; }},
        KeyRow{"ArcStart", [](DisplayList& l) { Item<ArcItem>(l).fromDegrees = 12; }},
        KeyRow{"FillColour", [](DisplayList& l) { Item<FillItem>(l).role = Role::kPlane; }},
        KeyRow{"MarkerPlace", [](DisplayList& l) { Item<MarkerItem>(l).at.x = 8.5; }},
        KeyRow{"TextWords", [](DisplayList& l) { Item<TextItem>(l).text = "B1 = 14.9141087980238"; }},
        KeyRow{"TextPlace", [](DisplayList& l) { Item<TextItem>(l).at.y = 81; }},
        KeyRow{"TextAnchor", [](DisplayList& l) { Item<TextItem>(l).anchor = Anchor::kEnd; }},
        KeyRow{"TextSize", [](DisplayList& l) { Item<TextItem>(l).size = 17; }},
        KeyRow{"TextBold", [](DisplayList& l) { Item<TextItem>(l).bold = true; }},
        KeyRow{"TextColour", [](DisplayList& l) { Item<TextItem>(l).role = Role::kNote; }},
        KeyRow{"ItemsSwapped", [](DisplayList& l) { std::swap(l.items[0], l.items[2]); }},
        KeyRow{"AView", [](DisplayList& l) { l.views[0].box.bottom = 300; }},
        KeyRow{"TheHeight", [](DisplayList& l) { l.height = 1000; }},
        KeyRow{"TheTitle", [](DisplayList& l) { l.title = "Кръг на Мор"; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veltara::diagram
