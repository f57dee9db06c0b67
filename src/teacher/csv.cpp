// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/csv.h"

#include <algorithm>

#include "core/utf8.h"

namespace veltara::teacher {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kSpace = " ";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The first characters that make a spreadsheet read a cell as a formula
// (Excel takes '+', '-' and '@' as a formula's start, LibreOffice '='; TAB
// and CR are dropped by some importers, leaving what follows them).
constexpr std::string_view kFormulaStarts{"=+-@\t\r", 6};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of digits from `pos`; whether there was at least one.
bool SkipDigits(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return pos > start;
}

// -?[0-9]+([.,][0-9]+)?(E[-+]?[0-9]+)?, the whole text.
bool IsPlainNumber(std::string_view text) {
  std::size_t pos = 0;
  if (pos < text.size() && text[pos] == '-') ++pos;
  if (!SkipDigits(text, pos)) return false;
  if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
    ++pos;
    if (!SkipDigits(text, pos)) return false;
  }
  if (pos < text.size() && text[pos] == 'E') {
    ++pos;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) ++pos;
    if (!SkipDigits(text, pos)) return false;
  }
  return pos == text.size();
}

// The blanks allowed around a quoted cell: a tab only when it separates nothing.
std::string_view BlanksBeside(char separator) { return separator == '\t' ? kSpace : kBlanks; }

bool IsLineEnd(std::string_view text, std::size_t pos) {
  return text[pos] == '\n' || (text[pos] == '\r' && (pos + 1 == text.size() || text[pos + 1] == '\n'));
}

// One row parsed from a text, which it may span to the end.
struct ParsedRow {
  std::vector<CsvCell> cells;
  Message problem;
  char separator = 0;
  std::size_t end = 0;  // where the row's last line end starts, or the text's size
};

// The quoted cell whose opening quote stands at `pos`; `pos` then stands past
// its closing quote. A line break inside it is kept as LF, the CRs before an
// LF dropped, so that a cell read holds no CRLF and reads the same again
// once written.
bool ReadQuotedCell(std::string_view text, std::size_t& pos, std::string& cell, Message& problem) {
  ++pos;
  for (;;) {
    const std::size_t stop = text.find_first_of("\"\r", pos);
    if (stop == std::string_view::npos) {
      problem = Message(TextId::kQuoteNotClosed);
      return false;
    }
    cell.append(text.substr(pos, stop - pos));
    if (text[stop] == '\r') {
      pos = std::min(text.find_first_not_of('\r', stop), text.size());
      if (pos == text.size() || text[pos] != '\n') cell.append(pos - stop, '\r');
      continue;
    }
    pos = stop + 1;
    if (pos < text.size() && text[pos] == '"') {
      cell += '"';
      ++pos;
      continue;
    }
    return true;
  }
}

// Splits the row that starts at `pos` at whichever of `separators` comes
// first after its first cell (at that one, when it is one).
ParsedRow ParseRow(std::string_view text, std::size_t pos, std::string_view separators) {
  ParsedRow row;
  if (separators.size() == 1) row.separator = separators[0];
  const auto fail = [&row](Message problem) {
    row.cells.clear();
    row.problem = std::move(problem);
    return row;
  };
  for (;;) {
    // Until the separator is known a tab may be it, so only spaces are blanks.
    const std::string_view blanks = row.separator == 0 ? kSpace : BlanksBeside(row.separator);
    const std::size_t start = std::min(text.find_first_not_of(blanks, pos), text.size());
    if (start < text.size() && text[start] == '"') {
      CsvCell cell{{}, true};
      pos = start;
      Message problem;
      if (!ReadQuotedCell(text, pos, cell.text, problem)) return fail(std::move(problem));
      row.cells.push_back(std::move(cell));
      const std::string_view after = row.separator == 0 ? kSpace : BlanksBeside(row.separator);
      pos = std::min(text.find_first_not_of(after, pos), text.size());
      if (row.separator == 0 && pos < text.size() && separators.find(text[pos]) != std::string_view::npos) {
        row.separator = text[pos];
      }
      if (pos == text.size() || IsLineEnd(text, pos)) break;
      if (row.separator == 0 || text[pos] != row.separator) return fail(Message(TextId::kTextAfterQuote));
      ++pos;
      continue;
    }
    if (row.separator == 0) {
      const std::string_view line = text.substr(pos, text.find('\n', pos) - pos);
      const std::size_t found = line.find_first_of(separators);
      if (found != std::string_view::npos) row.separator = line[found];
    }
    std::size_t end = pos;
    while (end < text.size() && (row.separator == 0 || text[end] != row.separator) && !IsLineEnd(text, end)) ++end;
    row.cells.push_back({std::string(text.substr(pos, end - pos)), false});
    pos = end;
    if (pos == text.size() || IsLineEnd(text, pos)) break;
    ++pos;  // past the separator
  }
  row.end = pos;
  return row;
}

}  // namespace

