// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/class_statistics.h"

#include <gtest/gtest.h>

#include <array>

namespace veltara::teacher {
namespace {

// 30861…30864, one exercise: Bn 13.5110808653742, Tn -3.31345132392613, T 4.61410879802373.
TEST(ClassStatistics, SharesMistakesMostCommonFirstAndHistogram) {
  const ClassAnswers answers = ParseClassAnswers(
      "faculty_number,Bn,Tn,T\n"
      "30861,13.51,-3.313,4.614\n"    // all right: 100 %
      "30862,5.821,3.313,9.228\n"     // τxy flipped, Tn reversed, diameter: 0 %
      "30863,13.51,3.313,\n"          // Tn reversed, T empty: 33.3 %
      "30864,,3.313,4.61\n"           // Tn reversed: 33.3 %
      "12ab,1,2,3\n");
  // The summary takes the parsed answers together with their grades, so both must come from the
  // same file.
  const ClassStatistics statistics = SummarizeClass(answers, GradeClass(answers, {}, U'.'));
  EXPECT_EQ(statistics.graded, 4u);
  EXPECT_EQ(statistics.unmatched, 1u);
  ASSERT_EQ(statistics.shares.size(), 3u);
  EXPECT_EQ(statistics.shares[0].right, 2u);
  EXPECT_EQ(statistics.shares[0].answered, 3u);
  // The share is of all graded students, blanks included: 2 right of 4 is 50 %, where 2 of the 3
  // who answered would be 66.7 %.
  EXPECT_EQ(statistics.shares[0].students, 4u);
  EXPECT_EQ(statistics.shares[0].percentRight(), 50);
  EXPECT_EQ(statistics.shares[1].right, 1u);
  EXPECT_EQ(statistics.shares[2].answered, 3u);
  ASSERT_EQ(statistics.mistakes.size(), 3u);
  EXPECT_EQ(statistics.mistakes[0].mistake, Mistake::TnSignReversed);
  EXPECT_EQ(statistics.mistakes[0].count, 3u);
  // One each: in the self-check's order.
  EXPECT_EQ(statistics.mistakes[1].mistake, Mistake::TauSignFlipped);
  EXPECT_EQ(statistics.mistakes[2].mistake, Mistake::DiameterForRadius);
  // Bins of ten percentage points: 0 % falls in the first, both 33.3 % in index 3, and 100 % in
  // index 9 rather than in a bin of its own.
  EXPECT_EQ(statistics.histogram, (std::array<std::size_t, kHistogramBins>{1, 0, 0, 2, 0, 0, 0, 0, 0, 1}));
  // The unmatched row is not in the mean: 166.67 over 4 students is about 41.67.
  EXPECT_NEAR(statistics.meanPercent, (100 + 0 + 100.0 / 3 + 100.0 / 3) / 4, 1e-9);
}

}  // namespace
}  // namespace veltara::teacher
