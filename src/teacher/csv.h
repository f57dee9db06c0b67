// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one CSV reader and writer of the teacher's files: the roster, a class's
// answers, the answer key and the grades. Plain C++, no Qt. What it writes
// is safe to open in a spreadsheet: no cell reads as a formula.
//
// Reading is line by line: a spreadsheet's export never needs a line end
// inside a cell for faculty numbers, names and numbers, and a line that
// cannot be read then costs that line alone, never the rest of the file.
// Within a line a cell is CSV as RFC 4180 quotes it: in double quotes it may
// hold the separator, and "" stands for one quote. Beyond the RFC, blanks
// around a quoted cell are allowed (`30861, "Petrov, Ivan"`) and a quote
// inside an unquoted cell is plain text. With ',' as the separator:
//
//   30861,Иван                 → {"30861"} {"Иван"}
//   30862, "Petrov, Ivan"      → {"30862"} {"Petrov, Ivan", quoted}
//   "3086","say ""hi"""        → {"3086", quoted} {"say \"hi\"", quoted}
//   a,,b                       → {"a"} {""} {"b"}
//   30861,"Ivan                → problem: "a quote is opened and not closed"
//   30861,"Ivan" Petrov        → problem: "text follows a closing quote"

#include <string>
#include <string_view>
#include <vector>

namespace veltara::teacher {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One line of a file, without its line end, and its number from 1.
struct TextLine {
  int number = 0;
  std::string_view text;
};

// The lines that hold more than blanks (spaces and tabs), in order: a UTF-8
// byte-order mark at the start is dropped, lines end in LF or CRLF, and the
// numbers count the blank lines too, so they are what an editor shows.
std::vector<TextLine> LinesWithText(std::string_view text);

struct CsvCell {
  std::string text;  // unquoted cells as written, blanks kept; quoted ones without their quotes
  bool quoted = false;

  bool operator==(const CsvCell&) const = default;
};

struct CsvLine {
  std::vector<CsvCell> cells;  // at least one for any line
  std::string problem;         // why the line cannot be read; cells are then empty

  bool operator==(const CsvLine&) const = default;
};

// One line without its line end, split at `separator`.
CsvLine SplitCsvLine(std::string_view line, char separator = ',');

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
