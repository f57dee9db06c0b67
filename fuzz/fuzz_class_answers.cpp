// SPDX-License-Identifier: GPL-3.0-or-later
// A class's answers, any bytes at all (a spreadsheet's or a course system's
// export in whatever encoding and separator the teacher's machine wrote),
// read, graded and written back as veltara-report --grade does. Checked:
//   - reading throws AnswersError, EncodingError (UTF-16) or nothing; grading
//     and writing throw nothing; the arithmetic's mode is as it was and no
//     fault flag is left;
//   - rows come in order of their first lines; without a quote in the file
//     every line with text after the header is one row, with the line number
//     it has in the file (counted as an editor counts);
//   - a readable row has one key per key column and one answer slot per
//     quantity; an answer's text is trimmed, non-empty, with no ',' and no
//     U+2212 left;
//   - every row is graded or unmatched, never both, in the file's order; a
//     grade's points lie between 0 and its possible points, each answer's too;
//   - a faculty number is graded on one row at most;
//   - a row's variant, when it has one, is 0 … 999 and came from a variant
//     column; a graded row was judged in its variant (the class's is 0 here);
//   - the grades file read back by the same CSV reader gives, per graded
//     row, the key cells as the answers gave them (with a leading "'" where a
//     spreadsheet would run them), then three more; no cell of it or of the
//     unmatched file starts a formula.
//
// Input: byte 0 chooses the decimal separator by its low two bits (as the
// other targets do) and, by bit 2, a column map for a quiz export
// ("Response 1=Bn+Tn,Response 2=T,ID number=faculty_number"). The rest is
// the file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/decimal_separator.h"
#include "core/extended.h"
#include "core/initial_values.h"
#include "fuzz_support.h"
#include "teacher/class_answers.h"
#include "teacher/csv.h"
#include "teacher/grades_csv.h"
#include "teacher/grading.h"

namespace {

using veltara::fuzz::Escaped;
using veltara::fuzz::Expect;
namespace teacher = veltara::teacher;

// Lines with more than blanks, numbered as an editor numbers them, after a
// byte-order mark: worked out here apart from the reader.
std::vector<int> LinesWithText(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<int> numbers;
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\n') ++end;
    ++number;
    bool blank = true;
    for (std::size_t i = start; i < end; ++i) blank = blank && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r');
    // A CR counts as a blank only as the line's end; one elsewhere is text.
    if (blank && end > start) {
      for (std::size_t i = start; i + 1 < end; ++i) blank = blank && text[i] != '\r';
    }
    if (!blank) numbers.push_back(number);
    start = end + 1;
  }
  return numbers;
}

void CheckRows(const teacher::ClassAnswers& answers, const std::vector<int>& lines, bool quoteFree) {
  Expect(quoteFree ? answers.rows.size() + 1 == lines.size() : answers.rows.size() + 1 <= lines.size(),
         std::to_string(lines.size()) + " lines with text, but " + std::to_string(answers.rows.size()) + " rows");
  for (std::size_t i = 0; i < answers.rows.size(); ++i) {
    const teacher::StudentRow& row = answers.rows[i];
    const std::string where = "row " + std::to_string(i) + " '" + Escaped(row.text) + "'";
    Expect(i == 0 || row.line > answers.rows[i - 1].line, where + " does not follow the row before");
    Expect(!quoteFree || row.line == lines[i + 1], where + " is said to be line " + std::to_string(row.line));
    Expect(row.answers.size() == answers.quantities.size(), where + ": not one answer slot per quantity");
    if (!row.problem.empty()) continue;
    Expect(row.keys.size() == answers.keyHeaders.size(), where + ": not one key per key column");
    if (row.variant) {
      Expect(*row.variant >= 0 && *row.variant <= veltara::kLargestVariant, where + ": variant out of range");
      const auto column = std::find(answers.keyKinds.begin(), answers.keyKinds.end(), teacher::KeyColumn::kVariant);
      Expect(column != answers.keyKinds.end(), where + ": a variant without a variant column");
      if (column != answers.keyKinds.end()) {
        const std::string& cell = row.keys[static_cast<std::size_t>(column - answers.keyKinds.begin())];
        Expect(veltara::ParseVariant(teacher::TrimBlanks(cell)) == row.variant,
               where + ": variant " + std::to_string(*row.variant) + " from the cell '" + Escaped(cell) + "'");
      }
    }
    for (std::size_t slot = 0; slot < row.answers.size(); ++slot) {
      const std::optional<std::string_view> answer = row.answers[slot];
      if (!answer) continue;
      Expect(!answer->empty() && answer->front() != ' ' && answer->back() != ' ' &&
                 answer->find(',') == std::string_view::npos && answer->find("\xE2\x88\x92") == std::string_view::npos,
             where + ": answer text '" + Escaped(*answer) + "'");
    }
  }
}

void CheckGrades(const teacher::ClassAnswers& answers, const teacher::ClassGrades& grades) {
  Expect(grades.graded.size() + grades.unmatched.size() == answers.rows.size(), "a row neither graded nor unmatched");
  std::size_t graded = 0, unmatched = 0;
  for (std::size_t i = 0; i < answers.rows.size(); ++i) {
    const bool isGraded = graded < grades.graded.size() && grades.graded[graded].row == i;
    const bool isUnmatched = unmatched < grades.unmatched.size() && grades.unmatched[unmatched].row == i;
    Expect(isGraded != isUnmatched, "row " + std::to_string(i) + " is not in exactly one list, in order");
    if (isUnmatched) {
      Expect(!grades.unmatched[unmatched].reason.empty(), "an unmatched row without its reason");
      ++unmatched;
      continue;
    }
    const teacher::StudentGrade& grade = grades.graded[graded++];
    Expect(answers.rows[i].problem.empty(), "a row that cannot be read was graded");
    Expect(grade.answers.size() == answers.quantities.size(), "not one grade per quantity");
    for (const teacher::AnswerGrade& answer : grade.answers) {
      Expect(answer.points >= 0 && answer.points <= answer.possible, "an answer's points out of range");
    }
    Expect(grade.points >= 0 && grade.points <= grade.possible + 1e-9, "points out of range");
  }
}

