// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/scorm/course_api.h"

#include <optional>

#include "core/decimal_separator.h"
#include "core/texts.h"
#include "core/utf8.h"
#include "teacher/course.h"
#include "teacher/grades_csv.h"
#include "teacher/grading.h"
#include "teacher/message.h"
#include "teacher/roster.h"
#include "teacher/text_encoding.h"
#include "web/json_text.h"

namespace veltara::web {
namespace {

// Only the exact code "en" selects English; an empty or unknown code falls back to Bulgarian.
Language LanguageOf(const std::string& code) { return code == "en" ? Language::kEnglish : Language::kBulgarian; }

// The course system keeps at most 255 characters of a response: cut at a
// character's start.
std::string Cut(std::string_view text, std::size_t limit = 255) {
  // `end` stays on a character boundary and moves by whole characters, while the limit is counted
  // in bytes of UTF-8. With 128 two-byte Cyrillic letters, the step from 254 to 256 passes 255, so
  // 127 letters (254 bytes) are kept.
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t next = end + utf8::CharacterLength(text, end);
    if (next > limit) break;
    end = next;
  }
  return std::string(text.substr(0, end));
}

// The rules the settings' texts give; throws AnswersError for the field `field` names.
teacher::CourseRules RulesOf(const CourseSettingsText& settings, const char*& field) {
  // `field` is set before each parse, so when one throws, the caller's pointer still names the
  // setting that failed. Quantities come first because CheckPoints needs them beside the points.
  teacher::CourseRules rules;
  field = "Quantities";
  rules.quantities = teacher::ParseQuantities(settings.quantities);
  field = "Points";
  // An empty text leaves the grading that CourseRules starts with. CheckPoints below runs either
  // way, and a failure there is also reported under "Points".
  if (!settings.points.empty()) teacher::ParsePoints(settings.points, rules.grading, teacher::DecimalMarks::kEither);
  teacher::CheckPoints(rules.grading, rules.quantities);
  field = "FollowOnCredit";
  rules.grading.followOnCredit = teacher::ParseFollowOnCredit(settings.followOnCredit, teacher::DecimalMarks::kEither);
  field = "PassMark";
  rules.passMark = teacher::ParsePassMark(settings.passMark);
  field = "Variant";
  rules.variant = teacher::ParseVariant(settings.variant);
  // Cleared on success, so that a later failure is not blamed on the last setting parsed.
  field = nullptr;
  return rules;
}

// The variant a roster line gives its student: the line's own third field,
// else the package's.
int EntryVariant(const teacher::RosterEntry& entry, int packageVariant) { return entry.variant.value_or(packageVariant); }

const char* KindOf(teacher::Outcome outcome) {
  switch (outcome) {
    case teacher::Outcome::kRight: return "right";
    case teacher::Outcome::kFollowOn: return "follow-on";
    case teacher::Outcome::kNotDefined: return "not-defined";
    // Every outcome not listed above counts as wrong, here and in ResultOf, so a new enumerator
    // needs a case in both.
    default: return "wrong";
  }
}

// SCORM 1.2's cmi.interactions.n.result: correct, wrong or neutral, and for
// a follow-on answer the points it earned (a CMIDecimal is a result too).
std::string ResultOf(const teacher::AnswerGrade& answer) {
  switch (answer.outcome) {
    case teacher::Outcome::kRight: return "correct";
    // The point is fixed whatever separator the page uses, since a SCORM decimal is written with
    // '.'.
    case teacher::Outcome::kFollowOn: return teacher::PointsText(answer.points, U'.');
    case teacher::Outcome::kNotDefined: return "neutral";
    default: return "wrong";
  }
}

// Only the response is cut, being the student's own text. The result and weighting arrive as
// finished texts and are written as JSON strings, not as numbers.
std::string Interaction(const std::string& id, const char* type, const std::string& response,
                        const std::string& result, const std::string& weighting) {
  JsonObject json;
  json.Add("id", JsonString(id));
  json.Add("type", JsonString(type));
  json.Add("response", JsonString(Cut(response)));
  json.Add("result", JsonString(result));
  json.Add("weighting", JsonString(weighting));
  return json.Text();
}

teacher::CourseAnswers AnswersOf(const std::vector<std::pair<std::string, std::string>>& named) {
  teacher::CourseAnswers answers;
  for (const auto& [name, text] : named) {
    // A name that is no answer's is dropped silently, where CheckBoxes would report it. The other
    // pairs keep their order, and blank texts stay in.
    if (const std::optional<Quantity> quantity = AnswerQuantity(name)) answers.emplace_back(*quantity, text);
  }
  return answers;
}

std::string PairsJson(const teacher::CourseAnswers& answers) {
  std::vector<std::string> pairs;
  // Each answer becomes a two-element array, [["Bn","13,51"]] for one answer, which keeps the
  // order that an object's names would not promise.
  for (const auto& [quantity, text] : answers) pairs.push_back(JsonArray({AnswerName(quantity), text}));
  return JsonArrayOfValues(pairs);
}

}  // namespace

