// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report_addition.h"

#include <algorithm>

#include "core/texts.h"

namespace veltara {

// Compares whole lines for equality to decide where new lines go, and words that decision for the
// user; PlanAddition only reads both lists, so applying the plan is left to its caller.
AdditionPlan PlanAddition(const std::vector<std::string>& report, const std::vector<std::string>& added) {
  // Shared by every exit but a match: first is one past the last line and count is 0, so nothing
  // is removed.
  const AdditionPlan atTheEnd{added.empty() ? AdditionKind::kAdded : AdditionKind::kAppendedAfterChange,
                              report.size(), 0};
  if (added.empty() || added.size() > report.size()) return atTheEnd;
  // From the end: of two unchanged copies, the later is the last addition.
  const auto found = std::find_end(report.begin(), report.end(), added.begin(), added.end());
  if (found == report.end()) return atTheEnd;
  // Report {"s", "x", "s"} with added {"s"} gives first 2, count 1.
  return {AdditionKind::kReplaced, static_cast<std::size_t>(found - report.begin()), added.size()};
}

std::string AdditionNote(AdditionKind kind, Language language) {
  switch (kind) {
    case AdditionKind::kAdded: return SayOnTwoLines(WordsOf(TextId::kSectionsAdded), language);
    case AdditionKind::kReplaced: return SayOnTwoLines(WordsOf(TextId::kSectionsReplaced), language);
    case AdditionKind::kAppendedAfterChange:
      return SayOnTwoLines(WordsOf(TextId::kSectionsAppendedAfterChange), language);
  }
  // Reached only when kind holds none of the three enumerators; the note is then empty.
  return {};
}

}  // namespace veltara
