// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/document_text.h"

namespace veltara::teacher {

// Builds the headings and labelled lines of the printed documents as plain strings, joining fixed
// word pairs with texts from the roster or the exercise.
std::string Bilingual(DocumentWords words) { return std::string(words.cyrillic) + " (" + words.latin + ")"; }

std::string StudentHeading(const RosterEntry& entry) {
  // A line that could not be read has no name either, so its page is headed by the raw line kept
  // in facultyNumber.
  return entry.name.empty() ? entry.facultyNumber : entry.name;
}

std::string FacultyNumberLine(const RosterEntry& entry) {
  return Bilingual(kFacultyNumberWords) + ": " + entry.facultyNumber;
}

std::array<std::string, 4> ValueTexts(const InitialValues& values) {
  return {"σx = " + values.sigmaX, "σy = " + values.sigmaY, "τxy = " + values.tauXY, "α = " + values.alpha};
}

std::string DocumentTitle(RosterDocument document, const std::string& rosterName) {
  std::string title = Bilingual(document == RosterDocument::kSheets ? kTasksWords : kSolutionsWords);
  if (!rosterName.empty()) title += ": " + rosterName;
  return title;
}

}  // namespace veltara::teacher
