// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/grades_csv.h"

#include <cmath>
#include <cstdio>

#include "core/utf8.h"
#include "teacher/csv.h"

namespace veltara::teacher {
namespace {

// Turns a graded class back into CSV text. GradesCsv walks the graded rows and UnmatchedCsv the
// others, and both follow the stored row index back to the answers for the original cells or line.
// They need the same answers that were graded, since the indexes are not checked here.
constexpr std::string_view kLineEnd = "\r\n";

// Gives `put` each piece of one row, in order.
template <typename Put>
void PutRow(const Put& put, const std::vector<std::string>& cells, char separator) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) put(std::string_view(&separator, 1));
    put(CsvField(cells[i], separator));
  }
  put(kLineEnd);
}

void AppendRow(std::string& out, const std::vector<std::string>& cells, char separator) {
  PutRow([&out](std::string_view piece) { out += piece; }, cells, separator);
}

// Gives `put` each piece of the grades file, in order.
template <typename Put>
void PutGrades(const Put& put, const ClassAnswers& answers, const ClassGrades& grades, const Presentation& presentation) {
  put(kByteOrderMark);
  std::vector<std::string> header = answers.keyHeaders;
  header.insert(header.end(), {"Grade", "Percent", "Feedback"});
  PutRow(put, header, answers.separator);
  for (const StudentGrade& grade : grades.graded) {
    std::vector<std::string> cells = answers.rows[grade.row].keys;
    cells.insert(cells.end(), {PointsText(grade.points, presentation.separator), PointsText(grade.percent(), presentation.separator),
                         Feedback(grade, presentation.language)});
    PutRow(put, cells, answers.separator);
  }
}

}  // namespace

std::string PointsText(double value, char32_t separator) {
  char buffer[64];
  // Two decimals are all a gradebook shows; -0 would be a surprise there.
  std::snprintf(buffer, sizeof buffer, "%.2f", std::round(value * 100) / 100 + 0.0);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') {
    text.pop_back();
    return text;
  }
  const std::size_t point = text.find('.');
  return text.substr(0, point) + utf8::Encode(separator) + text.substr(point + 1);
}

std::string GradesCsv(const ClassAnswers& answers, const ClassGrades& grades, const Presentation& presentation) {
  // Counted first, then written: a large class's grades take their own size
  // once, where a string that grows as it goes would hold up to three times it.
  std::size_t size = 0;
  PutGrades([&size](std::string_view piece) { size += piece.size(); }, answers, grades, presentation);
  std::string out;
  out.reserve(size);
  PutGrades([&out](std::string_view piece) { out += piece; }, answers, grades, presentation);
  return out;
}

std::string UnmatchedCsv(const ClassAnswers& answers, const ClassGrades& grades, Language language) {
  std::string out(kByteOrderMark);  // its names and lines are the students' own, read in a spreadsheet
  AppendRow(out, {"line", "reason", "text"}, answers.separator);
  for (const UnmatchedRow& unmatched : grades.unmatched) {
    const StudentRow& row = answers.rows[unmatched.row];
    bool repaired = false;  // the file is UTF-8 even when the line was not
    AppendRow(out, {std::to_string(row.line), unmatched.reason.said(language), RepairUtf8(row.text, repaired)}, answers.separator);
  }
  return out;
}

std::vector<NeutralisedKey> NeutralisedKeys(const ClassAnswers& answers, const ClassGrades& grades) {
  std::vector<NeutralisedKey> neutralised;
  for (const StudentGrade& grade : grades.graded) {
    const StudentRow& row = answers.rows[grade.row];
    for (std::size_t k = 0; k < row.keys.size(); ++k) {
      if (StartsAFormula(row.keys[k])) neutralised.push_back({row.line, answers.keyHeaders[k], row.keys[k]});
    }
  }
  return neutralised;
}

}  // namespace veltara::teacher
