// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files that go back from a class's grading: the grades for the
// gradebook's CSV import, and the rows that gave no exercise. Both in the
// answers' own separator, UTF-8 without a byte-order mark, CRLF line ends
// (RFC 4180).
//
// Grades: every key column exactly as the answers give it (the gradebook's
// import maps one of them), then Grade (the points), Percent and Feedback:
//   faculty_number,Name,Grade,Percent,Feedback
//   30861,Иван Петров,7.5,93.75,T: follows from your B1 and B2
// Numbers are written with at most two decimals in the current decimal
// separator. A row that gave no exercise is never in this file: one unknown
// student makes a gradebook's import fail.
//
// Unmatched: one row per such line: its line number, the reason, and the
// line as it was written:
//   line,reason,text
//   5,'12ab' is not a valid faculty number (it needs four leading digits),12ab;Мария;13.5

#include <string>

#include "core/self_check.h"
#include "teacher/class_answers.h"
#include "teacher/grading.h"

namespace veltara::teacher {

std::string GradesCsv(const ClassAnswers& answers, const ClassGrades& grades, Language language);

std::string UnmatchedCsv(const ClassAnswers& answers, const ClassGrades& grades);

// Points or a percentage as the grades file writes them: "7.5", "93.75", "8".
std::string PointsText(double value);

}  // namespace veltara::teacher
