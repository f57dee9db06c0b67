// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files that go back from a class's grading: the grades for the
// gradebook's CSV import, and the rows that gave no exercise. Both in the
// answers' own separator, CRLF line ends (RFC 4180), UTF-8 with a byte-order
// mark at the start: Excel on Windows reads a CSV as the machine's code page
// (Cyrillic names come out garbled) unless the mark is there, and Moodle's
// CSV import, like LibreOffice and Python's utf-8-sig, drops it.
//
// No cell reads as a formula in a spreadsheet: one that would (a name such as
// "=1+2" or "-2+3") is written with a leading "'" (CsvField, SpreadsheetSafe).
//
// Grades: every key column as the answers give it (the gradebook's import
// maps one of them), then Grade (the points), Percent and Feedback:
//   faculty_number,Name,Grade,Percent,Feedback
//   30861,Иван Петров,7.5,93.75,T: follows from your B1 and B2
// A key that would read as a formula is written with its "'" too, so a
// gradebook matching on that column does not find it: NeutralisedKeys names
// each such cell, for the terminal.
// Numbers are written with at most two decimals in the current decimal
// separator. A row that gave no exercise is never in this file: one unknown
// student makes a gradebook's import fail.
//
// Unmatched: one row per such line: its line number, the reason (its
// UnmatchedRow::reason in `language`), and the line as it was written:
//   line,reason,text
//   5,'12ab' is not a valid faculty number (it needs four leading digits),12ab;Мария;13.5
//   6,the faculty number is given again on line 9, which is graded,30861;Иван;13.4

#include <string>
#include <vector>

#include "core/presentation.h"
#include "core/self_check.h"
#include "teacher/class_answers.h"
#include "teacher/grading.h"

namespace veltara::teacher {

// The feedback in the presentation's language, the points in its separator.
std::string GradesCsv(const ClassAnswers& answers, const ClassGrades& grades, const Presentation& presentation);

std::string UnmatchedCsv(const ClassAnswers& answers, const ClassGrades& grades, Language language);

// A key cell of a graded row that the grades file writes with a leading "'".
struct NeutralisedKey {
  int line = 0;        // the row's line in the answers
  std::string header;  // its column's header
  std::string text;    // the cell as the answers give it

  bool operator==(const NeutralisedKey&) const = default;
};

// The key cells of the grades file that a gradebook will not match as given,
// in the file's order.
std::vector<NeutralisedKey> NeutralisedKeys(const ClassAnswers& answers, const ClassGrades& grades);

// Points or a percentage as the grades file writes them, in `separator`:
// "7.5", "93.75", "8" (or "7,5" with a comma).
std::string PointsText(double value, char32_t separator);

}  // namespace veltara::teacher
