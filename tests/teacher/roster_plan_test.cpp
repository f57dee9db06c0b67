// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/roster_plan.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace veltara::teacher {
namespace {

using Content = PlannedPage::Content;

// Valid, not a faculty number, not CSV, blank lines between, valid again.
constexpr const char* kRoster = "30861,Ivan\n12ab,Maria\n\n  \n30861,\"Ivan\n0000\n";

// One row for each non-blank line of kRoster. A usable line has an empty fault, any other the full
// text its page must show.
struct Expected {
  int line;
  bool usable;
  const char* fault;
};
const std::vector<Expected> kPages = {
    {1, true, ""},
    {2, false, "line 2: '12ab' is not a valid faculty number (it needs four leading digits)"},
    {5, false, "line 5: cannot be read: a quote is opened and not closed"},
    {6, true, ""},
};

struct DocumentCase {
  const char* name;
  RosterDocument document;
  Content exercisePage;
  bool solved;
};
void PrintTo(const DocumentCase& c, std::ostream* os) { *os << c.name; }

class RosterPlanOf : public testing::TestWithParam<DocumentCase> {};

TEST_P(RosterPlanOf, EveryLineGetsItsPageInOrderOrANamedFault) {
  const DocumentCase& c = GetParam();
  const RosterPlan plan = PlanRosterDocument(ParseRoster(kRoster).entries, c.document);
  EXPECT_EQ(plan.document, c.document);
  // These sizes must stop the test on a mismatch, because the loop below indexes the pages by the
  // positions of kPages.
  ASSERT_EQ(plan.pages.size(), kPages.size());
  ASSERT_EQ(plan.exercises.size(), kPages.size());
  EXPECT_EQ(plan.usable, 2u);
  for (std::size_t n = 0; n < kPages.size(); ++n) {
    SCOPED_TRACE("page " + std::to_string(n + 1));
    const PlannedPage& page = plan.pages[n];
    const RosterExercise& exercise = plan.exercises[page.exercise];
    EXPECT_EQ(page.exercise, n);
    EXPECT_EQ(exercise.entry.line, kPages[n].line);
    EXPECT_EQ(page.content, kPages[n].usable ? c.exercisePage : Content::kFault);
    EXPECT_EQ(page.fault, kPages[n].fault);
    // A solution is there only for a usable line of the solutions document. Sheets leave the
    // report empty even for a good number.
    EXPECT_EQ(!exercise.solution.report.empty(), kPages[n].usable && c.solved);
  }
}

INSTANTIATE_TEST_SUITE_P(Documents, RosterPlanOf,
                         testing::Values(DocumentCase{"Sheets", RosterDocument::kSheets, Content::kSheet, false},
                                         DocumentCase{"Solutions", RosterDocument::kSolutions, Content::kSolution,
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RosterPlan, NothingUsableWhenNoLineGivesAnExercise) {
  // No text, blank lines alone, and two lines that each fail differently: a bad number and an open
  // quote. Only the last gives the loop below pages to check.
  for (const char* roster : {"", "\n \r\n", "12ab\n\"x\n"}) {
    const RosterPlan plan = PlanRosterDocument(ParseRoster(roster).entries, RosterDocument::kSolutions);
    EXPECT_EQ(plan.usable, 0u) << roster;
    for (const PlannedPage& page : plan.pages) EXPECT_EQ(page.content, Content::kFault) << roster;
  }
}

}  // namespace
}  // namespace veltara::teacher
