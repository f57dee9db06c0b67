// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A teacher's class roster: one student a row, the faculty number first and,
// after a separator, the student's name, and after another the variant of the
// student's exercise (0 to 999; none: the document's). Plain C++, no Qt.
//
// The file is UTF-8 or Windows-1251, as TeacherText decides; UTF-16 is
// refused. A roster has no header to name its separator, so each row's is
// the first ',', ';' or tab after its faculty number. Lines end in LF or
// CRLF; lines of only blanks are skipped, so the n-th entry is the n-th row
// that holds something. A field is CSV as RFC 4180 quotes it (see csv.h): in
// double quotes it may hold the separator and line breaks, and "" stands for
// one quote. Beyond the RFC, blanks around a field are allowed
// (`30861, "Petrov, Ivan"`) and dropped from the name, and a line break in a
// name becomes a space; the faculty number is kept exactly as written, since
// the derivation's own rules decide whether it is valid (" 30861" is not).
//
//   30861                      → {"30861", ""}: a student without a name
//   30861,Иван Петров          → {"30861", "Иван Петров"}
//   30861;Петров, Иван         → {"30861", "Петров, Иван"}
//   30861<TAB>Ivan Petrov      → {"30861", "Ivan Petrov"}
//   30862, "Petrov, Ivan"      → {"30862", "Petrov, Ivan"}
//   "3086","say ""hi"""        → {"3086", "say \"hi\""}
//   30861,"Ivan                → problem: the quote is not closed
//   30861,Иван Петров,3        → {"30861", "Иван Петров", variant 3}
//   30861,,12                  → {"30861", "", variant 12}
//   30861,Иван Петров,         → {"30861", "Иван Петров"}: an empty variant is the document's
//   30861,Ivan,Petrov          → problem: the third field 'Petrov' is no variant from 0 to 999
//   30861,Ivan,3,x             → problem: more than three fields
//   30861<NUL>,Ivan            → problem: the faculty number holds a NUL byte
//
// A row that cannot be read still gives its entry, with the reason in
// `problem`: the documents keep one page per row, so page n is the n-th row,
// which is line n of the file unless a quoted name above it holds a line
// break. An entry's `line` is its row's first line, as an editor shows it.

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/initial_values.h"
#include "core/stress_report.h"
#include "teacher/text_encoding.h"

namespace veltara::teacher {

struct RosterEntry {
  int line = 0;               // its line in the file, from 1, blank lines counted
  std::string facultyNumber;  // as written, quotes removed
  std::string name;           // empty when the line gives none
  Message problem;            // why the line cannot be read; empty when it can
  bool repaired = false;      // bytes that were not UTF-8 became U+FFFD
  std::optional<int> variant; // the line's own variant, 0 … 999; none when it gives none

  bool operator==(const RosterEntry&) const = default;
};

// One line without its line end.
RosterEntry ParseRosterLine(std::string_view line, int lineNumber);

struct Roster {
  std::vector<RosterEntry> entries;  // in the file's order
  TextEncoding encoding = TextEncoding::kUtf8;
};

// Every entry of a roster file's bytes, in order. Throws EncodingError for a
// UTF-16 file.
Roster ParseRoster(std::string_view bytes);

// Reads the whole stream and parses it. The caller checks `in.bad()`.
Roster ReadRoster(std::istream& in);

// A roster line made into its exercise.
struct RosterExercise {
  RosterEntry entry;
  bool valid = false;        // the line was read and its faculty number gives the four values
  int variant = 0;           // the variant its values are of: the line's own, else the document's
  InitialValues values;      // when valid: the texts as the derivation prints them
  StressSolution solution;   // when valid and solved: the report's lines and figures
};

// The exercise of every entry, each derived from its faculty number in its own
// variant, or in `variant` when the line names none; with `solve`, each valid
// one solved too, in one run for lines and figures, its report written in
// `language`.
std::vector<RosterExercise> PrepareExercises(std::vector<RosterEntry> entries, bool solve, int variant = 0,
                                             Language language = Language::kBulgarian);

// Why an entry cannot be used, one English line for the terminal (without
// the program's name); empty for a valid one.
//   "line 3: '12ab' is not a valid faculty number (it needs four leading digits)"
std::string EntryFault(const RosterExercise& exercise);
// The same without its line, for the page to say in its own words.
Message EntryMessage(const RosterExercise& exercise);

// The line a sheet and a booklet page print under the faculty number for a
// variant other than 0; empty for variant 0, whose pages are as they always were.
//   VariantLine(3, Language::kBulgarian) → "Вариант 3 (Variant 3)"
//   VariantLine(3, Language::kEnglish)   → "Variant 3"
std::string VariantLine(int variant, Language language);

}  // namespace veltara::teacher