std::string CourseSettingsJson(const CourseChoices& choices) {
  const Language language = LanguageOf(choices.language);
  // `messages` can only switch the errors to English; any other value lets them follow the
  // package's language. The title and the "language" setting use `language` in both cases.
  const Language said = choices.messages == "en" ? Language::kEnglish : language;
  JsonObject json;
  const CourseSettingsText text{choices.quantities, choices.points, choices.followOnCredit,
                                choices.passMark, choices.variant, choices.language};
  const char* field = nullptr;
  teacher::CourseRules rules;
  // `field` is captured by reference, so the refusal names whichever setting was being read when
  // it is called. It must run while `json` is still empty, because Add appends without looking for
  // a name already there.
  const auto refuse = [&](const std::string& error) {
    json.Add("error", JsonString(error));
    json.Add("field", field ? JsonString(field) : "null");
    json.Add("settings", "null");
    return json.Text();
  };
  try {
    rules = RulesOf(text, field);
  } catch (const teacher::AnswersError& error) {
    return refuse(error.message().said(said));
  }
  // Without a roster this stays an empty object, so "variants" is written as {} and not left out.
  JsonObject variants;
  if (!choices.roster.empty()) {
    field = "Roster";
    teacher::Roster roster;
    try {
      roster = teacher::ParseRoster(choices.roster);
    } catch (const teacher::EncodingError&) {
      return refuse(teacher::EncodingErrorText(said));
    }
    for (const teacher::RosterEntry& entry : roster.entries) {
      // The first bad line refuses the whole roster; the variants gathered so far are discarded
      // with it.
      if (!entry.problem.empty()) {
        const Words line = WordsOf(TextId::kOnLine, {Words::Same(std::to_string(entry.line))});
        // "ред 3: …" as the teacher page says a roster's line, "line 3: …" in English.
        return refuse((said == Language::kEnglish ? line.english : line.bulgarian) + ": " + entry.problem.said(said));
      }
      // Written as a bare number under the faculty number: with package variant 2, a line without
      // a third field gives 2, and a line with 5 gives 5.
      variants.Add(entry.facultyNumber, std::to_string(EntryVariant(entry, rules.variant)));
    }
    field = nullptr;
  }
  std::vector<std::string> names;
  for (const Quantity quantity : rules.quantities) names.push_back(AnswerName(quantity));
  // Variant 0 is the exercise as the faculty number itself gives it, so its title carries no
  // number.
  const Words title = rules.variant == 0
                          ? WordsOf(TextId::kCourseTitle)
                          : WordsOf(TextId::kCourseTitleVariant, {Words::Same(std::to_string(rules.variant))});
  JsonObject settings;
  settings.Add("format", "1");
  settings.Add("title", JsonString(Say(title, language)));
  settings.Add("quantities", JsonArray(names));
  // Points and follow-on credit are passed on as typed, since RulesOf reads them in either decimal
  // mark. The pass mark is rewritten from its parsed value, once for each of its two names, so the
  // two cannot differ.
  settings.Add("points", JsonString(choices.points));
  settings.Add("followOnCredit", JsonString(choices.followOnCredit));
  settings.Add("passMark", JsonString(teacher::PointsText(rules.passMark, U'.')));
  settings.Add("masteryScore", JsonString(teacher::PointsText(rules.passMark, U'.')));
  settings.Add("variant", std::to_string(rules.variant));
  settings.Add("variants", variants.Text());
  settings.Add("language", JsonString(language == Language::kEnglish ? "en" : "bg"));
  settings.Add("showSolution", choices.showSolution ? "true" : "false");
  json.Add("error", "null");
  json.Add("field", "null");
  json.Add("settings", settings.Text());
  return json.Text();
}

