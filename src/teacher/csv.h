// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one CSV reader and writer of the teacher's files: the roster, a class's
// answers, the answer key and the grades. Plain C++, no Qt. What it writes
// is safe to open in a spreadsheet: no cell reads as a formula.
//
// Reading is row by row, as RFC 4180 has it: a row is a line, or several
// when a quoted cell holds a line break, as a spreadsheet writes a cell of
// several lines. In double quotes a cell may hold the separator and line
// breaks (CRLF in a cell becomes LF), and "" stands for one quote. Beyond the
// RFC, blanks around a quoted cell are allowed (`30861, "Petrov, Ivan"`) and a
// quote inside an unquoted cell is plain text. With ',' as the separator:
//
//   30861,Иван                 → {"30861"} {"Иван"}
//   30862, "Petrov, Ivan"      → {"30862"} {"Petrov, Ivan", quoted}
//   "3086","say ""hi"""        → {"3086", quoted} {"say \"hi\"", quoted}
//   a,,b                       → {"a"} {""} {"b"}
//   30861,Ivan,"one⏎two",13.5  → one row of line 1: {"30861"} {"Ivan"} {"one\ntwo", quoted} {"13.5"}
//   30861,"Ivan                → problem: "a quote is opened and not closed"
//   30861,"Ivan" Petrov        → problem: "text follows a closing quote"
//
// A row that cannot be read across its line breaks (a quote left open to the
// end of the file, or closed where text follows it) is a fault of its first
// line alone, and reading goes on line by line from the next: a stray quote
// costs that one line, never the rest of the file.

#include <string>
#include <string_view>
#include <vector>

#include "teacher/message.h"

namespace veltara::teacher {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct CsvCell {
  std::string text;  // unquoted cells as written, blanks kept; quoted ones without their quotes
  bool quoted = false;

  bool operator==(const CsvCell&) const = default;
};

struct CsvLine {
  std::vector<CsvCell> cells;  // at least one for any line
  Message problem;             // why the line cannot be read; cells are then empty

  bool operator==(const CsvLine&) const = default;
};

// One line without its line end, split at `separator`, as a one-line row.
CsvLine SplitCsvLine(std::string_view line, char separator = ',');

// One row of a file's text.
struct CsvRow {
  int line = 0;                // its first line, from 1, blank lines counted: what an editor shows
  std::string_view text;       // the row as written, without its last line end
  char separator = 0;          // what it was split at; 0 for one cell with none found after it
  std::vector<CsvCell> cells;  // at least one for a row that can be read
  Message problem;             // why the row cannot be read; cells are then empty
};

// A file's rows, one at a time, so that reading a large file holds one row's
// cells and never a list of its lines. The text is UTF-8 with its
// byte-order mark already dropped (TeacherText does both; a second mark is
// text); lines end in LF or CRLF, and lines of only blanks (spaces and tabs)
// between rows are skipped.
class CsvReader {
 public:
  explicit CsvReader(std::string_view text);

  // The next row, split at `separator`; false when no row is left.
  bool next(CsvRow& row, char separator);
  // The same, split at whichever of `separators` comes first after the row's
  // first cell: a roster's "30861;Иван Петров" and "30861,Ivan;Petrov" have
  // no header to say which it is.
  bool nextWithAnyOf(CsvRow& row, std::string_view separators);

  // The text from the next row on, blank lines skipped: what a header's
  // separator is found in.
  std::string_view rest();

 private:
  bool read(CsvRow& row, std::string_view separators);
  void skipBlankLines();

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;  // the number of the line that starts at pos_
};

// Whether a spreadsheet could take the text for a formula: it starts with
// '=', '+', '-', '@', TAB or CR, and it is not wholly a plain number
// (-?[0-9]+([.,][0-9]+)?(E[-+]?[0-9]+)?, as grades and the key's values are).
//   "=1+2" "+SUM(1)" "-2+3" "@SUM(1)" "\t=1" → true     "-9.6" "-1,5E-3" "30861" "Иван" → false
bool StartsAFormula(std::string_view text);

// The text as a spreadsheet shows it without running it: a text that
// StartsAFormula gets a leading "'" (OWASP's advice against CSV injection),
// any other stays as it is. Excel and LibreOffice then read the cell as text.
//   "=1+2" → "'=1+2"    "-2+3" → "'-2+3"    "-9.6" → "-9.6"
std::string SpreadsheetSafe(std::string_view text);

// The text as one CSV cell of a file that a spreadsheet may open: made
// SpreadsheetSafe, then in double quotes (quotes doubled) when it holds the
// separator, a quote, CR or LF, as written otherwise. Every CSV Veltara
// writes goes through here, so no writer can let a formula through.
//   "plain" → plain    "a,b" → "a,b" in quotes    say "hi" → "say ""hi"""    =1+2 → '=1+2
std::string CsvField(std::string_view text, char separator = ',');

// The text for a one-line message: TAB, CR and LF shown as \t, \r and \n.
std::string ShownInLine(std::string_view text);

// The text without the blanks (spaces and tabs) at either end.
std::string_view TrimBlanks(std::string_view text);

// The text with every byte that starts no well-formed UTF-8 sequence replaced
// by U+FFFD; `repaired` is set when one was.
std::string RepairUtf8(std::string_view text, bool& repaired);

}  // namespace veltara::teacher