// The grades file read back with the same reader: the keys as given.
void CheckGradesFile(const teacher::ClassAnswers& answers, const teacher::ClassGrades& grades,
                     const veltara::Presentation& presentation) {
  const std::string file = teacher::GradesCsv(answers, grades, presentation);
  std::vector<teacher::CsvRow> lines;
  std::string_view body = file;
  if (body.starts_with(teacher::kByteOrderMark)) body.remove_prefix(teacher::kByteOrderMark.size());
  teacher::CsvReader reader(body);
  for (teacher::CsvRow row; reader.next(row, answers.separator);) lines.push_back(row);
  // A header whose key cells are all blank may read as no row at all; the rows still must.
  Expect(lines.size() >= grades.graded.size() && lines.size() <= grades.graded.size() + 1,
         "the grades file has " + std::to_string(lines.size()) + " rows for " + std::to_string(grades.graded.size()) +
             " students");
  const std::size_t first = lines.size() - grades.graded.size();
  for (std::size_t n = 0; n < grades.graded.size(); ++n) {
    const teacher::CsvRow& line = lines[first + n];
    Expect(line.problem.empty(), "a grades row cannot be read back: " + line.problem.english());
    const std::vector<std::string>& keys = answers.rows[grades.graded[n].row].keys;
    Expect(line.cells.size() == keys.size() + 3, "a grades row has " + std::to_string(line.cells.size()) + " cells");
    for (std::size_t k = 0; k < keys.size(); ++k) {
      Expect(line.cells[k].text == teacher::SpreadsheetSafe(keys[k]),
             "key '" + Escaped(keys[k]) + "' came back as '" + Escaped(line.cells[k].text) + "'");
    }
    for (const teacher::CsvCell& cell : line.cells) {
      Expect(!teacher::StartsAFormula(cell.text), "the grades cell '" + Escaped(cell.text) + "' starts a formula");
    }
  }
}

void CheckUnmatchedFile(const teacher::ClassAnswers& answers, const teacher::ClassGrades& grades) {
  const std::string file = teacher::UnmatchedCsv(answers, grades, veltara::Language::kEnglish);
  Expect(file.starts_with(teacher::kByteOrderMark), "the unmatched file does not start with its byte-order mark");
  // A row's own text may hold a quoted line break, so the file is read by rows, as a spreadsheet reads it.
  teacher::CsvReader reader(std::string_view(file).substr(teacher::kByteOrderMark.size()));
  for (teacher::CsvRow row; reader.next(row, answers.separator);) {
    Expect(row.problem.empty(), "an unmatched row cannot be read back: " + row.problem.english());
    for (const teacher::CsvCell& cell : row.cells) {
      Expect(!teacher::StartsAFormula(cell.text), "the unmatched cell '" + Escaped(cell.text) + "' starts a formula");
    }
  }
}

void CheckEachFacultyNumberOnce(const teacher::ClassAnswers& answers, const teacher::ClassGrades& grades) {
  std::set<std::string> seen;
  for (const teacher::StudentGrade& grade : grades.graded) {
    const std::string& number = answers.rows[grade.row].facultyNumber;
    Expect(seen.insert(number).second, "the faculty number '" + Escaped(number) + "' is graded twice");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  veltara::SetArithmeticMode();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The core's number reading still follows the process-wide separator, so
  // grading is handed the same one.
  veltara::SetDecimalSeparator(veltara::fuzz::SeparatorFromSelector(static_cast<std::uint8_t>(data[0] & 3)));
  const veltara::Presentation presentation = veltara::CurrentPresentation();
  const bool mapped = (data[0] & 4) != 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

  teacher::ClassAnswers answers;
  try {
    const teacher::ColumnMap map =
        mapped ? teacher::ParseColumnMap("Response 1=Bn+Tn,Response 2=T,ID number=faculty_number")
               : teacher::ColumnMap{};
    answers = teacher::ParseClassAnswers(text, map);
  } catch (const teacher::AnswersError&) {
    return 0;
  } catch (const teacher::EncodingError&) {
    return 0;
  } catch (const std::exception& error) {
    veltara::fuzz::Finding(std::string("reading the answers threw: ") + error.what());
  }
  CheckRows(answers, LinesWithText(text), text.find('"') == std::string::npos);

  teacher::ClassGrades grades;
  try {
    grades = teacher::GradeClass(answers, {}, presentation.separator);
  } catch (const teacher::PointsError& error) {
    veltara::fuzz::Finding(std::string("a point each was refused: ") + error.what());
  } catch (const teacher::AnswersError&) {
    Expect(answers.quantities.empty(), "grading refused a file with answer columns");
    return 0;
  }
  try {
    CheckGradesFile(answers, grades, presentation);
    CheckUnmatchedFile(answers, grades);
    CheckEachFacultyNumberOnce(answers, grades);
  } catch (const std::exception& error) {
    veltara::fuzz::Finding(std::string("grading threw: ") + error.what());
  }
  veltara::fuzz::ExpectArithmeticMode("grading");
  Expect(!veltara::fuzz::FaultFlagsPending(), "a fault flag pending after grading");
  CheckGrades(answers, grades);
  return 0;
}
