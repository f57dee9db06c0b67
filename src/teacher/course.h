// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exercise inside a course system (a SCORM 1.2 package): the teacher's
// choices read by the rules --grade reads them with, one student's answers
// graded exactly as a class's answers file with that one row would be, and
// the state the page keeps in the course system between launches. Plain C++,
// no Qt; the page (web/scorm/) and the command line's tests share it.
//
// The teacher's choices, as typed on the teacher's page or given to
// `./dev scorm`:
//   quantities  "Bn,Tn,T"      any column names --grade knows, none twice
//   points      "Bn=2,T=0.5"   as --points (either decimal mark, ';' parts
//                               a text that holds one)
//   follow-on   "0,5"          as --follow-on-credit
//   pass mark   "60"           a percentage from 0 to 100
//   variant     "0"            0 to 999
//
// The course state (cmi.suspend_data, at most 4096 characters): what the
// student typed and, once submitted, what was submitted; entries parted by
// ';', each text percent-escaped where it holds '%', ';' or a control
// character (no line break: strict runtimes refuse one there):
//   veltara-course 1;f 30861;a Bn 13.5;a T ;S 30861;s Bn 13,5;s T 
// 'f' the faculty number's box, 'a' an answer's box, 'S' the submitted
// faculty number, 's' a submitted answer. Anything else in the text (an
// escape of a byte that needs none included: one state has one text), an entry
// given twice or a text longer than kCourseTextLimit bytes is no state:
// the course system's copy is then ignored, and the page starts afresh.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/presentation.h"
#include "core/self_check.h"
#include "teacher/class_answers.h"
#include "teacher/grading.h"

namespace veltara::teacher {

// The longest text a box keeps (the page's boxes take no more): every box's
// text escaped fits the course system's 4096 characters.
inline constexpr std::size_t kCourseTextLimit = 64;
inline constexpr std::size_t kSuspendDataLimit = 4096;

using CourseAnswers = std::vector<std::pair<Quantity, std::string>>;

struct CourseState {
  std::string facultyNumber;  // the box as typed
  CourseAnswers answers;      // the asked quantities' boxes as typed
  bool submitted = false;
  std::string submittedFacultyNumber;
  CourseAnswers submittedAnswers;

  bool operator==(const CourseState&) const = default;
};

// The state's text; a text longer than kCourseTextLimit bytes is cut there,
// at a character's start.
std::string WriteCourseState(const CourseState& state);
std::optional<CourseState> ReadCourseState(std::string_view text);

// "Bn, Tn,T(max/min)" → {Bn, Tn, T} in the order given; throws AnswersError
// naming the entry that is no quantity, given twice, or when none is given.
std::vector<Quantity> ParseQuantities(std::string_view text);

// A percentage from 0 to 100 in plain digits, either mark; throws
// AnswersError naming the text.
double ParsePassMark(std::string_view text);

// A variant from 0 to 999 in plain digits; throws AnswersError naming the text.
int ParseVariant(std::string_view text);

struct CourseRules {
  std::vector<Quantity> quantities;
  GradingRules grading;
  double passMark = 60;
  int variant = 0;
};

struct CourseGrade {
  Message problem;       // why the faculty number gives no exercise; empty when graded
  StudentGrade grade;    // one answer per asked quantity, in the asked order
  double percent = 0;    // as the grades file writes it: two decimals at most
  bool passed = false;   // percent, as written, at the pass mark or above
};

// Grades one student by --grade's rules: their faculty number and answers
// become a class's answers file of one row, which GradeClass grades, so the
// course system's score is the grades file's Percent for the same answers.
CourseGrade GradeCourseAnswers(std::string_view facultyNumber, const CourseAnswers& answers,
                               const CourseRules& rules, char32_t separator);

}  // namespace veltara::teacher
