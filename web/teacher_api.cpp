// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/teacher_api.h"

#include <string>
#include <vector>

#include "core/initial_values.h"
#include "core/stress_report.h"
#include "diagram/display_list.h"
#include "diagram/mohr_layout.h"
#include "diagram/mohr_model.h"
#include "diagram/svg_writer.h"
#include "teacher/document_text.h"
#include "teacher/roster.h"
#include "teacher/roster_plan.h"
#include "web/json_text.h"

namespace veltara::web {
namespace {

using teacher::PlannedPage;
using teacher::RosterExercise;

std::string Labelled(teacher::DocumentWords words) { return JsonString(teacher::Bilingual(words) + ":"); }

void AddHeading(JsonObject& page, const RosterExercise& exercise) {
  page.Add("student", JsonString(teacher::StudentHeading(exercise.entry)));
  page.Add("facultyNumberLine", JsonString(teacher::FacultyNumberLine(exercise.entry)));
}

std::string Values(const InitialValues& values) {
  const auto texts = teacher::ValueTexts(values);
  return JsonArray({texts.begin(), texts.end()});
}

std::string SheetPage(const RosterExercise& exercise) {
  JsonObject page;
  page.Add("kind", JsonString("sheet"));
  AddHeading(page, exercise);
  page.Add("valuesLabel", Labelled(teacher::kInitialValuesWords));
  page.Add("values", Values(exercise.values));
  page.Add("tasksLabel", Labelled(teacher::kTasksWords));
  std::vector<std::string> tasks;
  for (const SectionHeading& task : ReportSectionHeadings(exercise.values.alpha)) {
    JsonObject each;
    each.Add("cyrillic", JsonString(task.cyrillic));
    each.Add("latin", JsonString(task.latin));
    tasks.push_back(each.Text());
  }
  page.Add("tasks", JsonArrayOfValues(tasks));
  page.Add("workLabel", Labelled(teacher::kSolutionWords));
  return page.Text();
}

// The report's lines as the report area holds them, and its diagram as the
// command line's --diagram writes it.
std::string SolutionPage(const RosterExercise& exercise) {
  JsonObject page;
  page.Add("kind", JsonString("solution"));
  AddHeading(page, exercise);
  page.Add("values", Values(exercise.values));
  std::vector<std::string> lines;
  for (const ReportEvent& event : exercise.solution.report) {
    if (event.isLine()) lines.push_back(event.text);
  }
  page.Add("report", JsonArray(lines));
  const diagram::DisplayList picture =
      diagram::LayOutMohrDiagram(diagram::BuildMohrModel(exercise.solution.figures));
  page.Add("svg", JsonString(diagram::WriteSvg(picture, static_cast<int>(diagram::kDesignWidth),
                                               static_cast<int>(diagram::kDesignHeight))));
  return page.Text();
}

std::string FaultPage(const RosterExercise& exercise) {
  JsonObject page;
  page.Add("kind", JsonString("fault"));
  AddHeading(page, exercise);
  page.Add("unreadable",
           JsonString(exercise.entry.problem.empty() ? "" : teacher::Bilingual(teacher::kUnreadableLineWords)));
  page.Add("faultCyrillic", JsonString(kFacultyNumberFaultCyrillic));
  page.Add("faultLatin", JsonString(kFacultyNumberFaultLatin));
  return page.Text();
}

}  // namespace

std::string RosterDocumentJson(const std::string& rosterText, const std::string& kind, const std::string& rosterName) {
  const teacher::RosterDocument document =
      kind == "solutions" ? teacher::RosterDocument::kSolutions : teacher::RosterDocument::kSheets;
  const teacher::RosterPlan plan = teacher::PlanRosterDocument(teacher::ParseRoster(rosterText), document);
  std::vector<std::string> pages, faults;
  for (const PlannedPage& planned : plan.pages) {
    const RosterExercise& exercise = plan.exercises[planned.exercise];
    switch (planned.content) {
      case PlannedPage::Content::kSheet: pages.push_back(SheetPage(exercise)); break;
      case PlannedPage::Content::kSolution: pages.push_back(SolutionPage(exercise)); break;
      case PlannedPage::Content::kFault:
        pages.push_back(FaultPage(exercise));
        faults.push_back(planned.fault);
        break;
    }
  }
  JsonObject result;
  result.Add("title", JsonString(teacher::DocumentTitle(document, rosterName)));
  result.Add("usable", std::to_string(plan.usable));
  result.Add("summary", JsonString("Студенти (Studenti): " + std::to_string(plan.pages.size()) +
                                   "; със задача (sys zada4a): " + std::to_string(plan.usable)));
  result.Add("faults", JsonArray(faults));
  result.Add("pages", JsonArrayOfValues(pages));
  return result.Text();
}

}  // namespace veltara::web
