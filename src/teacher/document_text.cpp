// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/document_text.h"

namespace veltara::teacher {

// An entry without a name is headed by its faculty number; the heading is empty only when both
// are.
std::string StudentHeading(const RosterEntry& entry) {
  return entry.name.empty() ? entry.facultyNumber : entry.name;
}

std::string FacultyNumberLine(const RosterEntry& entry, Language language) {
  return Text(TextId::kFacultyNumber, language) + ": " + entry.facultyNumber;
}

// The texts are joined as they stand, with no rounding or unit added here.
std::array<std::string, 4> ValueTexts(const InitialValues& values) {
  return {"σx = " + values.sigmaX, "σy = " + values.sigmaY, "τxy = " + values.tauXY, "α = " + values.alpha};
}

// Any value other than kSheets gets the solutions title; an empty roster name also drops the
// colon.
std::string DocumentTitle(RosterDocument document, const std::string& rosterName, Language language) {
  std::string title = Text(document == RosterDocument::kSheets ? TextId::kTasks : TextId::kSolutions, language);
  if (!rosterName.empty()) title += ": " + rosterName;
  return title;
}

std::vector<std::string> TaskLines(const SectionHeading& task, Language language) {
  if (language == Language::kEnglish) return {task.english};
  // A further language's heading, or where its file lacks it the default's
  // two lines, as its report prints them.
  const std::size_t further = static_cast<std::size_t>(language) - 2;
  // The index is unsigned: value 3 gives further[1], while a value below 2 wraps to a huge number.
  // The size test must therefore come before the lookup.
  if (IsFurtherLanguage(language) && further < task.further.size() && !task.further[further].empty()) {
    return {task.further[further]};
  }
  return {task.cyrillic, task.latin};
}

// Callers get two lines for Bulgarian, one otherwise.
std::vector<std::string> FacultyNumberFaultLines(Language language) {
  if (language == Language::kBulgarian) return {kFacultyNumberFaultCyrillic, kFacultyNumberFaultLatin};
  return {Text(TextId::kFacultyNumberFault, language)};
}

}  // namespace veltara::teacher
