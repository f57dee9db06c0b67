// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/self_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "core/exceptions.h"
#include "core/initial_values.h"
#include "core/space_check.h"
#include "core/stress_report.h"
#include "real_value.h"
#include "separator_guard.h"

namespace veltara {

// Found by argument-dependent lookup, so outside the unnamed namespace.
void PrintTo(const AnswerCheck& check, std::ostream* out) {
  *out << AnswerName(check.quantity) << ": " << VerdictWords(check.verdict).english;
  // Mistake::None has an empty wording, so without this condition a dash with nothing after it
  // would end the output.
  if (check.mistake != Mistake::None) *out << " — " << MistakeWords(check.mistake).english;
}

namespace {

using testing::R;

// ---- the rule of right answers -----------------------------------------------

// Bn and alfa1 of the exercise from the faculty number 30861 (σx 8, σy 12.6,
// τxy 4, α 37), as the report prints them.
const Real kBn = R(13.5110808653742L);
// The two principal directions are perpendicular: 59.9494509193073 + 30.0505490806927 = 90.
const Real kAlfa1 = R(59.9494509193073L);
const Real kAlfa2 = R(-30.0505490806927L);

// The flag angle picks the tolerance: 0.05 degrees absolute for a direction, half a percent of the
// exact value for a stress. Near zero the two differ most: 0.04 passes for an angle of 0 and fails
// for a stress of 0.
struct RuleRow {
  const char* name;
  const char* answer;
  Real exact;
  bool angle;
  bool right;
};
void PrintTo(const RuleRow& row, std::ostream* out) { *out << row.name; }

class RightAnswers : public ::testing::TestWithParam<RuleRow> {};

// Either way of agreeing is enough. 13.45 is not Bn rounded to four digits, which is 13.51, yet it
// passes because it lies within half a percent.
TEST_P(RightAnswers, FollowTheWrittenDigitsOrTheTolerance) {
  const RuleRow& row = GetParam();
  EXPECT_EQ(AnswerMatches(row.answer, row.exact, row.angle), row.right) << row.answer;
}

// Half a percent of 13.5111 is about 0.0676, so the accepted band runs from about 13.4435 to
// 13.5786, and the rows sit just inside and just outside both ends. The row names become test
// names through the generator below, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, RightAnswers,
    ::testing::Values(
        RuleRow{"ThreeDigitsRounded", "13.5", kBn, false, true},
        RuleRow{"FourDigitsRounded", "13.51", kBn, false, true},
        RuleRow{"AsTheReportPrintsIt", "13.5110808653742", kBn, false, true},
        RuleRow{"WithinHalfAPercent", "13.45", kBn, false, true},          // 0.45 %
        RuleRow{"JustBeyondHalfAPercent", "13.44", kBn, false, false},     // 0.53 %
        RuleRow{"AboveWithinHalfAPercent", "13.578", kBn, false, true},    // 0.49 %
        RuleRow{"AboveBeyondHalfAPercent", "13.58", kBn, false, false},    // 0.51 %
        RuleRow{"SignMatters", "-13.5", kBn, false, false},
        RuleRow{"ExponentForm", "1.351E1", kBn, false, true},
        RuleRow{"TwoDigitsAreJudgedAsThree", "14", R(13.96L), false, true},
        RuleRow{"TwoDigitsAreNotEnough", "14", R(14.1L), false, false},
        RuleRow{"ManyDigitsOfAHugeValue", "1.2345678E20", R(123456780000000000000.0L), false, true},
        RuleRow{"ZeroForZero", "0", Real(0), false, true},
        RuleRow{"NegativeZeroForZero", "-0.000", Real(0), false, true},
        RuleRow{"SomethingForZero", "0.001", Real(0), false, false},
        RuleRow{"ZeroForSomething", "0", R(0.001L), false, false},
        RuleRow{"AngleWithinATwentiethDegree", "59.9", kAlfa1, true, true},   // 0.049°
        RuleRow{"AngleBeyondATwentiethDegree", "59.89", kAlfa1, true, false}, // 0.059°
        RuleRow{"AngleWholeDegreeTooFar", "60", kAlfa1, true, false},          // 0.0505°
        RuleRow{"AngleTrailingZeroWritten", "59.90", kAlfa1, true, true},
        RuleRow{"NegativeAngle", "-30.1", kAlfa2, true, true},
        RuleRow{"NegativeAngleWholeDegree", "-30", kAlfa2, true, false},
        RuleRow{"AngleNearZeroIsAbsolute", "0.04", Real(0), true, true},
        RuleRow{"StressNearZeroIsRelative", "0.04", Real(0), false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SignificantDigitsWritten, CountsFromTheFirstNonZeroDigitToTheExponent) {
  // Leading zeros do not count but trailing ones do, with or without a separator: 007.10 gives 7,
  // 1, 0 and so 3, and 100 gives 3 as well. Digits of the exponent are left out, so 1.2E3 gives 2.
  // A number of zeros alone has no first non-zero digit and gives 0.
  const std::vector<std::pair<const char*, int>> rows = {
      {"13.50", 4}, {"0.0025", 2}, {"1.2E3", 2}, {"0", 0}, {"-0.000", 0},
      {"  +007.10 ", 3}, {".5", 1}, {"100", 3}, {"5.", 1}, {"-1.2345e-7", 5},
  };
  for (const auto& [text, digits] : rows) EXPECT_EQ(SignificantDigitsWritten(text), digits) << text;
}

// ---- mistakes, each in a real exercise ---------------------------------------

// The exercise as a student has it, in double: the hand solution's own formulas,
// written apart from the program's.
struct Exercise {
  // The member order matters, because the mistake rows build changed exercises by position: {e.sy,
  // e.sx, ...} swaps the normal stresses and -e.txy in third place flips the shear.
  double sx, sy, txy, alpha;  // α in degrees
};

// The angles alfa1 and alfa2 are in degrees; r is the radius of Mohr's circle and m its centre,
// the mean stress.
struct HandSolution {
  double bn, tn, b1, b2, alfa1, alfa2, r, m;
};

constexpr double kPi = std::numbers::pi;

// phi: the double angle in radians (what a mistake changes).
HandSolution Solve(double sx, double sy, double txy, double phi) {
  // For 8, 12.6 and 4 the centre m is 10.3, half the difference d is -2.3 and the radius r is
  // √(5.29 + 16) ≈ 4.614, which gives principal stresses of about 14.914 and 5.686.
  const double m = (sx + sy) / 2, d = (sx - sy) / 2, r = std::hypot(d, txy);
  const double degree = 180 / kPi;
  // The values fill HandSolution by position, so they must keep its member order. phi enters the
  // first two alone, so a mistake in the angle changes Bn and Tn and leaves the principal stresses
  // and directions as they were.
  return {m + d * std::cos(phi) + txy * std::sin(phi),
          d * std::sin(phi) - txy * std::cos(phi),
          m + r,
          m - r,
          std::atan(txy / (m + r - sy)) * degree,
          std::atan(txy / (m - r - sy)) * degree,
          r,
          m};
}
// The correct solution turns the angle to radians and doubles it: 37° becomes 74°, about 1.2915.
// Rows about angle mistakes call the four-argument form instead and pass their own phi.
HandSolution Solve(const Exercise& e) { return Solve(e.sx, e.sy, e.txy, 2 * e.alpha * kPi / 180); }

Exercise FromFacultyNumber(const std::string& number) {
  // Success is not checked here. Callers assert it on their own derivation first, since std::stod
  // throws on text that holds no number.
  const InitialValues v = DeriveInitialValues(number).values;
  return {std::stod(v.sigmaX), std::stod(v.sigmaY), std::stod(v.tauXY), std::stod(v.alpha)};
}

// Four significant digits, as a careful student writes them.
std::string Written(double value) {
  // Four significant digits with sign and exponent, such as -1.234e-308, take 11 characters, so 32
  // leave ample room.
  char text[32];
  // The g format drops trailing zeros, so 12.0 is written as 12 and -2.0 as -2. The rows about
  // coarse rounding rely on this: the answer then carries as few digits as a student would write.
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

// A row plants one mistake in the exercise of a faculty number and names the hint expected for it.
// wrongValue works out what a student making that mistake would get, so no wrong answers are typed
// in by hand.
struct MistakeRow {
  const char* name;
  const char* facultyNumber;
  Quantity quantity;
  std::function<double(const Exercise&)> wrongValue;
  // None is expected for a wrong answer that no known mistake explains. B1 is about 14.914, so 15
  // is a coarse rounding, while 14 is cut off and not rounded and gets no hint.
  Mistake mistake;
};
void PrintTo(const MistakeRow& row, std::ostream* out) { *out << row.name; }

class Mistakes : public ::testing::TestWithParam<MistakeRow> {};

TEST_P(Mistakes, AreNamedByTheirHint) {
  const MistakeRow& row = GetParam();
  const Derivation derivation = DeriveInitialValues(row.facultyNumber);
  ASSERT_TRUE(derivation.succeeded());
  const std::string answer = Written(row.wrongValue(FromFacultyNumber(row.facultyNumber)));
  const StudentAnswer answers[] = {{row.quantity, answer}};
  const std::vector<AnswerCheck> checks = CheckAnswers(derivation.values, answers);
  // This has to be an ASSERT, which leaves the test: checks[0] must not be read from an empty
  // result.
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0], (AnswerCheck{row.quantity, Verdict::Wrong, row.mistake}))
      << AnswerName(row.quantity) << " = " << answer << " gave " << MistakeWords(checks[0].mistake).english;
}

// 30861: σx 8, σy 12.6, τxy 4, α 37.   12345: σx 6, σy -9.6, τxy 6, α 30.
// 97531: σx -5, σy -9, τxy -11, α -44.
INSTANTIATE_TEST_SUITE_P(
    Table, Mistakes,
    ::testing::Values(
        MistakeRow{"AlphaForDoubleAngleInBn", "30861", Quantity::Bn,
                   [](const Exercise& e) { return Solve(e.sx, e.sy, e.txy, e.alpha * kPi / 180).bn; },
                   Mistake::AlphaForDoubleAngle},
        MistakeRow{"AlphaForDoubleAngleInTn", "97531", Quantity::Tn,
                   [](const Exercise& e) { return Solve(e.sx, e.sy, e.txy, e.alpha * kPi / 180).tn; },
                   Mistake::AlphaForDoubleAngle},
        MistakeRow{"DegreesTakenAsRadiansInBn", "30861", Quantity::Bn,
                   [](const Exercise& e) { return Solve(e.sx, e.sy, e.txy, 2 * e.alpha).bn; },
                   Mistake::DegreesRadiansMixedUp},
        MistakeRow{"RadiansTakenAsDegreesInTn", "12345", Quantity::Tn,
                   [](const Exercise& e) { return Solve(e.sx, e.sy, e.txy, 2 * e.alpha * kPi / 180 * kPi / 180).tn; },
                   Mistake::DegreesRadiansMixedUp},
        MistakeRow{"Alfa1LeftInRadians", "30861", Quantity::Alfa1,
                   [](const Exercise& e) { return Solve(e).alfa1 * kPi / 180; }, Mistake::DegreesRadiansMixedUp},
        MistakeRow{"Alfa2ConvertedTwice", "12345", Quantity::Alfa2,
                   [](const Exercise& e) { return Solve(e).alfa2 * 180 / kPi; }, Mistake::DegreesRadiansMixedUp},
        MistakeRow{"TauSignFlippedInBn", "30861", Quantity::Bn,
                   [](const Exercise& e) { return Solve({e.sx, e.sy, -e.txy, e.alpha}).bn; }, Mistake::TauSignFlipped},
        MistakeRow{"TauSignFlippedInTn", "97531", Quantity::Tn,
                   [](const Exercise& e) { return Solve({e.sx, e.sy, -e.txy, e.alpha}).tn; }, Mistake::TauSignFlipped},
        MistakeRow{"TauSignFlippedInAlfa1", "12345", Quantity::Alfa1,
                   [](const Exercise& e) { return Solve({e.sx, e.sy, -e.txy, e.alpha}).alfa1; },
                   Mistake::TauSignFlipped},
        MistakeRow{"SigmasSwappedInBn", "12345", Quantity::Bn,
                   [](const Exercise& e) { return Solve({e.sy, e.sx, e.txy, e.alpha}).bn; }, Mistake::SigmasSwapped},
        MistakeRow{"SigmasSwappedInAlfa2", "30861", Quantity::Alfa2,
                   [](const Exercise& e) { return Solve({e.sy, e.sx, e.txy, e.alpha}).alfa2; },
                   Mistake::SigmasSwapped},
        MistakeRow{"B2GivenForB1", "30861", Quantity::B1, [](const Exercise& e) { return Solve(e).b2; },
                   Mistake::PrincipalsSwapped},
        MistakeRow{"B1GivenForB2", "97531", Quantity::B2, [](const Exercise& e) { return Solve(e).b1; },
                   Mistake::PrincipalsSwapped},
        MistakeRow{"Alfa2GivenForAlfa1", "30861", Quantity::Alfa1, [](const Exercise& e) { return Solve(e).alfa2; },
                   Mistake::DirectionsSwapped},
        MistakeRow{"Alfa1GivenForAlfa2", "97531", Quantity::Alfa2, [](const Exercise& e) { return Solve(e).alfa1; },
                   Mistake::DirectionsSwapped},
        MistakeRow{"Alfa1Plus90", "30861", Quantity::Alfa1, [](const Exercise& e) { return Solve(e).alfa1 + 90; },
                   Mistake::DirectionOffBy90},
        MistakeRow{"Alfa2Minus90", "12345", Quantity::Alfa2, [](const Exercise& e) { return Solve(e).alfa2 - 90; },
                   Mistake::DirectionOffBy90},
        MistakeRow{"TnSignReversed", "30861", Quantity::Tn, [](const Exercise& e) { return -Solve(e).tn; },
                   Mistake::TnSignReversed},
        MistakeRow{"TnSignReversedNegativeExercise", "97531", Quantity::Tn,
                   [](const Exercise& e) { return -Solve(e).tn; }, Mistake::TnSignReversed},
        MistakeRow{"DiameterForT", "30861", Quantity::TauExtreme, [](const Exercise& e) { return 2 * Solve(e).r; },
                   Mistake::DiameterForRadius},
        MistakeRow{"DiameterAsB1MinusB2", "12345", Quantity::TauExtreme,
                   [](const Exercise& e) { return Solve(e).b1 - Solve(e).b2; }, Mistake::DiameterForRadius},
        MistakeRow{"B1ToTwoDigits", "30861", Quantity::B1,
                   [](const Exercise& e) { return std::round(Solve(e).b1); }, Mistake::RoundedTooCoarsely},
        MistakeRow{"Alfa1ToWholeDegrees", "30861", Quantity::Alfa1,
                   [](const Exercise& e) { return std::round(Solve(e).alfa1); }, Mistake::RoundedTooCoarsely},
        MistakeRow{"BsrToOneDigit", "12345", Quantity::Bsr, [](const Exercise&) { return -2.0; },  // -1.8
                   Mistake::RoundedTooCoarsely},
        MistakeRow{"NoMistakeFits", "30861", Quantity::Bn, [](const Exercise&) { return 12.0; }, Mistake::None},
        MistakeRow{"TruncatedIsNoRounding", "30861", Quantity::B1, [](const Exercise&) { return 14.0; },
                   Mistake::None}),
    [](const auto& info) { return std::string(info.param.name); });

// The promise of the tool: whoever flips τxy's sign in Bn is told so, for every
// exercise a faculty number gives; and what the report prints is right.
TEST(CheckAnswers, EveryFacultyNumberExercise) {
  // The number is padded to four digits, so 7 is derived from the text 0007.
  for (int number = 0; number <= 9999; ++number) {
    char text[8];
    std::snprintf(text, sizeof text, "%04d", number);
    const Derivation derivation = DeriveInitialValues(text);
    ASSERT_TRUE(derivation.succeeded()) << text;
    // JudgeAnswer takes figures already solved, so one solution serves all the judgements of an
    // exercise.
    const StressFigures figures = SolveStressFigures(derivation.values);
    // The figures are dereferenced below, which needs an exercise solved to its end without a
    // fault.
    ASSERT_TRUE(figures.complete) << text;
    const Exercise e = FromFacultyNumber(text);
    // Flipping τxy moves Bn by 2·τxy·sin 2α; for 8, 12.6, 4, 37 it falls from 13.51 to 5.821. The
    // test also demands that the move is never so small in a derived exercise that the flipped
    // value passes as right, and that four written digits are enough to recognise it.
    EXPECT_EQ(JudgeAnswer(figures, Quantity::Bn, Written(Solve({e.sx, e.sy, -e.txy, e.alpha}).bn)),
              (AnswerCheck{Quantity::Bn, Verdict::Wrong, Mistake::TauSignFlipped}))
        << text;
    for (Quantity quantity : kAnswerableQuantities) {
      // The printed text of a figure is fed back as the answer. ASSERT ends the whole test at the
      // first failure, where EXPECT could repeat the same fault for thousands of numbers.
      ASSERT_EQ(JudgeAnswer(figures, quantity, *figures[quantity]).verdict, Verdict::Right)
          << text << " " << AnswerName(quantity);
    }
  }
}

// ---- exercises that end with the two error lines -----------------------------

struct FaultRow {
  const char* name;
  InitialValues exercise;
  std::vector<StudentAnswer> answers;
  // One verdict for each answer, in the same order; the test compares them index by index.
  std::vector<Verdict> verdicts;
};
void PrintTo(const FaultRow& row, std::ostream* out) { *out << row.name; }

class FaultingExercises : public ::testing::TestWithParam<FaultRow> {};

TEST_P(FaultingExercises, CheckWhatCameBeforeTheFault) {
  const FaultRow& row = GetParam();
  const std::vector<AnswerCheck> checks = CheckAnswers(row.exercise, row.answers);
  // Both lists are indexed by the same i below, so unequal lengths must end the test here.
  ASSERT_EQ(checks.size(), row.verdicts.size());
  for (std::size_t i = 0; i < checks.size(); ++i) {
    EXPECT_EQ(checks[i].quantity, row.answers[i].quantity) << i;
    EXPECT_EQ(checks[i].verdict, row.verdicts[i]) << AnswerName(row.answers[i].quantity);
    // Where the figure does not exist there is nothing to compare with, so no hint may be given,
    // however much the answer resembles a known mistake.
    if (checks[i].verdict == Verdict::NotDefined) {
      EXPECT_EQ(checks[i].mistake, Mistake::None) << AnswerName(row.answers[i].quantity);
    }
  }
}

using Q = Quantity;
using V = Verdict;
// In SecondTangentFaults the radius is 2.5 and the centre 7.5, so B1 is 10 and B2 is 5, which
// makes the answer 4 wrong. alfa1 is atan(0 ÷ 5) = 0, and alfa2 then needs 0 ÷ (5 − 5). T and Bsr
// come after that fault, so they are not defined either, even though 7.5 is the mean stress.
INSTANTIATE_TEST_SUITE_P(
    Table, FaultingExercises,
    ::testing::Values(
        // σx > σy, τxy = 0: alfa1 is 0, line 14 faults (0 ÷ 0).
        FaultRow{"SecondTangentFaults",
                 {"10", "5", "0", "30"},
                 {{Q::Bn, "8.75"}, {Q::B1, "10"}, {Q::B2, "4"}, {Q::Alfa1, "0"}, {Q::Alfa2, "0"}, {Q::TauExtreme, "5"},
                  {Q::Bsr, "7.5"}},
                 {V::Right, V::Right, V::Wrong, V::Right, V::NotDefined, V::NotDefined, V::NotDefined}},
        // The boxes at start-up: everything up to B2 is 0, line 13 faults.
        FaultRow{"AllZero",
                 {"0", "0", "0", "0"},
                 {{Q::Tn, "0"}, {Q::B2, "1"}, {Q::Alfa1, "0"}, {Q::Bsr, "0"}},
                 {V::Right, V::Wrong, V::NotDefined, V::NotDefined}},
        // R exactly 5, B2 − σy = 0: line 14 faults with a division by zero.
        FaultRow{"TinyTauStillFaults",
                 {"10", "0", "1e-10", "0"},
                 {{Q::B2, "0"}, {Q::Alfa2, "-90"}},
                 {V::Right, V::NotDefined}}),
    [](const auto& info) { return std::string(info.param.name); });

// cos 90° is not quite 0 with the report's π constant: Tn is a trace of about
// 1e-19, and "0" is the right answer for it.
TEST(CheckAnswers, RoundingTraceCountsAsZero) {
  // With equal normal stresses d is 0, so Tn is just −3·cos 90° and Bn is 5 + 3·sin 90° = 8.
  const InitialValues exercise{"5", "5", "3", "45"};
  const StressFigures figures = SolveStressFigures(exercise);
  ASSERT_NE(*figures.value(Q::Tn), Real(0)) << "the row shows nothing when the trace is exactly 0";
  // The last answer guards the other side: a trace that counts as zero must not make room for
  // small values such as 0.01.
  const StudentAnswer answers[] = {{Q::Tn, "0"}, {Q::Bn, "8"}, {Q::Tn, "0.01"}};
  const std::vector<AnswerCheck> checks = CheckAnswers(exercise, answers);
  EXPECT_EQ(checks[0].verdict, V::Right);
  EXPECT_EQ(checks[1].verdict, V::Right);
  EXPECT_EQ(checks[2].verdict, V::Wrong);
}

// ---- separator, failures, names ----------------------------------------------

TEST(CheckAnswers, ReadsAnswersWithTheCurrentSeparator) {
  // From here on the comma is the decimal separator, so the exercise and the answers must both be
  // written with it.
  testing::SeparatorGuard comma(U',');
  const InitialValues exercise{"8", "12,6", "4", "37"};
  // Tn is about −3.313, so the answer without its sign must earn the hint about the reversed sign.
  // Bsr is (8 + 12.6) ÷ 2 = 10.3, and the extra zero in 10,30 does no harm.
  const StudentAnswer answers[] = {{Q::Bn, "13,51"}, {Q::Tn, "3,313"}, {Q::Bsr, "10,30"}};
  EXPECT_EQ(CheckAnswers(exercise, answers),
            (std::vector<AnswerCheck>{{Q::Bn, V::Right}, {Q::Tn, V::Wrong, Mistake::TnSignReversed}, {Q::Bsr, V::Right}}));
  EXPECT_EQ(SignificantDigitsWritten("10,30"), 4);

  const StudentAnswer pointed[] = {{Q::Bn, "13.51"}};
  // The message is compared too, which a plain EXPECT_THROW would not do. An exception of another
  // type is not caught here and fails the test through GoogleTest.
  try {
    CheckAnswers(exercise, pointed);
    FAIL() << "a point is no separator here";
  } catch (const EConvertError& error) {
    EXPECT_EQ(error.message(), "Bn: '13.51' is not a valid floating point value");
  }
}

// The self-check's own fields take either mark (the command line keeps the
// separator, above): the same verdicts, the answers handed back in the
// report's reading, the exercise's boxes failing first.
TEST(CheckFieldAnswers, TakesEitherMarkAndKeepsTheOrderOfFailures) {
  testing::SeparatorGuard comma(U',');
  const InitialValues exercise{"8", "12,6", "4", "37"};
  std::vector<StudentAnswer> answers = {{Q::Bn, "13.51"}, {Q::Tn, "\u22123,313"}, {Q::Bsr, " 10.30 "}};
  EXPECT_EQ(CheckFieldAnswers(exercise, answers),
            (std::vector<AnswerCheck>{{Q::Bn, V::Right}, {Q::Tn, V::Right}, {Q::Bsr, V::Right}}));
  // Read after the call, the texts show the rewriting: the point became a comma, the typographic
  // minus a hyphen, and the blanks around 10.30 are gone.
  std::vector<std::string> read;
  for (const StudentAnswer& answer : answers) read.push_back(answer.text);
  EXPECT_EQ(read, (std::vector<std::string>{"13,51", "-3,313", "10,30"}));

  // The answers are taken by value, since the call may change them. If nothing is thrown the
  // result is the word checked, which matches no expected message and so fails the comparison.
  const auto failure = [](const InitialValues& values, std::vector<StudentAnswer> typed) {
    try {
      CheckFieldAnswers(values, typed);
    } catch (const EConvertError& error) {
      return error.message();
    }
    return std::string("checked");
  };
  // The first answer is good, so the failure must name the second one, Tn, and quote its text as
  // typed.
  EXPECT_EQ(failure(exercise, {{Q::Bn, "13.51"}, {Q::Tn, "3,3x"}}), "Tn: „3,3x“ не е число (Tn: \"3,3x\" ne e 4islo)");
  // Both the exercise and the answer are bad here. The exercise is read first, and its message
  // carries no quantity name.
  EXPECT_EQ(failure({"8", "abc", "4", "37"}, {{Q::Bn, "x"}}), "'abc' is not a valid floating point value");
}

struct FailureRow {
  const char* name;
  InitialValues exercise;
  std::vector<StudentAnswer> answers;
  const char* message;
};
void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.name; }

class CheckFailures : public ::testing::TestWithParam<FailureRow> {};

// The catch takes the base class Exception, because the rows expect an arithmetic overflow as well
// as failed conversions.
TEST_P(CheckFailures, NameWhatIsNotANumber) {
  const FailureRow& row = GetParam();
  try {
    CheckAnswers(row.exercise, row.answers);
    FAIL() << "checked";
  } catch (const Exception& error) {
    EXPECT_EQ(error.message(), row.message);
  }
}

// Where several texts are bad, the order of reading decides which one is named: α before σy in the
// exercise, then the answers in the order given. An answer must be a number even if its quantity
// is not defined. 1e4932 still fits an extended value, whose largest is about 1.19e4932, so it is
// read without error and overflows only in the arithmetic that follows.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckFailures,
    ::testing::Values(
        FailureRow{"AnswerNotANumber", {"8", "12.6", "4", "37"}, {{Q::Bn, "13.5"}, {Q::Alfa1, "sixty"}},
                   "alfa1: 'sixty' is not a valid floating point value"},
        FailureRow{"FirstBadAnswerIsNamed", {"8", "12.6", "4", "37"}, {{Q::TauExtreme, "4,6"}, {Q::Bsr, "x"}},
                   "T: '4,6' is not a valid floating point value"},
        FailureRow{"EmptyAnswer", {"8", "12.6", "4", "37"}, {{Q::Bsr, ""}},
                   "Bsr: '' is not a valid floating point value"},
        FailureRow{"EvenWhenNotDefined", {"0", "0", "0", "0"}, {{Q::Bsr, "zero"}},
                   "Bsr: 'zero' is not a valid floating point value"},
        FailureRow{"ExerciseBeforeAnswers", {"8", "x", "4", "37"}, {{Q::Bn, "abc"}},
                   "'x' is not a valid floating point value"},
        FailureRow{"AlphaFirstAsInTheReport", {"8", "x", "4", "y"}, {{Q::Bn, "1"}},
                   "'y' is not a valid floating point value"},
        FailureRow{"AngleOverflowsInRadians", {"8", "12.6", "4", "1e4932"}, {{Q::Bn, "1"}},
                   "Floating point overflow"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnswerNames, AreTheReportsAndReadBack) {
  // Naming a quantity and reading the name back must return the same quantity, so no two of them
  // can share a name.
  for (Quantity quantity : kAnswerableQuantities) EXPECT_EQ(AnswerQuantity(AnswerName(quantity)), quantity);
  EXPECT_EQ(AnswerQuantity("T(max/min)"), Q::TauExtreme);
  // Names must match exactly, in case and without blanks around them. S1 is refused although s1
  // stands for B1, and tmin although tmax stands for T.
  for (const char* name : {"bn", "Alfa1", "tg(alfa1)", "", "B1 ", "sigma", "Sn", "S1", "thetap", "θp", "tmin", "σ3"}) {
    EXPECT_EQ(AnswerQuantity(name), std::nullopt) << name;
  }
}

// The English report's names, as it prints them and in ASCII, stand for the
// course's quantities, and a check by any of them judges as by the course's.
TEST(AnswerNames, TakeTheEnglishReportsNamesToo) {
  struct Row {
    const char *course, *printed, *ascii;
    Quantity quantity;
    const char* answer;  // of the exercise 8 12.6 4 37
  };
  // Some answers are wrong on purpose: 3.313 has the wrong sign for Tn, -30.05 is alfa2 and not
  // alfa1, and 9.228 is twice the radius. Comparing the two checks therefore covers the hints as
  // well as the verdicts.
  const Row rows[] = {
      {"Bn", "σn", "sn", Q::Bn, "13.51"},           {"Tn", "τn", "tn", Q::Tn, "3.313"},
      {"B1", "σ1", "s1", Q::B1, "14.91"},           {"B2", "σ2", "s2", Q::B2, "5.686"},
      {"alfa1", "θp1", "thetap1", Q::Alfa1, "-30.05"}, {"alfa2", "θp2", "thetap2", Q::Alfa2, "-30.05"},
      {"T", "τmax", "tmax", Q::TauExtreme, "9.228"},  {"Bsr", "σavg", "savg", Q::Bsr, "10.3"},
  };
  const InitialValues exercise{"8", "12.6", "4", "37"};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.course);
    EXPECT_EQ(AnswerQuantity(row.course), row.quantity);
    EXPECT_EQ(AnswerQuantity(row.printed), row.quantity);
    EXPECT_EQ(AnswerQuantity(row.ascii), row.quantity);
    // The string_view makes this a comparison of characters and not of pointers.
    EXPECT_EQ(AnswerName(row.quantity), std::string_view(row.course));  // the name said back stays the course's
    const std::vector<StudentAnswer> course = {{*AnswerQuantity(row.course), row.answer}};
    const std::vector<StudentAnswer> english = {{*AnswerQuantity(row.ascii), row.answer}};
    EXPECT_EQ(CheckAnswers(exercise, english), CheckAnswers(exercise, course));
  }
}

