// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/space_check.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/exceptions.h"

namespace veltara {
namespace {

using Q = SpaceQuantity;

// Tests how a student's stress answers are judged: each gets a verdict and, where a known slip
// explains a wrong one, the name of the mistake. The table sends one answer at a time through
// CheckSpaceAnswers for one of three exercises and compares quantity, verdict and mistake
// together. Two separate tests cover an answer that is not a number, and the names and texts of
// quantities and verdicts.
struct Row {
  const char* name;
  InitialValues exercise;
  Q quantity;
  const char* answer;
  Verdict verdict;
  Mistake mistake;
};
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class CheckSpaceAnswersTable : public ::testing::TestWithParam<Row> {};

TEST_P(CheckSpaceAnswersTable, JudgesByTheRuleAndNamesTheMistake) {
  const Row& row = GetParam();
  const std::vector<SpaceStudentAnswer> answers = {{row.quantity, row.answer}};
  const std::vector<SpaceAnswerCheck> checks = CheckSpaceAnswers(row.exercise, answers);
  // Stops here on a wrong size, since the next check indexes the first element.
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0], (SpaceAnswerCheck{row.quantity, row.verdict, row.mistake}))
      << SpaceVerdictText(checks[0], Language::kEnglish);
}

// σx 100, σy 50, τxy 0: B1 and B2 of one sign, S = 100, 50, 0 (the report
// itself faults at alfa2 here, and the sections are still defined).
const InitialValues kSameSign{"100", "50", "0", "37"};
// σx 100, σy −50: B1 and B2 of opposite signs, S = 100, 0, −50.
const InitialValues kOppositeSigns{"100", "-50", "0", "37"};
// The textbook's σx 100, σy 20, τxy −20: S = 104.72, 15.28, 0.
const InitialValues kTextbook{"100", "20", "-20", "37"};

// For S = 100, 50, 0, T13 is (100 - 0)/2 = 50, while the in-plane shear is (100 - 50)/2 = 25, the
// slip tested. Seq(IV) is √(100² + 50² - 100·50) = 86.6, and a plus sign before the product gives
// 132.3. For S = 100, 0, -50 both shears are (100 + 50)/2 = 75. 1e2 is 104.72 rounded to one
// digit, hence too coarse.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckSpaceAnswersTable,
    ::testing::Values(
        Row{"RightS1", kSameSign, Q::S1, "100", Verdict::Right, Mistake::None},
        Row{"RightZeroS3", kSameSign, Q::S3, "0", Verdict::Right, Mistake::None},
        Row{"RightT13", kSameSign, Q::T13, "50", Verdict::Right, Mistake::None},
        Row{"RightSeqIVToThreeDigits", kSameSign, Q::SeqIV, "86.6", Verdict::Right, Mistake::None},
        Row{"TextbookSeqIVTo98", kTextbook, Q::SeqIV, "98.0", Verdict::Right, Mistake::None},
        Row{"TextbookS1", kTextbook, Q::S1, "104.7", Verdict::Right, Mistake::None},
        Row{"T13AsTheInPlaneShear", kSameSign, Q::T13, "25", Verdict::Wrong, Mistake::T13AsInPlaneShear},
        // With opposite signs T(max/min) is T13: the right answer, no mistake.
        Row{"InPlaneShearIsT13WithOppositeSigns", kOppositeSigns, Q::T13, "75", Verdict::Right, Mistake::None},
        Row{"ZeroInTheMiddle", kSameSign, Q::S2, "0", Verdict::Wrong, Mistake::ZeroOutOfOrder},
        Row{"ZeroLastWithOppositeSigns", kOppositeSigns, Q::S3, "0", Verdict::Wrong, Mistake::ZeroOutOfOrder},
        Row{"MisesWithThePlusSign", kSameSign, Q::SeqIV, "132.3", Verdict::Wrong, Mistake::MisesPlusSign},
        Row{"TrescaAsT13", kSameSign, Q::SeqIII, "50", Verdict::Wrong, Mistake::TrescaAsT13},
        Row{"RightButTooCoarse", kTextbook, Q::S1, "1e2", Verdict::Wrong, Mistake::RoundedTooCoarsely},
        Row{"WrongWithNothingThatFits", kTextbook, Q::SeqIII, "77", Verdict::Wrong, Mistake::None}),
    [](const auto& info) { return std::string(info.param.name); });

// The first answer is right and the second unreadable: the exception must come out instead of a
// partial list, and its message names the quantity.
TEST(CheckSpaceAnswers, ReadsEveryAnswerBeforeJudgingAny) {
  const std::vector<SpaceStudentAnswer> answers = {{Q::S1, "100"}, {Q::T13, "fifty"}};
  try {
    CheckSpaceAnswers(kSameSign, answers);
    FAIL();
  } catch (const EConvertError& error) {
    EXPECT_STREQ(error.what(), "T13: 'fifty' is not a valid floating point value");
  }
}

TEST(CheckSpaceAnswers, NamesAndTexts) {
  EXPECT_EQ(SpaceAnswerQuantity("Seq(IV)"), Q::SeqIV);
  EXPECT_EQ(SpaceAnswerQuantity("T13"), Q::T13);
  EXPECT_EQ(SpaceAnswerQuantity("T12"), std::nullopt);  // not one a student answers
  EXPECT_EQ(SpaceVerdictText({Q::SeqIII, Verdict::Wrong, Mistake::TrescaAsT13}, Language::kEnglish),
            "wrong — Seq(III) is S1 - S3, twice T13");
  // The mistake is left out of the braces because a right answer has none.
  EXPECT_EQ(SpaceVerdictText({Q::S1, Verdict::Right}, Language::kBulgarian), "[+] вярно (vqrno)");
}

}  // namespace
}  // namespace veltara
