// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/teacher_api.h"

#include <vector>

#include "core/decimal_separator.h"
#include "core/self_check.h"
#include "diagram/mohr_layout.h"
#include "diagram/mohr_model.h"
#include "diagram/svg_writer.h"
#include "teacher/class_answers.h"
#include "teacher/class_statistics.h"
#include "teacher/document_text.h"
#include "teacher/grades_csv.h"
#include "teacher/grading.h"
#include "teacher/message.h"
#include "teacher/roster.h"
#include "teacher/roster_plan.h"
#include "web/json_text.h"

namespace veltara::web {
namespace {

// What the page says of a file read as other than UTF-8, or null.
std::string NoticeJson(teacher::TextEncoding encoding, Language language) {
  return encoding == teacher::TextEncoding::kUtf8 ? "null" : JsonString(teacher::EncodingNotice(encoding, language));
}

// Numbers go out as JSON strings, not bare numbers, because the text already carries the caller's
// decimal separator, and a comma there would break a JSON number.
std::string Number(double value, char32_t separator) { return JsonString(teacher::PointsText(value, separator)); }

// A fault page's reason in the page's words: the terminal's "line 3: …" as
// "ред 3: …", its reason in Bulgarian and Latin (teacher/message.h); in
// English "line 3: …" and the reason in English.
std::string PageFault(const teacher::RosterExercise& exercise, Language language) {
  // Only one wording of the line prefix is used, never both, so in Bulgarian the prefix stays
  // Cyrillic while the reason after it may still bring its Latin text.
  const Words line = WordsOf(TextId::kOnLine, {Words::Same(std::to_string(exercise.entry.line))});
  return (language == Language::kEnglish ? line.english : line.bulgarian) + ": " +
         teacher::EntryMessage(exercise).said(language);
}

// A planned page holds just an index into plan.exercises, so it must be read with the plan it came
// from. The object grows in stages: the members every page has, then the values, then either a
// sheet's tasks or a solution's lines and picture. A reader has to expect the later members to be
// absent.
std::string PageJson(const teacher::RosterPlan& plan, const teacher::PlannedPage& page, Language language) {
  const teacher::RosterExercise& exercise = plan.exercises[page.exercise];
  JsonObject json;
  json.Add("line", std::to_string(exercise.entry.line));
  json.Add("name", JsonString(exercise.entry.name));
  json.Add("facultyNumber", JsonString(exercise.entry.facultyNumber));
  json.Add("variant", std::to_string(exercise.variant));
  json.Add("variantLine", exercise.variant == 0
                              ? "null"
                              : JsonString(teacher::VariantLine(exercise.variant, Language::kBulgarian)));
  // The fault text depends on the page's content, while the early return below depends on
  // exercise.valid. A fault page whose exercise is valid therefore still goes on to its values,
  // report lines and diagram.
  json.Add("fault", page.content == teacher::PlannedPage::Content::kFault
                        ? JsonString(PageFault(exercise, language))
                        : "null");
  // Without valid values there is nothing to print or draw, so the object ends here with no
  // values, tasks, lines or svg members at all, rather than with nulls.
  if (!exercise.valid) return json.Text();
  const InitialValues& v = exercise.values;
  json.Add("values", JsonArray({v.sigmaX, v.sigmaY, v.tauXY, v.alpha}));
  if (page.content == teacher::PlannedPage::Content::kSheet) {
    std::vector<std::string> tasks;
    // The headings are asked for with this exercise's own α, so the task list belongs to the
    // single page and is built again for each one.
    for (const SectionHeading& task : ReportSectionHeadings(v.alpha)) {
      JsonObject heading;
      heading.Add("cyrillic", JsonString(task.cyrillic));
      heading.Add("latin", JsonString(task.latin));
      heading.Add("english", JsonString(task.english));
      heading.Add("lines", JsonArray(teacher::TaskLines(task, language)));
      tasks.push_back(heading.Text());
    }
    // The tasks are finished JSON objects, so they are joined as they are; JsonArray, used for
    // plain texts such as the report lines, would quote them as strings.
    json.Add("tasks", JsonArrayOfValues(tasks));
    return json.Text();
  }
  std::vector<std::string> lines;
  // The report is a sequence of events and not all need be lines; the others are passed over, so
  // the array holds printed lines alone, in report order.
  for (const ReportEvent& event : exercise.solution.report) {
    if (event.isLine()) lines.push_back(event.text);
  }
  json.Add("lines", JsonArray(lines));
  diagram::DiagramView view;
  view.language = language;
  // The null pointer stands where the space panel passes its figures: a roster exercise is a plane
  // state, so only its own circle is drawn.
  json.Add("svg", JsonString(diagram::WriteSvg(
                      diagram::LayOutMohrDiagram(diagram::BuildMohrModel(exercise.solution.figures, nullptr, language), view),
                      static_cast<int>(diagram::kDesignWidth), static_cast<int>(diagram::kDesignHeight))));
  return json.Text();
}

// Counts are written as bare JSON numbers, but the mean and the percentages are strings in the
// presentation's separator, so the page can show them as they come but must not calculate with
// them.
std::string StatisticsJson(const teacher::ClassStatistics& statistics, const Presentation& presentation) {
  JsonObject json;
  json.Add("graded", std::to_string(statistics.graded));
  json.Add("unmatched", std::to_string(statistics.unmatched));
  json.Add("meanPercent", Number(statistics.meanPercent, presentation.separator));
  std::vector<std::string> shares;
  for (const teacher::QuantityShare& share : statistics.shares) {
    JsonObject item;
    item.Add("name", JsonString(AnswerName(share.quantity)));
    item.Add("right", std::to_string(share.right));
    item.Add("followOn", std::to_string(share.followOn));
    item.Add("students", std::to_string(share.students));
    item.Add("percent", Number(share.percentRight(), presentation.separator));
    shares.push_back(item.Text());
  }
  json.Add("shares", JsonArrayOfValues(shares));
  std::vector<std::string> mistakes;
  for (const teacher::MistakeCount& counted : statistics.mistakes) {
    JsonObject item;
    item.Add("count", std::to_string(counted.count));
    item.Add("text", JsonString(Say(MistakeWords(counted.mistake), presentation.language)));
    mistakes.push_back(item.Text());
  }
  json.Add("mistakes", JsonArrayOfValues(mistakes));
  std::vector<std::string> bins;
  for (const std::size_t count : statistics.histogram) bins.push_back(std::to_string(count));
  json.Add("histogram", JsonArrayOfValues(bins));
  return json.Text();
}

}  // namespace

std::string RosterDocumentJson(const std::string& rosterText, bool solutions, const std::string& variant,
                               Language language) {
  teacher::Roster roster;
  // A refusal has the same five members as a success, with no usable lines and an empty page list,
  // so the page can read both in one way.
  const auto refuse = [](const std::string& error, const char* field) {
    JsonObject json;
    json.Add("error", JsonString(error));
    json.Add("field", field ? JsonString(field) : "null");
    json.Add("notice", "null");
    json.Add("usable", "0");
    json.Add("pages", "[]");
    return json.Text();
  };
  int documentVariant = 0;
  try {
    // The variant field is checked before the roster is read, so when both are bad the field's
    // error is the one reported.
    documentVariant = teacher::ParseVariantField(variant);
  } catch (const teacher::AnswersError& error) {
    return refuse(error.message().said(language), "RosterVariant");
  }
  try {
    roster = teacher::ParseRoster(rosterText);
  } catch (const teacher::EncodingError&) {
    return refuse(teacher::EncodingErrorText(language), nullptr);
  }
  // Only the entries are moved out of the roster; its encoding is still needed for the notice
  // further down.
  const teacher::RosterPlan plan = teacher::PlanRosterDocument(
      std::move(roster.entries), solutions ? teacher::RosterDocument::kSolutions : teacher::RosterDocument::kSheets,
      documentVariant, language);
  std::vector<std::string> pages;
  pages.reserve(plan.pages.size());
  for (const teacher::PlannedPage& page : plan.pages) pages.push_back(PageJson(plan, page, language));
  JsonObject json;
  json.Add("error", "null");
  json.Add("field", "null");
  json.Add("notice", NoticeJson(roster.encoding, language));
  json.Add("usable", std::to_string(plan.usable));
  json.Add("pages", JsonArrayOfValues(pages));
  return json.Text();
}

std::string GradeAnswersJson(const std::string& answersText, const GradeOptions& options) {
  JsonObject json;
  const Language language = options.language;
  // One presentation serves the grading, the CSV and the statistics, so a number has the same
  // decimal separator in all three.
  const Presentation presentation = CurrentPresentation(language);
  // The page's words, in its language as the feedback is.
  const auto refuse = [&](const teacher::AnswersError& error, const char* field) {
    json.Add("error", JsonString(error.message().said(language)));
    json.Add("field", field ? JsonString(field) : "null");
    return json.Text();
  };
  teacher::GradingRules rules;
  teacher::ColumnMap map;
  try {
    // An empty text skips the parser and leaves the default rules standing. The fields are tried
    // in a fixed order, points, follow-on credit, column map, variant, and the first bad one ends
    // the call before the answers are read.
    if (!options.points.empty()) teacher::ParsePoints(options.points, rules, teacher::DecimalMarks::kEither);
  } catch (const teacher::AnswersError& error) {
    return refuse(error, "Points");
  }
  try {
    rules.followOnCredit = teacher::ParseFollowOnCredit(options.followOnCredit, teacher::DecimalMarks::kEither);
  } catch (const teacher::AnswersError& error) {
    return refuse(error, "FollowOnCredit");
  }
  try {
    if (!options.map.empty()) map = teacher::ParseColumnMap(options.map);
  } catch (const teacher::AnswersError& error) {
    return refuse(error, "ColumnMap");
  }
  try {
    rules.variant = teacher::ParseVariantField(options.variant);
  } catch (const teacher::AnswersError& error) {
    return refuse(error, "GradesVariant");
  }
  try {
    // Parsing and grading both finish before the first member is added. An error thrown by either
    // finds json still empty, so the handlers below write "error" and "field" just once.
    const teacher::ClassAnswers answers = teacher::ParseClassAnswers(answersText, map);
    const teacher::ClassGrades grades = teacher::GradeClass(answers, rules, presentation.separator);
    // A class with no graded row sets the error but does not stop: the CSV texts and the
    // statistics still follow, so the reasons for the unmatched rows reach the page.
    json.Add("error", grades.graded.empty()
                          ? JsonString(teacher::Message(TextId::kNoExercise).said(language))
                          : "null");
    json.Add("notice", NoticeJson(answers.encoding, language));
    json.Add("field", "null");
    json.Add("grades", JsonString(teacher::GradesCsv(answers, grades, presentation)));
    json.Add("unmatched", JsonString(teacher::UnmatchedCsv(answers, grades, language)));
    json.Add("statistics", StatisticsJson(teacher::SummarizeClass(answers, grades), presentation));
  } catch (const teacher::PointsError& error) {
    // This handler has to stay ahead of the AnswersError one, which would also take a PointsError
    // and report it with a null field.
    return refuse(error, "Points");  // points that add up to 0 for the file's own answer columns
  } catch (const teacher::AnswersError& error) {
    return refuse(error, nullptr);
  } catch (const teacher::EncodingError&) {
    // This error's text comes from EncodingErrorText instead of the exception, so refuse, which
    // asks an AnswersError for its message, cannot be used here.
    json.Add("error", JsonString(teacher::EncodingErrorText(language)));
    json.Add("field", "null");
  }
  return json.Text();
}

}  // namespace veltara::web