CsvLine SplitCsvLine(std::string_view line, char separator) {
  ParsedRow row = ParseRow(line, 0, std::string_view(&separator, 1));
  return {std::move(row.cells), std::move(row.problem)};
}

CsvReader::CsvReader(std::string_view text) : text_(text) {}

void CsvReader::skipBlankLines() {
  while (pos_ < text_.size()) {
    const std::size_t end = std::min(text_.find('\n', pos_), text_.size());
    std::string_view line = text_.substr(pos_, end - pos_);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.find_first_not_of(kBlanks) != std::string_view::npos) return;
    pos_ = std::min(end + 1, text_.size());
    ++line_;
  }
}

std::string_view CsvReader::rest() {
  skipBlankLines();
  return text_.substr(pos_);
}

bool CsvReader::next(CsvRow& row, char separator) { return read(row, std::string_view(&separator, 1)); }

bool CsvReader::nextWithAnyOf(CsvRow& row, std::string_view separators) { return read(row, separators); }

bool CsvReader::read(CsvRow& row, std::string_view separators) {
  skipBlankLines();
  if (pos_ >= text_.size()) return false;
  row.line = line_;
  ParsedRow parsed = ParseRow(text_, pos_, separators);
  if (!parsed.problem.empty()) {
    // Read again within its first line alone, so that the fault stays there.
    std::string_view line = text_.substr(pos_, std::min(text_.find('\n', pos_), text_.size()) - pos_);
    if (line.ends_with('\r')) line.remove_suffix(1);
    parsed = ParseRow(line, 0, separators);
    parsed.end = pos_ + line.size();
  } else {
    parsed.end = std::max(parsed.end, pos_);
  }
  row.text = text_.substr(pos_, parsed.end - pos_);
  row.separator = parsed.separator;
  row.cells = std::move(parsed.cells);
  row.problem = std::move(parsed.problem);
  line_ += static_cast<int>(std::count(row.text.begin(), row.text.end(), '\n'));
  // Past the row's line end: LF, or CRLF.
  const std::size_t next = text_.find('\n', parsed.end);
  pos_ = next == std::string_view::npos ? text_.size() : next + 1;
  ++line_;
  return true;
}

bool StartsAFormula(std::string_view text) {
  if (text.empty() || kFormulaStarts.find(text.front()) == std::string_view::npos) return false;
  return !IsPlainNumber(text);
}

std::string SpreadsheetSafe(std::string_view text) {
  if (!StartsAFormula(text)) return std::string(text);
  return "'" + std::string(text);
}

std::string CsvField(std::string_view text, char separator) {
  // The guard's "'" goes inside the quotes, where a spreadsheet sees it.
  std::string cell = StartsAFormula(text) ? "'" : "";
  if (text.find_first_of("\"\r\n") == std::string_view::npos && text.find(separator) == std::string_view::npos) {
    return cell.append(text);
  }
  cell.insert(0, 1, '"');
  for (char c : text) {
    if (c == '"') cell += '"';
    cell += c;
  }
  cell += '"';
  return cell;
}

std::string ShownInLine(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    switch (c) {
      case '\t': shown += "\\t"; break;
      case '\r': shown += "\\r"; break;
      case '\n': shown += "\\n"; break;
      default: shown += c;
    }
  }
  return shown;
}

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// `repaired` is never reset to false, so one flag can cover several calls and the caller must
// initialise it.
std::string RepairUtf8(std::string_view text, bool& repaired) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = utf8::WellFormedLength(text, pos);
    if (length == 0) {
      out += kReplacement;
      repaired = true;
      // Moves on by a single byte, so a good character right after a bad byte is kept.
      ++pos;
    } else {
      out.append(text.substr(pos, length));
      pos += length;
    }
  }
  return out;
}

}  // namespace veltara::teacher
