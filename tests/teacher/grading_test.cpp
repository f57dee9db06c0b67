// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/grading.h"
#include "teacher/message.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/initial_values.h"
#include "core/stress_report.h"
#include "separator_guard.h"
#include "teacher/grades_csv.h"

namespace veltara::teacher {
namespace {

// 30861: σx 8, σy 12.6, τxy 4, α 37, so Bn 13.5110808653742, Tn
// -3.31345132392613, B1 14.9141087980237, B2 5.68589120197627, alfa1
// 59.9494509193073, alfa2 -30.0505490806927, T 4.61410879802373, Bsr 10.3.
constexpr const char* kHeader = "faculty_number,Bn,Tn,B1,B2,alfa1,alfa2,T,Bsr\n";

// Grades one row under the full header, so a cell left empty is an unanswered quantity that still
// counts towards the possible points. Commas part the cells here, so a decimal comma must stand
// inside quotes.
StudentGrade GradeOne(const std::string& row, const GradingRules& rules = {}, char32_t separator = U'.') {
  const ClassGrades grades = GradeClass(ParseClassAnswers(kHeader + row + "\n"), rules, separator);
  // GoogleTest's ASSERT macros need a function that returns void, so this one records the failure
  // and goes on; the return below then falls back to an empty grade instead of calling front() on
  // an empty vector.
  EXPECT_EQ(grades.graded.size(), 1u) << row;
  return grades.graded.empty() ? StudentGrade{} : grades.graded.front();
}

// Finds the answer by its quantity, so tests do not depend on the order of the columns. The
// reference points into grade, which must therefore outlive it: callers keep the StudentGrade in a
// local variable first.
const AnswerGrade& Of(const StudentGrade& grade, Quantity quantity) {
  for (const AnswerGrade& answer : grade.answers) {
    if (answer.quantity == quantity) return answer;
  }
  // GoogleTest reports the exception as a failure of the running test, which a reference return
  // could not signal otherwise.
  throw std::logic_error("no such quantity");
}

struct FollowOnCase {
  const char* title;
  const char* row;
  Quantity quantity;
  Outcome outcome;
  Mistake mistake;
};
void PrintTo(const FollowOnCase& c, std::ostream* os) { *os << c.title; }

class FollowOn : public ::testing::TestWithParam<FollowOnCase> {};

TEST_P(FollowOn, JudgedAgainstTheStudentsOwnAnswers) {
  const FollowOnCase& c = GetParam();
  const StudentGrade student = GradeOne(c.row);
  // The student's grade is held in its own variable because this reference points into it.
  const AnswerGrade& grade = Of(student, c.quantity);
  EXPECT_EQ(grade.outcome, c.outcome);
  EXPECT_EQ(grade.check.mistake, c.mistake);
  // Under the default rules a right answer is worth 1 and one that follows from earlier wrong
  // answers half of that. Both values are exact in binary, so plain equality will do.
  EXPECT_EQ(grade.points, c.outcome == Outcome::kRight ? 1 : c.outcome == Outcome::kFollowOn ? 0.5 : 0);
}

// T is half the difference of the principals and Bsr half their sum: from 15.9 and 5.69 follow
// 5.105 and 10.795. Alfa2 may lie 90 degrees to either side of alfa1, so 50 allows -40 and 140.
// Credit needs both earlier answers as numbers and at least one of them wrong. The exercise's own
// value is tried first: 4.614 is right even beside wrong principals. 9.228 is twice 4.614, hence
// the named diameter mistake.
INSTANTIATE_TEST_SUITE_P(
    Cases, FollowOn,
    ::testing::Values(
        FollowOnCase{"TFromWrongPrincipals", "30861,,,15.9,5.69,,,5.105,", Quantity::TauExtreme, Outcome::kFollowOn,
                     Mistake::None},
        FollowOnCase{"BsrFromWrongPrincipals", "30861,,,15.9,5.69,,,,10.795", Quantity::Bsr, Outcome::kFollowOn,
                     Mistake::None},
        FollowOnCase{"Alfa2FromWrongAlfa1Minus90", "30861,,,,,50,-40,,", Quantity::Alfa2, Outcome::kFollowOn,
                     Mistake::None},
        FollowOnCase{"Alfa2FromWrongAlfa1Plus90", "30861,,,,,50,140,,", Quantity::Alfa2, Outcome::kFollowOn,
                     Mistake::None},
        FollowOnCase{"RightStaysRight", "30861,,,15.9,5.69,,,4.614,", Quantity::TauExtreme, Outcome::kRight,
                     Mistake::None},
        FollowOnCase{"RightPrincipalsWrongT", "30861,,,14.91,5.686,,,5.1,", Quantity::TauExtreme, Outcome::kWrong,
                     Mistake::None},
        FollowOnCase{"OnePrincipalMissing", "30861,,,15.9,,,,5.105,", Quantity::TauExtreme, Outcome::kWrong,
                     Mistake::None},
        FollowOnCase{"PrincipalNotANumber", "30861,,,15.9,five,,,5.105,", Quantity::TauExtreme, Outcome::kWrong,
                     Mistake::None},
        FollowOnCase{"NamedMistakeWhenNothingFollows", "30861,,,,,,,9.228,", Quantity::TauExtreme, Outcome::kWrong,
                     Mistake::DiameterForRadius},
        FollowOnCase{"Alfa1HasNoEarlierAnswer", "30861,,,,,50,,,", Quantity::Alfa1, Outcome::kWrong, Mistake::None}));

TEST(Grading, PointsCreditAndPercent) {
  GradingRules rules;
  // Longer names are taken as well: T(max/min) sets T and sigma_mean sets Bsr. The five quantities
  // not named keep their 1 point.
  ParsePoints("Bn=2, T(max/min)=3,sigma_mean=0.5", rules);
  // The credit is a share of the answer's own points, so T, worth 3, earns 0.75 when it follows.
  rules.followOnCredit = 0.25;
  // Bn right (2), Tn wrong, B1 B2 wrong and right, T follows (0.75 of 3),
  // Bsr not answered, alfa1 not a number, alfa2 not answered.
  const StudentGrade grade = GradeOne("30861,13.51,3.313,15.9,5.69,sixty,,5.105,", rules);
  EXPECT_EQ(Of(grade, Quantity::Bn).points, 2);
  EXPECT_EQ(Of(grade, Quantity::B2).outcome, Outcome::kRight);
  EXPECT_EQ(Of(grade, Quantity::TauExtreme).points, 0.75);
  EXPECT_EQ(Of(grade, Quantity::Alfa1).outcome, Outcome::kNotANumber);
  EXPECT_EQ(Of(grade, Quantity::Alfa2).outcome, Outcome::kNotAnswered);
  // Bn gives 2, B2 gives 1 and T gives 0.75. The terms are exact binary fractions, so the sum can
  // be compared for equality.
  EXPECT_EQ(grade.points, 2 + 1 + 0.75);
  // Answers left empty or not readable as numbers stay in the total, so skipping a question does
  // not raise the percentage.
  EXPECT_EQ(grade.possible, 2 + 1 + 1 + 1 + 1 + 1 + 3 + 0.5);
  EXPECT_EQ(PointsText(grade.percent(), U'.'), "35.71");  // 3.75 of 10.5

  // One entry for each kind of refusal: no equals sign, an unknown name, a negative number, no
  // number, and a number above the limit.
  for (const char* bad : {"Bn", "sigma9=1", "Bn=-1", "Bn=x", "Bn=1e9"}) {
    GradingRules unchanged;
    EXPECT_THROW(ParsePoints(bad, unchanged), AnswersError) << bad;
  }
}

// The page's fields take either decimal mark, its points parted by ';' when
// a comma may be a decimal mark; the command line keeps its point.
TEST(Grading, PointsAndFollowOnCreditInEitherMark) {
  GradingRules rules;
  // The semicolon parts the entries here, which frees the comma in 0,5 to be a decimal mark.
  ParsePoints("Bn=2; T=0,5", rules, DecimalMarks::kEither);
  EXPECT_EQ(rules.pointsOf(Quantity::Bn), 2);
  EXPECT_EQ(rules.pointsOf(Quantity::TauExtreme), 0.5);
  // With no semicolon the comma parts the entries again, even under kEither. The same rules are
  // used again, so the new values replace the 2 and the 0.5 set before.
  ParsePoints("Bn=1.5,T=2", rules, DecimalMarks::kEither);
  EXPECT_EQ(rules.pointsOf(Quantity::Bn), 1.5);
  // Without a semicolon this falls into "Bn=2", "T=0" and "5", and the last has no name. It is
  // refused rather than read as T worth 0.
  EXPECT_THROW(ParsePoints("Bn=2,T=0,5", rules, DecimalMarks::kEither), AnswersError);
  // The text taken above under kEither is refused when the marks are left at their default.
  EXPECT_THROW(ParsePoints("Bn=2; T=0,5", rules), AnswersError);

  const struct {
    const char* text;
    double point, either;  // -1: refused
  } credits[] = {
      {"0.5", 0.5, 0.5}, {"0,25", -1, 0.25}, {"1", 1, 1}, {"0", 0, 0}, {" 0.75 ", 0.75, 0.75},
      {"1000", -1, -1}, {"-3", -1, -1}, {"abc", -1, -1}, {"", -1, -1}, {"1e400", -1, -1}, {"1.5", -1, -1},
      {"0,5.5", -1, -1},
  };
  for (const auto& credit : credits) {
    // Every text is tried under both settings. They part at "0,25", which is refused with a point
    // as the only mark and is 0.25 with either.
    for (const auto& [marks, expected] : {std::pair{DecimalMarks::kPoint, credit.point},
                                          std::pair{DecimalMarks::kEither, credit.either}}) {
      // A credit lies between 0 and 1, so the negative marker cannot be mistaken for an expected
      // value.
      if (expected < 0) {
        EXPECT_THROW(ParseFollowOnCredit(credit.text, marks), AnswersError) << credit.text;
      } else {
        EXPECT_EQ(ParseFollowOnCredit(credit.text, marks), expected) << credit.text;
      }
    }
  }
}

// A class's answers headed, pointed and mapped by the English report's names
// (as printed, in ASCII, in any case) grade as by the course's.
TEST(Grading, TakesTheEnglishReportsNames) {
  const std::string row = "30861,13.51,-3.3,14.91,5.686,59.95,-30.05,4.614,10.3\n";
  const ClassGrades course = GradeClass(ParseClassAnswers(kHeader + row), {}, U'.');
  for (const char* header : {"faculty_number,sn,tn,s1,s2,thetap1,thetap2,tmax,savg\n",
                             "faculty_number,σn,τn,σ1,σ2,θp1,θp2,τmax,σavg\n",
                             "faculty_number,SN,Tn,S1,S2,ThetaP1,theta_p2,T max,Savg\n"}) {
    SCOPED_TRACE(header);
    const ClassAnswers answers = ParseClassAnswers(std::string(header) + row);
    // The lists are compared in order, so two names swapped with one another would fail here
    // before any points are compared.
    EXPECT_EQ(answers.quantities, ParseClassAnswers(kHeader + row).quantities);
    const ClassGrades english = GradeClass(answers, {}, U'.');
    ASSERT_EQ(english.graded.size(), 1u);
    EXPECT_EQ(english.graded[0].points, course.graded[0].points);
    // Eight quantities at 1 point each. A heading that was not recognised as an answer would make
    // this smaller.
    EXPECT_EQ(english.graded[0].possible, 8);
  }
  GradingRules english, courses;
  ParsePoints("sn=2,tmax=0.5,thetap2=3,σavg=4", english);
  ParsePoints("Bn=2,T=0.5,alfa2=3,Bsr=4", courses);
  // Both rules start from the same defaults, so they can be equal only if each pair of names, such
  // as tmax and T, sets the same quantity.
  EXPECT_EQ(english.points, courses.points);
  // The map keeps the names as they were typed, Greek letters included. They become quantities
  // when the answers are parsed with the map.
  EXPECT_EQ(ParseColumnMap("Response 1=s1+s2,Response 2=θp1"),
            (ColumnMap{{"Response 1", {"s1", "s2"}}, {"Response 2", {"θp1"}}}));
  // One cell holds two answers, "14.91; 5.686", and the order in "s1+s2" says which is which: B1
  // first, then B2. The semicolon inside the cell is free for this because commas part the
  // columns.
  const ClassAnswers mapped =
      ParseClassAnswers("ID number,Response 1,Response 2\n30861,14.91; 5.686,59.95\n",
                        ParseColumnMap("ID number=faculty_number,Response 1=s1+s2,Response 2=θp1"));
  EXPECT_EQ(mapped.quantities, (std::vector<Quantity>{Quantity::B1, Quantity::B2, Quantity::Alfa1}));
}

// Only the columns the file has count: a quiz that asks for two quantities
// is marked out of two.
TEST(Grading, OnlyTheFilesQuantitiesCount) {
  // The heading's semicolons make the semicolon the separator, so 13,51 is a single cell with a
  // decimal comma.
  const ClassGrades grades = GradeClass(ParseClassAnswers("fn;Bn;Bsr\n30861;13,51;\n"), {}, U'.');
  ASSERT_EQ(grades.graded.size(), 1u);
  // Bsr is left empty but has a column, so it counts. The six quantities without a column do not.
  EXPECT_EQ(grades.graded[0].possible, 2);
  EXPECT_EQ(grades.graded[0].points, 1);
}

// Each row is judged against its own variant's exercise: the variant cell's,
// else the class's (--variant), else 0.
TEST(Grading, EachRowIsJudgedAgainstItsVariant) {
  // Solves the exercise of 30861 for a variant and gives its B1 as text. The rows below use it for
  // 30862 to 30865 as well, since these numbers share their first four digits and so the exercise.
  const auto b1 = [](int variant) { return *SolveStressFigures(DeriveInitialValues("30861", variant).values)[Quantity::B1]; };
  // If both variants had the same B1, a row judged against the wrong one would still come out
  // right, and the test would prove nothing.
  ASSERT_NE(b1(0), b1(3));
  const std::string text = "faculty_number,variant,B1\n"
                           "30861,3," + b1(3) + "\n"
                           "30862,," + b1(0) + "\n"
                           "30863,," + b1(5) + "\n"
                           "30864,0," + b1(0) + "\n"
                           "30865,3," + b1(0) + "\n"
                           "30866,x," + b1(0) + "\n";
  const ClassAnswers answers = ParseClassAnswers(text);
  const auto outcomes = [&answers](const GradingRules& rules) {
    std::vector<Outcome> got;
    // B1 is the file's one answer column, so it is at index 0; at() throws if a grade holds no
    // answers.
    for (const StudentGrade& grade : GradeClass(answers, rules, U'.').graded) got.push_back(grade.answers.at(0).outcome);
    return got;
  };
  // The 30863 row leaves its variant empty and so is judged as variant 0, where the B1 of variant
  // 5 is wrong. The 30865 row names variant 3 but answers for variant 0. The row with variant x is
  // missing here because it is not graded.
  EXPECT_EQ(outcomes({}), (std::vector<Outcome>{Outcome::kRight, Outcome::kRight, Outcome::kWrong, Outcome::kRight,
                                                Outcome::kWrong}));
  GradingRules classVariant;
  classVariant.variant = 5;
  // The class's variant 5 replaces empty cells alone: 30862 turns wrong and 30863 right. The 0
  // written for 30864 is a choice of its own and is not overridden.
  EXPECT_EQ(outcomes(classVariant), (std::vector<Outcome>{Outcome::kRight, Outcome::kWrong, Outcome::kRight,
                                                          Outcome::kRight, Outcome::kWrong}));
  const ClassGrades grades = GradeClass(answers, {}, U'.');
  // An unreadable variant leaves the row unmatched instead of falling back to the class's variant,
  // which would judge the student against a guess.
  ASSERT_EQ(grades.unmatched.size(), 1u);
  EXPECT_EQ(grades.unmatched[0].reason.english(), "the variant 'x' is no whole number from 0 to 999");
}

TEST(Grading, TheVariantFieldTakesDigitsOrNothing) {
  // An empty field and one of blanks both mean variant 0, and blanks around the digits are
  // ignored.
  for (const auto& [typed, variant] : {std::pair{"", 0}, {"  ", 0}, {"3", 3}, {" 12 ", 12}, {"999", 999}}) {
    EXPECT_EQ(ParseVariantField(typed), variant) << "'" << typed << "'";
  }
  // Just digits up to 999 are taken: a sign, even in "+3", and a decimal mark are refused.
  for (const char* typed : {"x", "1000", "-1", "3.5", "3,5", "+3"}) {
    // EXPECT_THROW would show that something was thrown but not what it says, so the error is
    // caught and both of its wordings are compared.
    try {
      ParseVariantField(typed);
      ADD_FAILURE() << "'" << typed << "' was taken";
    } catch (const AnswersError& error) {
      // The page's wording names the field. The English from what(), checked below, names the
      // command line's option instead.
      EXPECT_EQ(error.message().said(Language::kBulgarian),
                std::string("Вариант: „") + typed + "“ не е цяло число от 0 до 999 (Variant: \"" + typed +
                    "\" ne e cqlo 4islo ot 0 do 999)");
      EXPECT_EQ(std::string(error.what()), std::string("--variant takes a whole number from 0 to 999, not '") + typed + "'");
    }
  }
}

TEST(Grading, RowsWithoutAnExerciseAreUnmatchedNeverGraded) {
  const ClassAnswers answers = ParseClassAnswers(
      "faculty_number,Bn\n30861,13.5\n12ab,13.5\n,13.5\n30861,\"13.5\n 3086 ,13.5\n");
  const ClassGrades grades = GradeClass(answers, {}, U'.');
  ASSERT_EQ(grades.graded.size(), 2u);
  // A row is a zero-based index that also counts the rows not graded, so the gap from 0 to 4
  // stands for the three unmatched ones.
  EXPECT_EQ(grades.graded[0].row, 0u);
  EXPECT_EQ(grades.graded[1].row, 4u) << "blanks around a faculty number are a spreadsheet's, not the student's";
  ASSERT_EQ(grades.unmatched.size(), 3u);
  EXPECT_EQ(grades.unmatched[0].reason.english(), "'12ab' is not a valid faculty number (it needs four leading digits)");
  EXPECT_EQ(grades.unmatched[1].reason.english(), "'' is not a valid faculty number (it needs four leading digits)");
  // The open quote costs its own line only: the row after it is still read and graded.
  EXPECT_EQ(grades.unmatched[2].reason.english(), "cannot be read: a quote is opened and not closed");
}

TEST(Grading, FeedbackNamesEachAnswerShortOfItsPoints) {
  const StudentGrade grade = GradeOne("30861,5.821,-3.313,15.9,5.69,,,5.105,10.3");
  // Answers with full points are left out: Tn, B2 and Bsr do not appear. Bn at 5.821 is what the
  // exercise gives with τxy negative, so its mistake is named, while B1 at 15.9 fits no known
  // mistake and is just wrong. Bsr is right at 10.3 although the student's own principals would
  // give 10.795.
  EXPECT_EQ(Feedback(grade, Language::kEnglish),
            "Bn: wrong — the sign of τxy is flipped; B1: wrong; alfa1: not answered; alfa2: not answered; "
            "T: follows from your B1 and B2");
  // Each entry carries a mark, [X] for wrong, [-] for unanswered and [~] for following on, and
  // repeats its Bulgarian in Latin letters.
  EXPECT_EQ(Feedback(grade, Language::kBulgarian),
            "Bn: [X] грешно: знакът на Txy е обърнат (gre6no: znakyt na Txy e obyrnat); B1: [X] грешно (gre6no); "
            "alfa1: [-] без отговор (bez otgovor); alfa2: [-] без отговор (bez otgovor); "
            "T: [~] следва от вашите отговори за B1 и B2 (sledva ot va6ite otgovori za B1 i B2)");
  const StudentGrade right = GradeOne("30861,13.51,-3.313,14.91,5.686,59.95,-30.05,4.614,10.3");
  EXPECT_EQ(right.points, 8);
  // With nothing to list, the feedback is a sentence of its own and not an empty text.
  EXPECT_EQ(Feedback(right, Language::kEnglish), "all right");
  EXPECT_EQ(Feedback(right, Language::kBulgarian), "[+] всичко е вярно (vsi4ko e vqrno)");
}

// The answers' decimal comma or point is read whatever the program's separator
// (the self-check's reading still follows the process-wide one, so it is set too).
TEST(Grading, AnswersJudgedInAnySeparator) {
  for (const char32_t separator : {U'.', U',', U'\u066B'}) {
    // The guard lives for one pass of the loop, so each separator is set anew.
    testing::SeparatorGuard guard(separator);
    // The row mixes both marks: Bn has a comma, quoted because commas part the cells, and Tn has a
    // point. Two points mean that both were read, whichever separator is set.
    EXPECT_EQ(GradeOne("30861,\"13,51\",-3.313,,,,,,", {}, separator).points, 2) << static_cast<unsigned>(separator);
  }
}

TEST(Grading, ARepeatedFacultyNumberIsGradedByItsLastReadableRow) {
  const ClassAnswers answers = ParseClassAnswers(
      "faculty_number,Bn\n"
      "30861,1\n"         // line 2: sent again on line 4 and line 7
      "30862,13.51\n"
      "30861,2\n"
      "12ab,1\n"
      "30861,\"13.51\n"  // line 6: cannot be read, so it grades nothing
      "30861,13.51\n"
      "12ab,2\n");        // no exercise: each such row keeps that reason
  const ClassGrades grades = GradeClass(answers, {}, U'.');
  ASSERT_EQ(grades.graded.size(), 2u);
  EXPECT_EQ(grades.graded[0].row, 1u);
  EXPECT_EQ(grades.graded[1].row, 5u);
  EXPECT_EQ(grades.graded[1].points, 1);
  ASSERT_EQ(grades.unmatched.size(), 5u);
  const std::vector<std::size_t> rows{grades.unmatched[0].row, grades.unmatched[1].row, grades.unmatched[2].row,
                                      grades.unmatched[3].row, grades.unmatched[4].row};
  EXPECT_EQ(rows, (std::vector<std::size_t>{0, 2, 3, 4, 6})) << "in the file's order";
  EXPECT_EQ(grades.unmatched[0].reason.english(), "the faculty number is given again on line 7, which is graded");
  EXPECT_EQ(grades.unmatched[1].reason.english(), "the faculty number is given again on line 7, which is graded");
  EXPECT_EQ(grades.unmatched[3].kind, UnmatchedKind::kUnreadable);
  EXPECT_EQ(grades.unmatched[4].kind, UnmatchedKind::kNoExercise);
  EXPECT_EQ(grades.unmatched[0].reason.said(Language::kBulgarian),
            "факултетният номер е даден отново на ред 7, който се оценява "
            "(fakultetniqt nomer e daden otnovo na red 7, koito se ocenqva)");
  EXPECT_EQ(grades.unmatched[2].reason.said(Language::kBulgarian),
            "„12ab“ не е валиден факултетен номер (трябват му четири цифри в началото) "
            "(\"12ab\" ne e validen fakulteten nomer (trqbvat mu 4etiri cifri v na4aloto))");
}

// Points that add up to 0 would give every student "0 %, all right".
TEST(Grading, PointsThatAddUpToZeroAreRefused) {
  // The points are judged by this file's columns: what matters is the sum for Bn and T.
  const ClassAnswers bnAndT = ParseClassAnswers("fn;Bn;T\n30861;13,51;4,614\n");
  struct Case {
    const char* name;
    const char* points;
    const char* error;  // a part of PointsError's text; empty for none
  };
  // With Bn alone at 0, T still gives 1 point, and zeros for quantities the file lacks change
  // nothing. Only when Bn and T are both 0 is there nothing left to divide by.
  for (const Case& c : {Case{"the file's two answers at 0", "Bn=0,T=0", "the points add up to 0 (Bn=0, T=0)"},
                        Case{"one of them at 0", "Bn=0", ""}, Case{"the others at 0", "Tn=0,B1=0,Bsr=0", ""},
                        Case{"every answer at 0", "Bn=0,Tn=0,B1=0,B2=0,alfa1=0,alfa2=0,T=0,Bsr=0",
                             "(Bn=0, Tn=0, B1=0, B2=0, alfa1=0, alfa2=0, T=0, Bsr=0)"}}) {
    std::string error;
    // Reading the points and grading both stand inside the try, so a refusal by either one ends up
    // in error.
    try {
      GradingRules rules;
      ParsePoints(c.points, rules);
      EXPECT_EQ(GradeClass(bnAndT, rules, U'.').graded.size(), 1u) << c.name;
    } catch (const PointsError& refused) {
      error = refused.what();
    }
    if (*c.error == '\0') {
      EXPECT_EQ(error, "") << c.name;
    } else {
      // A part of the text is looked for, so the words around the list of points may change
      // freely.
      EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
  }
  // A file with no answer column has nothing to give points to: the file's fault.
  const ClassAnswers keysOnly = ParseClassAnswers("fn;Name\n30861;Ivan\n");
  try {
    GradeClass(keysOnly, {}, U'.');
    // Reached if no exception comes. PointsError has a handler of its own before AnswersError, so
    // blame put on the points fails instead of passing as a general fault.
    ADD_FAILURE() << "graded a file with no answer column";
  } catch (const PointsError&) {
    ADD_FAILURE() << "a file with no answer column is no fault of the points";
  } catch (const AnswersError& error) {
    EXPECT_NE(std::string(error.what()).find("no answer column"), std::string::npos) << error.what();
  }
}

TEST(GradesCsv, KeysRepeatedThenGradePercentFeedback) {
  const ClassAnswers answers = ParseClassAnswers(
      "Name;faculty_number;Bn;Tn\n"
      "\"Petrov; Ivan\";30861;13,51;3,313\n"
      "Ana;12ab;1;2\n"
      "\"Mara \"\"M\"\"\";30862;13,51;-3,313\n");
  const ClassGrades grades = GradeClass(answers, {}, U'.');
  // The bytes in front are the UTF-8 byte order mark. The file's own semicolon is used again, so
  // the name holding one is quoted, and quotes inside a name are doubled. The first student has
  // one of two answers right, hence 50. Ana's row is missing because it was not graded.
  EXPECT_EQ(GradesCsv(answers, grades, {Language::kEnglish}),
            "\xEF\xBB\xBF"
            "Name;faculty_number;Grade;Percent;Feedback\r\n"
            "\"Petrov; Ivan\";30861;1;50;Tn: wrong — the sign of Tn is reversed\r\n"
            "\"Mara \"\"M\"\"\";30862;2;100;all right\r\n");
  EXPECT_EQ(UnmatchedCsv(answers, grades, Language::kEnglish),
            "\xEF\xBB\xBF"
            "line;reason;text\r\n"
            "3;'12ab' is not a valid faculty number (it needs four leading digits);\"Ana;12ab;1;2\"\r\n");
  EXPECT_TRUE(NeutralisedKeys(answers, grades).empty());
}

// A key or a line that a spreadsheet would run is written with its "'", and
// the keys that then no longer match are named; the numbers stay numbers.
TEST(GradesCsv, NoCellRunsAsAFormula) {
  const ClassAnswers answers = ParseClassAnswers(
      "faculty_number;Name;Email;Bn\n"
      "30861;=1+2;-2+3@x;13,51\n"
      "30862;@SUM(1);ivan@uni.bg;\n"
      "=1+1;Nobody;;1\n");
  const ClassGrades grades = GradeClass(answers, {}, U'.');
  EXPECT_EQ(GradesCsv(answers, grades, {Language::kEnglish}),
            "\xEF\xBB\xBF"
            "faculty_number;Name;Email;Grade;Percent;Feedback\r\n"
            "30861;'=1+2;'-2+3@x;1;100;all right\r\n"
            "30862;'@SUM(1);ivan@uni.bg;0;0;Bn: not answered\r\n");
  // The repeated line begins with an equals sign, so the mark goes inside its quotes. The
  // apostrophe at the start of the reason belongs to the message, which puts the faculty number in
  // quotes.
  EXPECT_EQ(UnmatchedCsv(answers, grades, Language::kEnglish),
            "\xEF\xBB\xBF"
            "line;reason;text\r\n"
            "4;'=1+1' is not a valid faculty number (it needs four leading digits);\"'=1+1;Nobody;;1\"\r\n");
  EXPECT_EQ(NeutralisedKeys(answers, grades),
            (std::vector<NeutralisedKey>{{2, "Name", "=1+2"}, {2, "Email", "-2+3@x"}, {3, "Name", "@SUM(1)"}}));
}

// The separator is the one handed in, whatever the process-wide one.
TEST(GradesCsv, PointsText) {
  EXPECT_EQ(PointsText(7.5, U','), "7,5");
  EXPECT_EQ(PointsText(7.5, U'.'), "7.5");
  EXPECT_EQ(PointsText(7.5, U'\u066B'), "7\u066B5");
  EXPECT_EQ(PointsText(8, U','), "8");
  // 66.666... is rounded to two decimals, while 7.5 and 8 above get no zeros added to fill them.
  EXPECT_EQ(PointsText(100.0 * 2 / 3, U','), "66,67");
  EXPECT_EQ(PointsText(0, U','), "0");
}

}  // namespace
}  // namespace veltara::teacher
