// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/document_text.h"

namespace veltara::teacher {

std::string StudentHeading(const RosterEntry& entry) {
  return entry.name.empty() ? entry.facultyNumber : entry.name;
}

std::string FacultyNumberLine(const RosterEntry& entry) {
  return Text(TextId::kFacultyNumber, Language::kBulgarian) + ": " + entry.facultyNumber;
}

std::array<std::string, 4> ValueTexts(const InitialValues& values) {
  return {"σx = " + values.sigmaX, "σy = " + values.sigmaY, "τxy = " + values.tauXY, "α = " + values.alpha};
}

std::string DocumentTitle(RosterDocument document, const std::string& rosterName) {
  std::string title = Text(document == RosterDocument::kSheets ? TextId::kTasks : TextId::kSolutions, Language::kBulgarian);
  if (!rosterName.empty()) title += ": " + rosterName;
  return title;
}

}  // namespace veltara::teacher
