// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/course.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/initial_values.h"
#include "core/stress_report.h"
#include "teacher/grades_csv.h"

namespace veltara::teacher {
namespace {

// 30861: Bn 13.511…, Tn −3.313…, B1 14.914…, B2 5.686…, T 4.614…, Bsr 10.3.

TEST(CourseState, WhatIsWrittenReadsBackTheSameWhateverTheBoxesHold) {
  const std::vector<CourseState> states = {
      {"30861", {}, false, "", {}},
      {"", {{Quantity::Bn, ""}}, false, "", {}},
      {"30861", {{Quantity::Bn, "13,5"}, {Quantity::TauExtreme, "−4.6"}}, true, "30861",
       {{Quantity::Bn, "13.5"}, {Quantity::TauExtreme, ""}}},
      // The format's own characters and the controls, escaped.
      {"3086;1%", {{Quantity::Alfa1, "a;b%c\n\r\t\x7f d"}, {Quantity::Bsr, "Иван ; 10"}}, true, "%%;;", {}},
      // Answers in the asked order, not the report's.
      {"30861", {{Quantity::Bsr, "1"}, {Quantity::Bn, "2"}}, false, "", {}},
  };
  for (const CourseState& state : states) {
    const std::string text = WriteCourseState(state);
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    EXPECT_EQ(ReadCourseState(text), state) << text;
  }
  EXPECT_EQ(WriteCourseState(states[2]), "veltara-course 1;f 30861;a Bn 13,5;a T −4.6;S 30861;s Bn 13.5;s T ");
}

TEST(CourseState, LongBoxesAreCutAtACharactersStartAndEveryBoxFitsTheSystemsLimit) {
  // 63 bytes, then a two-byte letter that would end past the limit.
  const std::string text = std::string(63, '1') + "ж" + "tail";
  CourseState state{text, {}, true, text, {}};
  for (const Quantity quantity : kAnswerableQuantities) {
    state.answers.emplace_back(quantity, std::string(200, '%'));
    state.submittedAnswers.emplace_back(quantity, std::string(200, ';'));
  }
  const std::string written = WriteCourseState(state);
  EXPECT_LE(written.size(), kSuspendDataLimit);
  const std::optional<CourseState> read = ReadCourseState(written);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->facultyNumber, std::string(63, '1'));
  EXPECT_EQ(read->answers.front().second, std::string(kCourseTextLimit, '%'));
  EXPECT_EQ(read->submittedAnswers.back().second, std::string(kCourseTextLimit, ';'));
}

TEST(CourseState, AnythingElseIsNoState) {
  const char* const texts[] = {
      "",
      "veltara-course 2;f 30861",
      "veltara-course 1",                       // no faculty number
      "veltara-course 1;a Bn 1;f 30861",        // an answer before the faculty number
      "veltara-course 1;f 1;f 2",               // the faculty number twice
      "veltara-course 1;f 1;a Bn 1;a Bn 2",     // an answer twice
      "veltara-course 1;f 1;a X 1",             // no such quantity
      "veltara-course 1;f 1;a T(max/min) 1",    // only the report's short names
      "veltara-course 1;f 1;a Bn",              // no text after the name
      "veltara-course 1;f 1;s Bn 1",            // a submitted answer without the submission
      "veltara-course 1;f 1;S 1;S 2",
      "veltara-course 1;f 1;S 1;a Bn 1",        // a typed answer after the submission
      "veltara-course 1;f 1;",                  // an empty entry
      "veltara-course 1;f 1;x 1",
      "veltara-course 1;f%",                    // no space after the tag
      "veltara-course 1;f %4",                  // a cut-off escape
      "veltara-course 1;f %zz",
      "veltara-course 1;f %3b",                 // escapes are written in capitals
      "veltara-course 1;f %41",                 // an escape the writer would not write
      "veltara-course 1;f \xD0",                // not UTF-8
      "veltara-course 1;f 1\n",                 // a raw control character
  };
  for (const char* text : texts) EXPECT_FALSE(ReadCourseState(text)) << text;
  EXPECT_FALSE(ReadCourseState("veltara-course 1;f " + std::string(65, '1')));
  EXPECT_FALSE(ReadCourseState("veltara-course 1;f 1;" + std::string(4096, 'x')));
  EXPECT_TRUE(ReadCourseState("veltara-course 1;f " + std::string(64, '1')));
}

TEST(CourseChoices, AreReadByTheRulesAndRefusedNamingTheText) {
  EXPECT_EQ(ParseQuantities("Bn, Tn,T(max/min),sigma_mean"),
            (std::vector<Quantity>{Quantity::Bn, Quantity::Tn, Quantity::TauExtreme, Quantity::Bsr}));
  EXPECT_EQ(ParsePassMark("60"), 60);
  EXPECT_EQ(ParsePassMark(" 55,5 "), 55.5);
  EXPECT_EQ(ParsePassMark("100"), 100);
  EXPECT_EQ(ParseVariant("0"), 0);
  EXPECT_EQ(ParseVariant("999"), 999);
  const auto message = [](auto read) {
    try {
      read();
    } catch (const AnswersError& error) {
      return error.message().english();
    }
    return std::string("accepted");
  };
  EXPECT_EQ(message([] { ParseQuantities("Bn,Sigma"); }),
            "--quantities takes Bn, Tn, B1, B2, alfa1, alfa2, T, Bsr, each once, not 'Sigma'");
  EXPECT_EQ(message([] { ParseQuantities("Bn,sigma_n"); }),
            "--quantities takes Bn, Tn, B1, B2, alfa1, alfa2, T, Bsr, each once, not 'sigma_n'");
  EXPECT_EQ(message([] { ParseQuantities(" "); }), "--quantities names no quantity");
  EXPECT_EQ(message([] { ParseQuantities("Bn,"); }),
            "--quantities takes Bn, Tn, B1, B2, alfa1, alfa2, T, Bsr, each once, not ''");
  for (const char* text : {"100.5", "-1", "", "1e2", "60%", "abc"}) {
    EXPECT_EQ(message([text] { ParsePassMark(text); }),
              std::string("--pass takes a percentage from 0 to 100, not '") + text + "'");
  }
  for (const char* text : {"1000", "-1", "", "1.5", "x"}) {
    EXPECT_EQ(message([text] { ParseVariant(text); }),
              std::string("--variant takes a number from 0 to 999, not '") + text + "'");
  }
}

TEST(CourseGrading, IsTheGradesFilesGradeOfTheSameAnswers) {
  CourseRules rules;
  rules.quantities = {Quantity::TauExtreme, Quantity::B1, Quantity::B2, Quantity::Bn};
  ParsePoints("Bn=2,T=2", rules.grading);
  rules.passMark = 50;
  // B1 wrong, B2 right with a comma, T follows from them, Bn a quoted ';'.
  const CourseAnswers answers = {
      {Quantity::Bn, "13;5"}, {Quantity::B1, "15.9"}, {Quantity::B2, "5,69"}, {Quantity::TauExtreme, "5.105"}};
  const CourseGrade graded = GradeCourseAnswers("30861", answers, rules, U'.');
  ASSERT_TRUE(graded.problem.empty());
  const ClassAnswers file = ParseClassAnswers("faculty_number,T,B1,B2,Bn\n30861,5.105,15.9,\"5,69\",13;5\n");
  const StudentGrade expected = GradeClass(file, rules.grading, U'.').graded.at(0);
  EXPECT_EQ(graded.grade.points, expected.points);
  EXPECT_EQ(graded.grade.possible, expected.possible);
  ASSERT_EQ(graded.grade.answers.size(), 4u);
  // In the asked order.
  EXPECT_EQ(graded.grade.answers[0].quantity, Quantity::TauExtreme);
  EXPECT_EQ(graded.grade.answers[0].outcome, Outcome::kFollowOn);
  EXPECT_EQ(graded.grade.answers[1].outcome, Outcome::kWrong);
  EXPECT_EQ(graded.grade.answers[2].outcome, Outcome::kRight);
  EXPECT_EQ(graded.grade.answers[3].outcome, Outcome::kNotANumber);
  // (1 + 1) of 6: 33.33 as the grades file writes it, under the pass mark.
  EXPECT_EQ(PointsText(graded.percent, U'.'), PointsText(expected.percent(), U'.'));
  EXPECT_EQ(PointsText(graded.percent, U'.'), "33.33");
  EXPECT_FALSE(graded.passed);
}

// A re-issued student is graded against their own variant's exercise: the
// answer right for variant 3 is right in a package of variant 3, and wrong
// in one of variant 0, as --grade grades a row of that variant.
TEST(CourseGrading, GradesTheStudentsOwnVariant) {
  const StressFigures variant3 = SolveStressFigures(DeriveInitialValues("30861", 3).values);
  ASSERT_TRUE(variant3.has(Quantity::Bn));
  const std::string right = *variant3[Quantity::Bn];
  CourseRules rules;
  rules.quantities = {Quantity::Bn};
  for (const auto& [variant, outcome] : std::vector<std::pair<int, Outcome>>{{3, Outcome::kRight}, {0, Outcome::kWrong}}) {
    rules.variant = variant;
    const CourseGrade graded = GradeCourseAnswers("30861", {{Quantity::Bn, right}}, rules, U'.');
    ASSERT_TRUE(graded.problem.empty()) << variant;
    ASSERT_EQ(graded.grade.answers.size(), 1u);
    EXPECT_EQ(graded.grade.answers[0].outcome, outcome) << variant;
    const ClassAnswers file =
        ParseClassAnswers("faculty_number,variant,Bn\n30861," + std::to_string(variant) + "," + right + "\n");
    EXPECT_EQ(graded.grade.points, GradeClass(file, rules.grading, U'.').graded.at(0).points) << variant;
  }
}

TEST(CourseGrading, ThePassMarkHoldsAtThePercentageAsWritten) {
  CourseRules rules;
  rules.quantities = {Quantity::Bn, Quantity::Tn};
  for (const auto& [pass, passed] : std::vector<std::pair<double, bool>>{{50, true}, {50.01, false}, {0, true}}) {
    rules.passMark = pass;
    const CourseGrade graded = GradeCourseAnswers("30861", {{Quantity::Bn, "13.51"}}, rules, U'.');
    EXPECT_EQ(graded.percent, 50);
    EXPECT_EQ(graded.passed, passed) << pass;
  }
}

TEST(CourseGrading, AFacultyNumberWithoutAnExerciseIsRefusedWithTheGradingsReason) {
  CourseRules rules;
  rules.quantities = {Quantity::Bn};
  for (const char* number : {"12ab", "", "30\"861"}) {
    const CourseGrade graded = GradeCourseAnswers(number, {{Quantity::Bn, "13.5"}}, rules, U'.');
    EXPECT_FALSE(graded.problem.empty()) << number;
    EXPECT_TRUE(graded.grade.answers.empty());
  }
  EXPECT_EQ(GradeCourseAnswers("12ab", {}, rules, U'.').problem.english(),
            "'12ab' is not a valid faculty number (it needs four leading digits)");
}

}  // namespace
}  // namespace veltara::teacher
