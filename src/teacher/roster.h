// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A teacher's class roster: one student a line, the faculty number first and,
// after a comma, the student's name. Plain C++, no Qt.
//
// The text is UTF-8 (a byte-order mark at the start is dropped). Lines end in
// LF or CRLF; lines of only blanks are skipped, so the n-th entry is the n-th
// line that holds something. A field is CSV as RFC 4180 quotes it: in double
// quotes it may hold commas, and "" stands for one quote. Beyond the RFC,
// blanks around a field are allowed (`30861, "Petrov, Ivan"`) and dropped
// from the name; the faculty number is kept exactly as written, since the
// derivation's own rules decide whether it is valid (" 30861" is not).
//
//   30861                      → {"30861", ""}
//   30861,Иван Петров          → {"30861", "Иван Петров"}
//   30862, "Petrov, Ivan"      → {"30862", "Petrov, Ivan"}
//   "3086","say ""hi"""        → {"3086", "say \"hi\""}
//   30861,"Ivan                → problem: the quote is not closed
//   30861,Ivan,Petrov          → problem: more than two fields
//
// A line that cannot be read still gives its entry, with the reason in
// `problem`: the documents keep one page per line, so page n is line n.

#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "core/initial_values.h"
#include "core/stress_report.h"

namespace veltara::teacher {

struct RosterEntry {
  int line = 0;               // its line in the file, from 1, blank lines counted
  std::string facultyNumber;  // as written, quotes removed
  std::string name;           // empty when the line gives none
  std::string problem;        // why the line cannot be read; empty when it can
  bool repaired = false;      // bytes that were not UTF-8 became U+FFFD

  bool operator==(const RosterEntry&) const = default;
};

// One line without its line end.
RosterEntry ParseRosterLine(std::string_view line, int lineNumber);

// Every entry of a roster's text, in order.
std::vector<RosterEntry> ParseRoster(std::string_view text);

// Reads the whole stream and parses it. The caller checks `in.bad()`.
std::vector<RosterEntry> ReadRoster(std::istream& in);

// A roster line made into its exercise.
struct RosterExercise {
  RosterEntry entry;
  bool valid = false;        // the line was read and its faculty number gives the four values
  InitialValues values;      // when valid: the texts as the derivation prints them
  StressSolution solution;   // when valid and solved: the report's lines and figures
};

// The exercise of every entry, each derived from its faculty number; with
// `solve`, each valid one solved too, in one run for lines and figures.
std::vector<RosterExercise> PrepareExercises(std::vector<RosterEntry> entries, bool solve);

// Why an entry cannot be used, one English line for the terminal (without
// the program's name); empty for a valid one.
//   "line 3: '12ab' is not a valid faculty number (it needs four leading digits)"
std::string EntryFault(const RosterExercise& exercise);

}  // namespace veltara::teacher