// Every hint says something in all three manners, and the Latin one has no
// Cyrillic letter left: a machine without Cyrillic fonts must read it.
TEST(Wordings, AreCompleteAndTheLatinOneIsLatin) {
  // The text is taken by value because the degree signs, allowed in the Latin wording, are cut out
  // of the copy first.
  auto latin = [](std::string text) {
    // In UTF-8 the degree sign is two bytes, hence the 2; erasing one would leave a stray byte
    // above 0x7F and fail the test.
    for (std::size_t at; (at = text.find("°")) != std::string::npos;) text.erase(at, 2);
    // Where char is signed, the bytes of a Cyrillic letter are negative and would pass a plain
    // comparison with 0x80, so the cast is needed.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  };
  std::vector<Words> wordings = {VerdictWords(V::Right), VerdictWords(V::Wrong), VerdictWords(V::NotDefined)};
  // The loop steps through the enumerators by value, so they must be consecutive and TrescaAsT13
  // must stay the last one; a mistake added after it would go untested. None is kept out because
  // its wording is empty, as the end of the test checks.
  for (Mistake m = Mistake::AlphaForDoubleAngle; m <= Mistake::TrescaAsT13;
       m = static_cast<Mistake>(static_cast<int>(m) + 1)) {
    wordings.push_back(MistakeWords(m));
  }
  for (const Words& w : wordings) {
    EXPECT_NE(w.english, "");
    EXPECT_NE(w.bulgarian, "");
    EXPECT_TRUE(latin(w.latin)) << w.latin;
  }
  EXPECT_EQ(MistakeWords(Mistake::None).english, "");
}

struct VerdictTextRow {
  const char* name;
  // Rows may leave out the third member, which then means no mistake, and the text ends after the
  // verdict.
  AnswerCheck check;
  Language language;
  const char* text;
};
void PrintTo(const VerdictTextRow& row, std::ostream* out) { *out << row.name; }

class VerdictTexts : public ::testing::TestWithParam<VerdictTextRow> {};

// The one text every front end shows: a mark for each verdict and the hint
// after a colon in Bulgarian and Latin; the word and a dash in English.
TEST_P(VerdictTexts, SayTheVerdictAndItsHint) {
  EXPECT_EQ(VerdictText(GetParam().check, GetParam().language), GetParam().text);
}

// The Bulgarian text repeats itself in Latin letters within the parentheses, hint included. Digits
// there stand for letters, 6 for ш and 4 for ч, so gre6no is грешно; they are not typing errors.
INSTANTIATE_TEST_SUITE_P(
    Table, VerdictTexts,
    ::testing::Values(
        VerdictTextRow{"rightBulgarian", {Q::Bn, V::Right}, Language::kBulgarian, "[+] вярно (vqrno)"},
        VerdictTextRow{"wrongWithHintBulgarian", {Q::Tn, V::Wrong, Mistake::TnSignReversed}, Language::kBulgarian,
                       "[X] грешно: знакът на Tn е обратен (gre6no: znakyt na Tn e obraten)"},
        VerdictTextRow{"wrongWithoutHintBulgarian", {Q::TauExtreme, V::Wrong}, Language::kBulgarian,
                       "[X] грешно (gre6no)"},
        VerdictTextRow{"notDefinedBulgarian", {Q::Alfa2, V::NotDefined}, Language::kBulgarian,
                       "[?] не е определено за тази задача (ne e opredeleno za tazi zada4a)"},
        VerdictTextRow{"rightEnglish", {Q::Bn, V::Right}, Language::kEnglish, "right"},
        VerdictTextRow{"wrongWithHintEnglish", {Q::Tn, V::Wrong, Mistake::TnSignReversed}, Language::kEnglish,
                       "wrong — the sign of Tn is reversed"},
        VerdictTextRow{"notDefinedEnglish", {Q::Alfa2, V::NotDefined}, Language::kEnglish,
                       "not defined for this exercise"}),
    [](const auto& info) { return std::string(info.param.name); });

// The check handed a presentation reads the exercise and the answers with its
// separator, and judges as the check under that process separator does.
TEST(CheckAnswers, TakeTheSeparatorOfThePresentationHandedDown) {
  const InitialValues exercise{"8", "12,6", "4", "37"};
  const std::vector<StudentAnswer> answers = {{Q::Bn, "13,51"}, {Q::Tn, "3,313"}, {Q::TauExtreme, "9,228"}};
  const std::vector<SpaceStudentAnswer> space = {{SpaceQuantity::S1, "14,91"}, {SpaceQuantity::T13, "7,457"}};
  std::vector<AnswerCheck> expected;
  std::vector<SpaceAnswerCheck> expectedSpace;
  {
    // The guard lives in a block of its own so that the calls after it run without the comma set
    // for the process. Inside the same scope they would succeed even if the presentation handed to
    // them were ignored.
    testing::SeparatorGuard guard(U',');
    expected = CheckAnswers(exercise, answers);
    expectedSpace = CheckSpaceAnswers(exercise, space);
  }
  const Presentation comma{Language::kEnglish, U','};
  EXPECT_EQ(CheckAnswers(exercise, answers, comma), expected);
  EXPECT_EQ(CheckSpaceAnswers(exercise, space, comma), expectedSpace);
  // Two results can be equal and both wrong, so a few verdicts are also pinned to known figures:
  // 13,51 is Bn, 3,313 is Tn without its sign, and 14,91 is the largest principal stress.
  EXPECT_EQ(expected[0].verdict, Verdict::Right);
  EXPECT_EQ(expected[1].mistake, Mistake::TnSignReversed);
  EXPECT_EQ(expectedSpace[0].verdict, Verdict::Right);
  // The same commas fail with a default Presentation, which shows that the separator really comes
  // from the argument.
  EXPECT_THROW(CheckAnswers(exercise, answers, Presentation{}), EConvertError);
}

}  // namespace
}  // namespace veltara
