// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pages of a teacher's document, decided before anything is drawn: one
// planned page per roster entry, in the roster's order, so page n of the
// sheets, and the page where the n-th student's solution starts in the
// booklet, belong to the n-th line that holds something. A line that gives no
// exercise still gets its page, which says so, and a named error for the
// terminal; nothing is dropped and nothing moves up. Plain C++, no Qt: the
// drawing module lays out and paints what this decides, and the fuzzer checks
// it without a display.
//
//   30861,Иван        → page 1: the sheet (kSolutions: the solution) of 30861
//   12ab,Мария        → page 2: kFault, "line 2: '12ab' is not a valid faculty number (…)"
//   (a blank line)    → no page
//   30862,"Petrov     → page 3: kFault, "line 4: cannot be read: a quote is opened and not closed"

#include <cstddef>
#include <string>
#include <vector>

#include "teacher/roster.h"

namespace veltara::teacher {

enum class RosterDocument {
  kSheets,     // one A4 page per entry: the exercise and room to work
  kSolutions,  // per entry, from a new page: the whole report and its diagram
};

struct PlannedPage {
  enum class Content { kSheet, kSolution, kFault };
  std::size_t exercise = 0;  // its index in RosterPlan::exercises, which is also this page's
  Content content = Content::kFault;
  std::string fault;  // kFault: why, as EntryFault says it; empty otherwise
};

struct RosterPlan {
  RosterDocument document = RosterDocument::kSheets;
  std::vector<RosterExercise> exercises;  // one per entry, in the roster's order
  std::vector<PlannedPage> pages;         // pages[n] shows exercises[n]
  std::size_t usable = 0;                 // pages that are not kFault; none: nothing worth writing
};

// Makes every entry into its exercise (solved for kSolutions, the reports in
// `language`) and gives each its page; an entry without a variant of its own
// is of `variant`. Throws nothing the roster's text could provoke.
RosterPlan PlanRosterDocument(std::vector<RosterEntry> entries, RosterDocument document, int variant = 0,
                              Language language = Language::kBulgarian);

}  // namespace veltara::teacher
