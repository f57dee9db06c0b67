// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Adding lines to the report a second time ("Добави към отчета" pressed
// again, after another calculation, say): the lines added the time before
// are replaced where the report still holds them exactly as added, so the
// report never holds two copies; where the student has changed them, or
// they are gone (a new report, say), nothing of theirs is touched and the
// new lines go at the end, and the note says so.
//
// The report is a list of lines. The earlier lines are found as one
// unbroken run, the last such run when there are several (the one added
// last). A run that is found is replaced in place, whatever the student
// wrote before or after it.
//
//   report {"r1", "r2", "s1", "s2"}, added before {"s1", "s2"}
//       → kReplaced, first 2, count 2: {"r1", "r2", new…}
//   report {"r1", "s1", "s2", "my note"}, added before {"s1", "s2"}
//       → kReplaced, first 1, count 2: {"r1", new…, "my note"}
//   report {"r1", "s1", "s2 edited"}, added before {"s1", "s2"}
//       → kAppendedAfterChange, first 3, count 0: {"r1", "s1", "s2 edited", new…}
//   report {"r1"}, nothing added before
//       → kAdded, first 1, count 0

#include <cstddef>
#include <string>
#include <vector>

#include "core/presentation.h"

namespace veltara {

enum class AdditionKind {
  kAdded,                // nothing was added before: the lines go at the end
  kReplaced,             // the lines added before, unchanged, are replaced
  kAppendedAfterChange,  // the lines added before are changed or gone: at the end, said so
};

// Replace the report's lines [first, first + count) with the new ones; a
// count of 0 at the report's end appends.
struct AdditionPlan {
  AdditionKind kind;
  std::size_t first;
  std::size_t count;
};

// `added` is what the previous addition put in (empty: none yet).
AdditionPlan PlanAddition(const std::vector<std::string>& report, const std::vector<std::string>& added);

// What the window says after an addition: Bulgarian, then its Latin
// transliteration in parentheses on the next line; or English.
std::string AdditionNote(AdditionKind kind, Language language = Language::kBulgarian);

}  // namespace veltara
