// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/grading.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "core/exceptions.h"
#include "core/extended.h"
#include "core/initial_values.h"
#include "core/number_text.h"
#include "core/texts.h"
#include "teacher/csv.h"

namespace veltara::teacher {
namespace {

// Grades a class row by row: GradeClass derives and solves the exercise from the row's faculty
// number, then GradeStudent judges the answers against its figures and adds up the points. An
// answer that is not right against the exact figure gets a second try in FollowsOn, against values
// worked out from the student's own answers. OutcomeText and Feedback turn the stored outcomes
// into words. The points and the student's own numbers are both indexed by IndexOf, so they follow
// kAnswerableQuantities and not the columns of the answers.
std::size_t IndexOf(Quantity quantity) {
  return static_cast<std::size_t>(std::find(std::begin(kAnswerableQuantities), std::end(kAnswerableQuantities), quantity) -
                                   std::begin(kAnswerableQuantities));
}

// The answers as the class file's reader keeps them: every number written
// with a point, whatever mark the student typed, so that they are read in
// that one form and never rewritten into another.
constexpr Presentation kStoredAnswers{Language::kBulgarian, U'.'};

// The earlier answers a quantity follows from, in the order the feedback names them.
std::vector<Quantity> SourcesOf(Quantity quantity) {
  // Keep in step with FollowOnValues: a quantity that has a value there but no source here would
  // get feedback that breaks off after "follows from your".
  switch (quantity) {
    case Quantity::TauExtreme:
    case Quantity::Bsr: return {Quantity::B1, Quantity::B2};
    case Quantity::Alfa2: return {Quantity::Alfa1};
    default: return {};
  }
}

// What the student's own earlier answers give for `quantity`; none when
// they did not answer them with numbers.
std::vector<Real> FollowOnValues(Quantity quantity, const std::vector<std::optional<Real>>& own) {
  const auto value = [&](Quantity q) { return own[IndexOf(q)]; };
  const std::optional<Real> b1 = value(Quantity::B1), b2 = value(Quantity::B2), alfa1 = value(Quantity::Alfa1);
  switch (quantity) {
    case Quantity::TauExtreme:
      if (b1 && b2) return {(*b1 - *b2) / 2};
      break;
    case Quantity::Bsr:
      if (b1 && b2) return {(*b1 + *b2) / 2};
      break;
    case Quantity::Alfa2:
      // The two principal directions are perpendicular, so either turn is accepted: 30 gives 120
      // and -60.
      if (alfa1) return {*alfa1 + 90, *alfa1 - 90};
      break;
    default: break;
  }
  return {};
}

bool FollowsOn(const AnswerGrade& grade, const std::string& stored, const std::vector<std::optional<Real>>& own) {
  const bool angle = grade.quantity == Quantity::Alfa1 || grade.quantity == Quantity::Alfa2;
  bool follows = false;
  for (const Real& value : FollowOnValues(grade.quantity, own)) {
    if (IsNaN(value) || IsInfinite(value)) continue;
    follows = follows || AnswerMatches(stored, value, angle, kStoredAnswers);
  }
  // Numbers as large as a student may type can overflow here; that is no
  // fault of the exercise, so no flag is left for the next calculation.
  ForgetArithmeticFaults();
  return follows;
}

StudentGrade GradeStudent(std::size_t index, const ClassAnswers& answers, const StressFigures& figures,
                          const GradingRules& rules) {
  const StudentRow& row = answers.rows[index];
  StudentGrade student;
  student.row = index;
  student.answers.reserve(answers.quantities.size());

  // The student's own numbers, for the follow-on relations.
  std::vector<std::optional<std::string>> stored(answers.quantities.size());
  std::vector<std::optional<Real>> own(std::size(kAnswerableQuantities));
  for (std::size_t i = 0; i < answers.quantities.size(); ++i) {
    const std::optional<std::string_view> answer = row.answers[i];
    if (!answer) continue;
    stored[i] = std::string(*answer);
    if (!IsAnswerNumber(*answer)) continue;
    try {
      own[IndexOf(answers.quantities[i])] = TextToNumber(*stored[i], kStoredAnswers);
    } catch (const Exception&) {
      // Not a number, or one beyond the extended range: judged below, and
      // nothing follows from it.
    }
  }

  for (std::size_t i = 0; i < answers.quantities.size(); ++i) {
    const Quantity quantity = answers.quantities[i];
    AnswerGrade grade{quantity, Outcome::kNotAnswered, {quantity, Verdict::Wrong},
                      std::string(row.answers[i].value_or("")), 0, rules.pointsOf(quantity)};
    if (!figures.has(quantity)) {
      grade.outcome = Outcome::kNotDefined;
      grade.check.verdict = Verdict::NotDefined;
      grade.possible = 0;
    } else if (stored[i] && !IsAnswerNumber(*row.answers[i])) {
      // The report's reading would take "1e" or a cell cut at a NUL; a
      // teacher's file holds a whole number or none.
      grade.outcome = Outcome::kNotANumber;
    } else if (stored[i]) {
      try {
        grade.check = JudgeAnswer(figures, quantity, *stored[i], kStoredAnswers);
        if (grade.check.verdict == Verdict::Right) {
          grade.outcome = Outcome::kRight;
          grade.points = grade.possible;
        } else if (FollowsOn(grade, *stored[i], own)) {
          grade.outcome = Outcome::kFollowOn;
          grade.points = grade.possible * rules.followOnCredit;
        } else {
          grade.outcome = Outcome::kWrong;
        }
      } catch (const Exception&) {
        // The self-check's reading refused the text (EConvertError, or a
        // number beyond the extended range).
        grade.outcome = Outcome::kNotANumber;
      }
    }
    student.points += grade.points;
    student.possible += grade.possible;
    student.answers.push_back(std::move(grade));
  }
  return student;
}


// The row's reason, in its catalogue row's words.
Message ReasonOf(UnmatchedKind kind, const std::string& detail, int laterLine) {
  switch (kind) {
    case UnmatchedKind::kUnreadable: break;
    case UnmatchedKind::kNoExercise: return Message(TextId::kInvalidFacultyNumber, detail);
    case UnmatchedKind::kUnsolvable: return Message(TextId::kExerciseNotSolved, detail);
    case UnmatchedKind::kRepeated: return Message(TextId::kRepeatedFacultyNumber, std::to_string(laterLine));
  }
  return {};
}

UnmatchedRow Unmatched(std::size_t index, UnmatchedKind kind, std::string detail, int laterLine = 0) {
  Message reason = ReasonOf(kind, detail, laterLine);
  return {index, kind, std::move(detail), laterLine, std::move(reason)};
}

UnmatchedRow Unreadable(std::size_t index, const Message& problem) {
  return {index, UnmatchedKind::kUnreadable, problem.english(), 0, problem};
}

// Each faculty number's last readable row: the one that is graded.
std::unordered_map<std::string_view, std::size_t> LastRows(const ClassAnswers& answers) {
  std::unordered_map<std::string_view, std::size_t> last;
  for (std::size_t index = 0; index < answers.rows.size(); ++index) {
    const StudentRow& row = answers.rows[index];
    if (row.problem.empty()) last[row.facultyNumber] = index;
  }
  return last;
}

}  // namespace

// "2", "0.5": digits with at most one point among them (or one comma, where
// either mark is taken), read the same in any locale (the C library's
// readers follow the locale, and WebAssembly's C++ library reads no
// floating-point text at all).
std::optional<double> PlainNumber(std::string_view text, DecimalMarks marks) {
  const std::size_t point = text.find_first_of(marks == DecimalMarks::kEither ? ".," : ".");
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto digits = [](std::string_view part) {
    return part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (whole.empty() || whole.size() > 9 || fraction.size() > 9 || !digits(whole) || !digits(fraction) ||
      (point != std::string_view::npos && fraction.empty())) {
    return std::nullopt;
  }
  double value = 0;
  for (const char c : whole) value = value * 10 + (c - '0');
  double scale = 1;
  for (const char c : fraction) value += (c - '0') / (scale *= 10);
  return value;
}

void CheckPoints(const GradingRules& rules, const std::vector<Quantity>& quantities) {
  // Points are never negative, so a total of 0 is every one of them 0.
  double total = 0;
  std::string named;
  for (const Quantity quantity : quantities) {
    total += rules.pointsOf(quantity);
    named += (named.empty() ? "" : ", ") + std::string(AnswerName(quantity)) + "=0";
  }
  if (total <= 0) throw PointsError(Message(TextId::kPointsAddUpToZero, named));
}

// For a quantity outside the list IndexOf gives the list's size, and at() then throws instead of
// reading past the end.
double GradingRules::pointsOf(Quantity quantity) const { return points.at(IndexOf(quantity)); }

void ParsePoints(std::string_view text, GradingRules& rules, DecimalMarks marks) {
  // Where a comma may be a decimal mark, a semicolon parts the entries of a
  // text that holds one: "Bn=2; T=0,5".
  const char parting = marks == DecimalMarks::kEither && text.find(';') != std::string_view::npos ? ';' : ',';
  while (!text.empty()) {
    const std::size_t comma = text.find(parting);
    const std::string_view entry = TrimBlanks(text.substr(0, comma));
    text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
    if (entry.empty()) continue;
    const std::size_t equals = entry.rfind('=');
    const std::optional<Quantity> quantity =
        equals == std::string_view::npos ? std::nullopt : QuantityNamed(entry.substr(0, equals));
    if (!quantity) {
      throw AnswersError(Message(TextId::kBadPointsEntry, std::string(entry)));
    }
    const std::string_view number = TrimBlanks(entry.substr(equals + 1));
    const std::optional<double> value = PlainNumber(number, marks);
    if (!value || *value > 1e6) throw AnswersError(Message(TextId::kBadPointsNumber, std::string(number)));
    rules.points[IndexOf(*quantity)] = *value;
  }
  CheckPoints(rules, {std::begin(kAnswerableQuantities), std::end(kAnswerableQuantities)});
}

int ParseVariantField(std::string_view text) {
  const std::string_view trimmed = TrimBlanks(text);
  if (trimmed.empty()) return 0;
  const std::optional<int> variant = ParseVariant(trimmed);
  if (!variant) throw AnswersError(Message(TextId::kBadVariantField, std::string(text)));
  return *variant;
}

double ParseFollowOnCredit(std::string_view text, DecimalMarks marks) {
  const std::optional<double> value = PlainNumber(TrimBlanks(text), marks);
  if (!value || *value > 1) throw AnswersError(Message(TextId::kBadFollowOnCredit, std::string(text)));
  return *value;
}

ClassGrades GradeClass(const ClassAnswers& answers, const GradingRules& rules, char32_t separator) {
  if (answers.quantities.empty()) {
    throw AnswersError(Message(TextId::kNoAnswerColumn));
  }
  CheckPoints(rules, answers.quantities);
  const std::unordered_map<std::string_view, std::size_t> lastRows = LastRows(answers);
  const Presentation solved{Language::kBulgarian, separator};
  ClassGrades grades;
  for (std::size_t index = 0; index < answers.rows.size(); ++index) {
    const StudentRow& row = answers.rows[index];
    if (!row.problem.empty()) {
      grades.unmatched.push_back(Unreadable(index, row.problem));
      continue;
    }
    const Derivation derivation = DeriveInitialValues(row.facultyNumber, row.variant.value_or(rules.variant));
    if (!derivation.succeeded()) {
      grades.unmatched.push_back(Unmatched(index, UnmatchedKind::kNoExercise, row.facultyNumber));
      continue;
    }
    if (const std::size_t last = lastRows.at(row.facultyNumber); last != index) {
      grades.unmatched.push_back(
          Unmatched(index, UnmatchedKind::kRepeated, row.facultyNumber, answers.rows[last].line));
      continue;
    }
    StressFigures figures;
    try {
      figures = SolveStressFigures(derivation.values, solved);
    } catch (const Exception& error) {
      // Derived values always convert; this would be a fault of the derivation.
      grades.unmatched.push_back(Unmatched(index, UnmatchedKind::kUnsolvable, error.message()));
      continue;
    }
    grades.graded.push_back(GradeStudent(index, answers, figures, rules));
  }
  return grades;
}

std::string OutcomeText(const AnswerGrade& grade, Language language) {
  switch (grade.outcome) {
    case Outcome::kRight:
    case Outcome::kWrong:
    case Outcome::kNotDefined: return VerdictText(grade.check, language);
    case Outcome::kNotAnswered: return Say(WordsOf(TextId::kNotAnswered), language, "[-]");
    case Outcome::kNotANumber: return Say(WordsOf(TextId::kNotANumber), language, "[X]");
    case Outcome::kFollowOn: break;
  }
  const std::vector<Quantity> sources = SourcesOf(grade.quantity);
  Words names;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const Words name = Words::Same(AnswerName(sources[i]));
    names = i == 0 ? name : WordsOf(TextId::kAnd, {names, name});
  }
  return Say(WordsOf(sources.size() > 1 ? TextId::kFollowsFromAnswers : TextId::kFollowsFromAnswer, {names}), language,
             "[~]");
}

std::string Feedback(const StudentGrade& grade, Language language) {
  std::string line;
  for (const AnswerGrade& answer : grade.answers) {
    if (answer.outcome == Outcome::kRight || answer.outcome == Outcome::kNotDefined) continue;
    if (!line.empty()) line += "; ";
    line += std::string(AnswerName(answer.quantity)) + ": " + OutcomeText(answer, language);
  }
  if (!line.empty()) return line;
  return Say(WordsOf(TextId::kAllRight), language, "[+]");
}

}  // namespace veltara::teacher