std::string CourseGradeJson(const CourseSettingsText& settings, const std::string& facultyNumber,
                            const std::vector<std::pair<std::string, std::string>>& answers) {
  const Language language = LanguageOf(settings.language);
  JsonObject json;
  const char* field = nullptr;
  try {
    // RulesOf needs somewhere to put the field's name, but this result reports only the error's
    // text.
    const teacher::CourseRules rules = RulesOf(settings, field);
    const teacher::CourseGrade graded =
        teacher::GradeCourseAnswers(facultyNumber, AnswersOf(answers), rules, DecimalSeparator());
    // Grading reports some failures as a value and not by throwing; both ways end in an object
    // that holds "error" alone.
    if (!graded.problem.empty()) {
      json.Add("error", JsonString(graded.problem.said(language)));
      return json.Text();
    }
    const teacher::StudentGrade& grade = graded.grade;
    // The percentage is written twice: here with '.' for the course system, and in the result
    // sentence below with the page's own separator for the student.
    const std::string score = teacher::PointsText(graded.percent, U'.');
    json.Add("error", "null");
    json.Add("score", JsonString(score));
    json.Add("points", JsonString(teacher::PointsText(grade.points, U'.')));
    json.Add("possible", JsonString(teacher::PointsText(grade.possible, U'.')));
    json.Add("status", JsonString(graded.passed ? "passed" : "failed"));
    const Words result = WordsOf(TextId::kCourseResult,
                                 {Words::Same(teacher::PointsText(graded.percent, DecimalSeparator())),
                                  WordsOf(graded.passed ? TextId::kCoursePassed : TextId::kCourseFailed)});
    json.Add("result", JsonString(Say(result, language)));
    std::vector<std::string> interactions, verdicts;
    for (const teacher::AnswerGrade& answer : grade.answers) {
      // Each graded answer adds one interaction and one verdict in the same pass, so the two lists
      // run in the same order until the faculty number is appended to the interactions.
      interactions.push_back(Interaction(AnswerName(answer.quantity), "numeric", answer.text, ResultOf(answer),
                                         teacher::PointsText(answer.possible, U'.')));
      JsonObject verdict;
      verdict.Add("name", JsonString(AnswerName(answer.quantity)));
      verdict.Add("kind", JsonString(KindOf(answer.outcome)));
      verdict.Add("text", JsonString(teacher::OutcomeText(answer, language)));
      verdicts.push_back(verdict.Text());
    }
    // Recorded as neutral with weighting 0, so the faculty number is kept beside the answers
    // without counting as one.
    interactions.push_back(Interaction("faculty_number", "fill-in", facultyNumber, "neutral", "0"));
    json.Add("interactions", JsonArrayOfValues(interactions));
    json.Add("verdicts", JsonArrayOfValues(verdicts));
  } catch (const teacher::AnswersError& error) {
    // RulesOf and GradeCourseAnswers both run before the first Add, so when either throws, "error"
    // is written only once.
    json.Add("error", JsonString(error.message().said(language)));
  }
  return json.Text();
}

std::string ReadCourseStateJson(const std::string& text) {
  const std::optional<teacher::CourseState> state = teacher::ReadCourseState(text);
  JsonObject json;
  // A text that cannot be read gives {"state":null}, an ordinary result that the caller tests for.
  if (!state) {
    json.Add("state", "null");
    return json.Text();
  }
  JsonObject read;
  read.Add("facultyNumber", JsonString(state->facultyNumber));
  read.Add("answers", PairsJson(state->answers));
  read.Add("submitted", state->submitted ? "true" : "false");
  // The submitted number and answers are held apart from the current ones, so edits made after
  // submitting do not overwrite what was graded.
  read.Add("submittedFacultyNumber", JsonString(state->submittedFacultyNumber));
  read.Add("submittedAnswers", PairsJson(state->submittedAnswers));
  json.Add("state", read.Text());
  return json.Text();
}

std::string WriteCourseStateText(const CourseStateText& text) {
  teacher::CourseState state;
  state.facultyNumber = text.facultyNumber;
  // The names pass through AnswersOf, so an unknown one is not stored. The submitted fields are
  // copied whether or not `submitted` is set.
  state.answers = AnswersOf(text.answers);
  state.submitted = text.submitted;
  state.submittedFacultyNumber = text.submittedFacultyNumber;
  state.submittedAnswers = AnswersOf(text.submittedAnswers);
  return teacher::WriteCourseState(state);
}

}  // namespace veltara::web
