// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A class's answers graded: each answer judged by the self-check's rule and
// its named mistakes (the core's JudgeAnswer, on the report's own figures),
// points and a percentage per student, and one line of feedback for the
// gradebook. Plain C++, no Qt.
//
// Follow-on: an answer that is wrong against the exact value, but right by
// the same rule against what the student's own earlier answers give, "follows
// from your B1 and B2" and earns a share of its points (half unless told):
//   T = (B1 − B2)/2    Bsr = (B1 + B2)/2    alfa2 = alfa1 ± 90°
// For 30861 (B1 14.914…, B2 5.686…), B1 15.9 and B2 5.69 with T 5.105 give B1
// wrong and T "follows from your B1 and B2"; B1 and B2 right and T 5.1 give T
// wrong.
//
// A row that gives no exercise (it could not be read, or its faculty number
// has no four leading digits) is not graded: it goes to the unmatched rows
// with its reason, and never into the grades. A faculty number given on
// several rows is graded once, by its last row (a student who sent the quiz
// again); each earlier row goes to the unmatched rows, naming the line that
// is graded. Points that add up to 0 over the file's answers grade nothing
// and are refused (PointsError), as is a file with no answer column.

#include <optional>
#include <string>
#include <vector>

#include "core/self_check.h"
#include "teacher/class_answers.h"

namespace veltara::teacher {

struct GradingRules {
  // Points per quantity, in the order of kAnswerableQuantities; 1 each unless told.
  std::vector<double> points = std::vector<double>(std::size(kAnswerableQuantities), 1.0);
  double followOnCredit = 0.5;  // the share of its points a follow-on answer earns
  int variant = 0;              // the exercise's variant for a row whose variant cell is empty

  double pointsOf(Quantity quantity) const;
};

// Points that cannot grade: the front end's points option is at fault.
class PointsError : public AnswersError {
 public:
  using AnswersError::AnswersError;
};

// The decimal marks a teacher's number may hold: the command line's point,
// or either mark, as the page's fields take them (a Bulgarian teacher types ',').
enum class DecimalMarks { kPoint, kEither };

// "Bn=2,T=0.5": points per quantity by any column name of it; throws
// AnswersError for an unknown name or a value that is not a number from 0 to
// 1000000 (teacher/message.h words it for the page), and PointsError when every
// quantity's points are then 0. With either mark, the entries of a text that
// holds a ';' are parted by ';': "Bn=2; T=0,5".
// "2", "0.5" (or "0,5" with kEither): plain digits with at most one decimal
// mark, at most 9 on either side, read alike in every locale; none for
// anything else ("1e-1", "+2", ".5", "2.").
std::optional<double> PlainNumber(std::string_view text, DecimalMarks marks);

void ParsePoints(std::string_view text, GradingRules& rules, DecimalMarks marks = DecimalMarks::kPoint);

// A variant field as typed on the teacher's page: blanks around it dropped,
// empty for 0, else 0 … 999 in digits ("3", " 12 "); throws AnswersError,
// naming the text, for anything else ("x", "1000", "-1", "3.5").
int ParseVariantField(std::string_view text);

// The follow-on credit as typed: a share from 0 to 1 in plain digits
// ("0.5", "1", "0,25" with either mark); throws AnswersError for anything
// else ("abc", "", "-3", "1000", "1e400").
double ParseFollowOnCredit(std::string_view text, DecimalMarks marks = DecimalMarks::kPoint);

// Throws PointsError, naming each of the quantities' points, when they add
// up to 0: "the points add up to 0 (Bn=0, T=0): nothing can be graded".
void CheckPoints(const GradingRules& rules, const std::vector<Quantity>& quantities);

// What became of one answer.
enum class Outcome {
  kRight,
  kFollowOn,     // wrong, but right from the student's own earlier answers
  kWrong,        // `check` names the mistake when one fits
  kNotAnswered,  // the cell was empty
  kNotANumber,   // the cell holds no number
  kNotDefined,   // the report has no such figure for this exercise; not counted
};

struct AnswerGrade {
  Quantity quantity;
  Outcome outcome;
  AnswerCheck check;     // the self-check's verdict; for kFollowOn the verdict against the exact value
  std::string text;      // the answer as read
  double points = 0;     // earned
  double possible = 0;   // the quantity's points; 0 when not defined

  bool operator==(const AnswerGrade&) const = default;
};

struct StudentGrade {
  std::size_t row = 0;  // its index in ClassAnswers::rows
  std::vector<AnswerGrade> answers;  // one per ClassAnswers::quantities
  double points = 0, possible = 0;
  double percent() const { return possible > 0 ? 100 * points / possible : 0; }
};

// Why a row is not graded.
enum class UnmatchedKind {
  kUnreadable,          // the reader's problem with the line, in `detail`
  kNoExercise,          // the faculty number in `detail` has no four leading digits
  kUnsolvable,          // the exercise's error in `detail`
  kRepeated,            // the faculty number in `detail` is graded by the row on `laterLine`
};

struct UnmatchedRow {
  std::size_t row = 0;  // its index in ClassAnswers::rows
  UnmatchedKind kind = UnmatchedKind::kUnreadable;
  std::string detail;
  int laterLine = 0;
  // Its catalogue row and value, said in English on the terminal and in the
  // feedback's language in the unmatched file (teacher/message.h):
  //   kNoExercise  "'12ab' is not a valid faculty number (it needs four leading digits)"
  //   kRepeated    "the faculty number is given again on line 7, which is graded"
  // kUnreadable gives the reader's own message.
  Message reason;
};

struct ClassGrades {
  std::vector<StudentGrade> graded;    // the rows that give an exercise (a faculty number's last), in the file's order
  std::vector<UnmatchedRow> unmatched; // the others, in the file's order
};

// Grades every row. The answers' texts use '.' and are read in that form;
// each exercise is derived and solved in `separator`, the caller's
// presentation's, which must be the one the derivation writes its values in
// (DecimalSeparator()).
// Throws PointsError when the points of the file's quantities add up to 0,
// and AnswersError when the file has no answer column.
ClassGrades GradeClass(const ClassAnswers& answers, const GradingRules& rules, char32_t separator);

// The follow-on's text and the answers' other states, in the manner of
// VerdictText (English, or Bulgarian with its transliteration).
std::string OutcomeText(const AnswerGrade& grade, Language language);

// One line naming each answer that earned less than its points, and why:
//   "Tn: wrong — the sign of Tn is reversed; T: follows from your B1 and B2; Bsr: not answered"
// "all right" when none did.
std::string Feedback(const StudentGrade& grade, Language language);

}  // namespace veltara::teacher
