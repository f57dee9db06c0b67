// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/roster_plan.h"

#include <utility>

namespace veltara::teacher {

// Prepares all the exercises first, then walks them once, letting each one's `valid` choose
// between the document's own page and a fault page.
RosterPlan PlanRosterDocument(std::vector<RosterEntry> entries, RosterDocument document, int variant,
                              Language language) {
  RosterPlan plan;
  plan.document = document;
  // Solving must come before the pages are chosen: a solve that throws clears `valid`, which makes
  // that page a fault.
  plan.exercises = PrepareExercises(std::move(entries), document == RosterDocument::kSolutions, variant, language);
  plan.pages.reserve(plan.exercises.size());
  const PlannedPage::Content exercisePage =
      document == RosterDocument::kSheets ? PlannedPage::Content::kSheet : PlannedPage::Content::kSolution;
  for (std::size_t i = 0; i < plan.exercises.size(); ++i) {
    const RosterExercise& exercise = plan.exercises[i];
    if (exercise.valid) {
      // An index, unlike a pointer, still fits after the plan is copied.
      plan.pages.push_back({i, exercisePage, {}});
      ++plan.usable;
    } else {
      plan.pages.push_back({i, PlannedPage::Content::kFault, EntryFault(exercise)});
    }
  }
  return plan;
}

}  // namespace veltara::teacher
