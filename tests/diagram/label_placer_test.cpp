// SPDX-License-Identifier: GPL-3.0-or-later
// The label placer on its own: which place a label gets among its
// candidates, and the grid search it falls back to, held against sorting
// every place of the grid by its distance.

#include "diagram/label_placer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "diagram/font_metrics.h"

namespace veltara::diagram {
namespace {

constexpr Box kRegion{2, 46, 736, 596};

Vec CentreOf(const Box& box) { return {(box.left + box.right) / 2, (box.top + box.bottom) / 2}; }

// The grid search as the plain sort it stands for: every place of the grid,
// nearest to `near` first (ties to the earlier row, then column), the first
// one free.
std::optional<Vec> NearestFreeBySorting(const Layout& layout, const Label& label, Vec near, const Box& bounds) {
  const double width = TextWidth(label.text, label.size, label.bold);
  const double height = (kFontAscent + kFontDescent) * label.size;
  std::vector<Vec> grid;
  for (double y = bounds.top + height / 2; y <= bounds.bottom - height / 2; y += 4) {
    for (double x = bounds.left + width / 2; x <= bounds.right - width / 2; x += 4) grid.push_back({x, y});
  }
  std::stable_sort(grid.begin(), grid.end(), [&](Vec a, Vec b) { return Length(a - near) < Length(b - near); });
  for (const Vec& centre : grid) {
    const Box box{centre.x - width / 2, centre.y - height / 2, centre.x + width / 2, centre.y + height / 2};
    if (layout.free(box, bounds)) return centre;
  }
  return std::nullopt;
}

struct CrowdRow {
  const char* name;
  int texts;      // random labels already placed in the region
  bool onGrid;    // `near` on a place of the grid, or between two (ties)
};
void PrintTo(const CrowdRow& row, std::ostream* out) { *out << row.name; }

class GridSearch : public ::testing::TestWithParam<CrowdRow> {};

TEST_P(GridSearch, TakesTheNearestFreePlaceAsSortingEveryPlaceWould) {
  std::mt19937 random(20261214);
  std::uniform_real_distribution<double> x(-50, 800), y(0, 650);
  const Label label{"C = N = X", 17, true};
  const double width = TextWidth(label.text, label.size, label.bold);
  for (int trial = 0; trial < 40; ++trial) {
    DisplayList list;
    Layout crowd(list);
    for (int i = 0; i < GetParam().texts; ++i) crowd.fixed({"Tmax", 17, true}, {x(random), y(random)}, Anchor::kStart);
    for (int i = 0; i < 6; ++i) crowd.marker({x(random), y(random)}, Role::kPlane);
    Vec near{x(random), y(random)};
    if (GetParam().onGrid) {
      // On a column of the grid, half way between two of its rows.
      near.x = kRegion.left + width / 2 + 4 * std::floor(near.x / 4);
      near.y = kRegion.top + (kFontAscent + kFontDescent) * label.size / 2 + 4 * std::floor(near.y / 4) + 2;
    }
    const std::optional<Vec> expected = NearestFreeBySorting(crowd, label, near, kRegion);
    ASSERT_TRUE(expected) << "trial " << trial;
    Layout layout = crowd;
    const Vec got = CentreOf(layout.centred(label, {}, near, kRegion));
    EXPECT_NEAR(got.x, expected->x, 1e-9) << "trial " << trial;
    EXPECT_NEAR(got.y, expected->y, 1e-9) << "trial " << trial;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, GridSearch,
                         ::testing::Values(CrowdRow{"empty", 0, false}, CrowdRow{"sparse", 40, false},
                                           CrowdRow{"crowded", 400, false}, CrowdRow{"packed", 500, false},
                                           CrowdRow{"tiesOnTheGrid", 200, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Candidates go first, one that crosses no line before one that does; the
// grid only when none is free; a full region still gets its label, at the
// first candidate.
TEST(LabelPlacer, PrefersAFreeCandidateClearOfLinesThenAnyFreeOneThenTheGrid) {
  const Label label{"N", 17, true};
  const std::vector<Vec> candidates{{100, 100}, {200, 100}, {300, 100}};
  {
    DisplayList list;
    Layout layout(list);
    layout.line({200, 0}, {200, 200}, {});                               // through the second
    layout.fixed({"Tmax", 17, true}, {90, 105}, Anchor::kStart);         // on the first
    EXPECT_NEAR(CentreOf(layout.centred(label, candidates, {0, 0}, kRegion)).x, 300, 1e-9);
  }
  {
    DisplayList list;
    Layout layout(list);
    layout.line({300, 0}, {300, 200}, {});
    layout.line({200, 0}, {200, 200}, {});
    layout.fixed({"Tmax", 17, true}, {90, 105}, Anchor::kStart);
    EXPECT_NEAR(CentreOf(layout.centred(label, candidates, {0, 0}, kRegion)).x, 200, 1e-9);
  }
  {
    DisplayList list;
    Layout layout(list);
    const Box tiny{0, 0, 5, 5};  // too small for any place
    EXPECT_NEAR(CentreOf(layout.centred(label, candidates, {0, 0}, tiny)).x, 100, 1e-9);
  }
}

struct CrossRow {
  const char* name;
  Vec a, b;
  bool crosses;
};
void PrintTo(const CrossRow& row, std::ostream* out) { *out << row.name; }

class SegmentCrossesBox : public ::testing::TestWithParam<CrossRow> {};

TEST_P(SegmentCrossesBox, AsClippingSays) {
  const Box box{10, 10, 20, 20};
  EXPECT_EQ(Crosses(GetParam().a, GetParam().b, box), GetParam().crosses);
  EXPECT_EQ(Crosses(GetParam().b, GetParam().a, box), GetParam().crosses);
}

INSTANTIATE_TEST_SUITE_P(Table, SegmentCrossesBox,
                         ::testing::Values(CrossRow{"through", {0, 15}, {30, 15}, true},
                                           CrossRow{"inside", {12, 12}, {13, 13}, true},
                                           CrossRow{"stopsShort", {0, 15}, {9, 15}, false},
                                           CrossRow{"passesTheCorner", {0, 19}, {19, 0}, false},
                                           CrossRow{"cutsTheCorner", {0, 25}, {25, 0}, true},
                                           CrossRow{"verticalBeside", {25, 0}, {25, 30}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veltara::diagram
