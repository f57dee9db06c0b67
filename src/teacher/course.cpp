// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/course.h"

#include <algorithm>
#include <cmath>

#include "core/initial_values.h"
#include "core/texts.h"
#include "core/utf8.h"
#include "teacher/csv.h"

namespace veltara::teacher {
namespace {

constexpr std::string_view kStateHeader = "veltara-course 1";
constexpr char kHex[] = "0123456789ABCDEF";
// One line of entries: a strict SCORM 1.2 runtime takes no line break in
// cmi.suspend_data (CMIString4096 is "^.{0,4096}$").
constexpr char kEntrySeparator = ';';

// At most kCourseTextLimit bytes, cut where a character starts.
std::string_view Kept(std::string_view text) {
  if (text.size() <= kCourseTextLimit) return text;
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t next = end + utf8::CharacterLength(text, end);
    if (next > kCourseTextLimit) break;
    end = next;
  }
  return text.substr(0, end);
}

// The bytes written as %XX: the escape itself, the entries' separator, the controls.
bool Escapes(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return c == '%' || c == ';' || byte < 0x20 || byte == 0x7F;
}

void PutEscaped(std::string& out, std::string_view text) {
  for (const char c : Kept(text)) {
    const auto byte = static_cast<unsigned char>(c);
    if (Escapes(c)) {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text an escaped field stands for, or nothing: a '%' not followed by
// two capital hex digits, an escape the writer would not write, a byte that
// should have been escaped, text that is not UTF-8, or more than the limit.
std::optional<std::string> Unescaped(std::string_view field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto byte = static_cast<unsigned char>(field[i]);
    if (byte < 0x20 || byte == 0x7F || field[i] == ';') return std::nullopt;
    if (field[i] != '%') {
      text += field[i];
      continue;
    }
    if (i + 2 >= field.size()) return std::nullopt;
    const int high = HexDigit(field[i + 1]), low = HexDigit(field[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    // Only what the writer escapes: one state has one text.
    const char escaped = static_cast<char>(high * 16 + low);
    if (!Escapes(escaped)) return std::nullopt;
    text += escaped;
    i += 2;
  }
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8::WellFormedLength(text, at);
    if (length == 0) return std::nullopt;
    at += length;
  }
  if (text.size() > kCourseTextLimit) return std::nullopt;
  return text;
}

void PutAnswers(std::string& out, char tag, const CourseAnswers& answers) {
  for (const auto& [quantity, text] : answers) {
    out += kEntrySeparator;
    out += tag;
    out += ' ';
    out += AnswerName(quantity);
    out += ' ';
    PutEscaped(out, text);
  }
}

// "Bn 13.5" into `answers`; false for an unknown name or one given twice.
bool TakeAnswer(std::string_view rest, CourseAnswers& answers) {
  const std::size_t space = rest.find(' ');
  if (space == std::string_view::npos) return false;
  const std::optional<Quantity> quantity = AnswerQuantity(rest.substr(0, space));
  // Only the report's own short names: the state is ours, written by WriteCourseState.
  if (!quantity || rest.substr(0, space) != AnswerName(*quantity)) return false;
  if (std::any_of(answers.begin(), answers.end(), [&](const auto& answer) { return answer.first == *quantity; })) {
    return false;
  }
  std::optional<std::string> text = Unescaped(rest.substr(space + 1));
  if (!text) return false;
  answers.emplace_back(*quantity, std::move(*text));
  return true;
}

std::string QuotedCell(std::string_view text) {
  std::string cell = "\"";
  for (const char c : text) {
    if (c == '"') cell += '"';
    cell += c;
  }
  return cell + "\"";
}

}  // namespace

std::string WriteCourseState(const CourseState& state) {
  std::string out(kStateHeader);
  out += kEntrySeparator;
  out += "f ";
  PutEscaped(out, state.facultyNumber);
  PutAnswers(out, 'a', state.answers);
  if (state.submitted) {
    out += kEntrySeparator;
    out += "S ";
    PutEscaped(out, state.submittedFacultyNumber);
    PutAnswers(out, 's', state.submittedAnswers);
  }
  return out;
}

std::optional<CourseState> ReadCourseState(std::string_view text) {
  if (text.size() > kSuspendDataLimit) return std::nullopt;
  CourseState state;
  bool header = false, facultyNumber = false;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find(kEntrySeparator, at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!header) {
      if (line != kStateHeader) return std::nullopt;
      header = true;
      continue;
    }
    if (line.size() < 2 || line[1] != ' ') return std::nullopt;
    const std::string_view rest = line.substr(2);
    switch (line[0]) {
      case 'f': {
        std::optional<std::string> number = Unescaped(rest);
        if (facultyNumber || state.submitted || !state.answers.empty() || !number) return std::nullopt;
        state.facultyNumber = std::move(*number);
        facultyNumber = true;
        break;
      }
      case 'a':
        if (!facultyNumber || state.submitted || !TakeAnswer(rest, state.answers)) return std::nullopt;
        break;
      case 'S': {
        std::optional<std::string> number = Unescaped(rest);
        if (!facultyNumber || state.submitted || !number) return std::nullopt;
        state.submittedFacultyNumber = std::move(*number);
        state.submitted = true;
        break;
      }
      case 's':
        if (!state.submitted || !TakeAnswer(rest, state.submittedAnswers)) return std::nullopt;
        break;
      default: return std::nullopt;
    }
  }
  if (!facultyNumber) return std::nullopt;
  return state;
}

std::vector<Quantity> ParseQuantities(std::string_view text) {
  std::vector<Quantity> quantities;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find(',', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view entry = TrimBlanks(text.substr(at, end - at));
    at = end + 1;
    if (entry.empty() && end == text.size() && quantities.empty()) break;
    const std::optional<Quantity> quantity = QuantityNamed(entry);
    if (!quantity || std::find(quantities.begin(), quantities.end(), *quantity) != quantities.end()) {
      throw AnswersError(Message(TextId::kCourseBadQuantity, std::string(entry)));
    }
    quantities.push_back(*quantity);
  }
  if (quantities.empty()) throw AnswersError(Message(TextId::kCourseNoQuantity));
  return quantities;
}

double ParsePassMark(std::string_view text) {
  const std::optional<double> value = PlainNumber(TrimBlanks(text), DecimalMarks::kEither);
  if (!value || *value > 100) throw AnswersError(Message(TextId::kCourseBadPassMark, std::string(text)));
  return *value;
}

int ParseVariant(std::string_view text) {
  const std::optional<int> variant = veltara::ParseVariant(TrimBlanks(text));
  if (!variant) throw AnswersError(Message(TextId::kCourseBadVariant, std::string(text)));
  return *variant;
}

CourseGrade GradeCourseAnswers(std::string_view facultyNumber, const CourseAnswers& answers,
                               const CourseRules& rules, char32_t separator) {
  // The answers file a course system's export would give for this student:
  // a header naming the asked quantities, and their row. Each cell quoted,
  // so that a decimal comma or a ';' stays inside its cell. The student's
  // variant is the file's own, as the class's variant of --grade.
  std::string file = "faculty_number";
  for (const Quantity quantity : rules.quantities) file += std::string(";") + AnswerName(quantity);
  file += "\n" + QuotedCell(facultyNumber);
  for (const Quantity quantity : rules.quantities) {
    const auto given = std::find_if(answers.begin(), answers.end(), [&](const auto& answer) { return answer.first == quantity; });
    file += ";" + QuotedCell(given == answers.end() ? std::string_view() : std::string_view(given->second));
  }
  file += "\n";
  const ClassAnswers parsed = ParseClassAnswers(file);
  GradingRules grading = rules.grading;
  grading.variant = rules.variant;
  const ClassGrades grades = GradeClass(parsed, grading, separator);
  CourseGrade result;
  if (grades.graded.empty()) {
    result.problem = grades.unmatched.empty() ? Message(TextId::kNoExercise) : grades.unmatched.front().reason;
    return result;
  }
  StudentGrade grade = grades.graded.front();
  // The file's columns come in the report's order; the package asks in its own.
  std::vector<AnswerGrade> ordered;
  for (const Quantity quantity : rules.quantities) {
    for (const AnswerGrade& answer : grade.answers) {
      if (answer.quantity == quantity) ordered.push_back(answer);
    }
  }
  grade.answers = std::move(ordered);
  result.grade = std::move(grade);
  result.percent = std::round(result.grade.percent() * 100) / 100 + 0.0;
  result.passed = result.percent >= rules.passMark;
  return result;
}

}  // namespace veltara::teacher
