// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report_addition.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace veltara {
namespace {

using Lines = std::vector<std::string>;

// One row puts the report's lines and the earlier addition in and expects a plan out. The plan's
// first is a zero-based line index and count is how many report lines give way; an appended row
// expects first equal to the report's size and count 0.
struct AdditionCase {
  // Free text with spaces and colons is fine here, because the suite is given no name generator
  // and the name is merely printed.
  const char* name;
  Lines report;
  Lines added;  // by the previous addition
  AdditionKind kind;
  std::size_t first;
  std::size_t count;
};

// GoogleTest finds this by argument-dependent lookup and shows a failing row by its name instead
// of its raw bytes.
void PrintTo(const AdditionCase& c, std::ostream* out) { *out << c.name; }

class PlanAdditionTest : public ::testing::TestWithParam<AdditionCase> {};

TEST_P(PlanAdditionTest, ReplacesOnlyAnUnchangedEarlierAddition) {
  const AdditionCase& c = GetParam();
  const AdditionPlan plan = PlanAddition(c.report, c.added);
  EXPECT_EQ(plan.kind, c.kind);
  EXPECT_EQ(plan.first, c.first);
  EXPECT_EQ(plan.count, c.count);
}

// The addition counts as unchanged when its lines stand together and in order. In s1, s2, r, s1,
// s2 it matches at 0 and at 3, and the later match wins, so first is 3.
INSTANTIATE_TEST_SUITE_P(
    Rows, PlanAdditionTest,
    ::testing::Values(
        AdditionCase{"first addition: at the end", {"r1", "r2"}, {}, AdditionKind::kAdded, 2, 0},
        AdditionCase{"first addition to an empty report", {}, {}, AdditionKind::kAdded, 0, 0},
        AdditionCase{"unchanged at the end: replaced", {"r1", "r2", "s1", "s2"}, {"s1", "s2"},
                     AdditionKind::kReplaced, 2, 2},
        AdditionCase{"unchanged, with the student's line after it: replaced in place",
                     {"r1", "s1", "s2", "my note"}, {"s1", "s2"}, AdditionKind::kReplaced, 1, 2},
        AdditionCase{"the whole report is the addition", {"s1", "s2"}, {"s1", "s2"}, AdditionKind::kReplaced, 0, 2},
        AdditionCase{"two unchanged copies: the later one", {"s1", "s2", "r", "s1", "s2"}, {"s1", "s2"},
                     AdditionKind::kReplaced, 3, 2},
        AdditionCase{"a line of it edited: appended", {"r1", "s1", "s2 edited"}, {"s1", "s2"},
                     AdditionKind::kAppendedAfterChange, 3, 0},
        AdditionCase{"a line of it deleted: appended", {"r1", "s1", "s3"}, {"s1", "s2", "s3"},
                     AdditionKind::kAppendedAfterChange, 3, 0},
        AdditionCase{"a line put inside it: appended", {"s1", "mine", "s2"}, {"s1", "s2"},
                     AdditionKind::kAppendedAfterChange, 3, 0},
        AdditionCase{"gone with a new report: appended", {"r1", "r2"}, {"s1", "s2"},
                     AdditionKind::kAppendedAfterChange, 2, 0},
        AdditionCase{"the report shorter than the addition", {"s2"}, {"s1", "s2"},
                     AdditionKind::kAppendedAfterChange, 1, 0},
        AdditionCase{"an empty line of it is a line too", {"r", "s1", "", "s2"}, {"s1", "", "s2"},
                     AdditionKind::kReplaced, 1, 3}));

TEST(AdditionNote, EachKindSaysItselfInBothScripts) {
  for (AdditionKind kind : {AdditionKind::kAdded, AdditionKind::kReplaced, AdditionKind::kAppendedAfterChange}) {
    const std::string note = AdditionNote(kind);
    const auto lineBreak = note.find('\n');
    ASSERT_NE(lineBreak, std::string::npos) << note;
    EXPECT_EQ(note[lineBreak + 1], '(') << note;
    EXPECT_EQ(note.back(), ')') << note;
    // In UTF-8 the common Cyrillic letters begin with byte D0 or D1. The search starts at the line
    // break, since the line before it may hold Cyrillic.
    EXPECT_EQ(note.find_first_of("\xD0\xD1", lineBreak), std::string::npos) << "Cyrillic in the Latin line: " << note;
  }
  EXPECT_NE(AdditionNote(AdditionKind::kReplaced), AdditionNote(AdditionKind::kAppendedAfterChange));
}

}  // namespace
}  // namespace veltara
