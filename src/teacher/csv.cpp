// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/csv.h"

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

// Reads one quoted cell whose opening quote stands at `start`; `pos` then
// stands past the separator after it, or is npos at the line's end.
bool QuotedCell(std::string_view line, std::size_t start, char separator, std::size_t& pos, CsvCell& cell,
                std::string& problem) {
  cell = {{}, true};
  std::size_t i = start + 1;
  for (;;) {
    const std::size_t quote = line.find('"', i);
    if (quote == std::string_view::npos) {
      problem = "a quote is opened and not closed";
      return false;
    }
    cell.text.append(line.substr(i, quote - i));
    i = quote + 1;
    if (i < line.size() && line[i] == '"') {
      cell.text += '"';
      ++i;
      continue;
    }
    break;
  }
  const std::size_t after = line.find_first_not_of(BlanksBeside(separator), i);
  if (after == std::string_view::npos) {
    pos = after;
    return true;
  }
  if (line[after] != separator) {
    problem = "text follows a closing quote";
    return false;
  }
  pos = after + 1;
  return true;
}

}  // namespace

std::vector<TextLine> LinesWithText(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<TextLine> lines;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.find_first_not_of(kBlanks) == std::string_view::npos) continue;
    lines.push_back({number, line});
  }
  return lines;
}

CsvLine SplitCsvLine(std::string_view line, char separator) {
  CsvLine result;
  std::size_t pos = 0;
  while (pos != std::string_view::npos) {
    const std::size_t start = line.find_first_not_of(BlanksBeside(separator), pos);
    if (start != std::string_view::npos && line[start] == '"') {
      CsvCell cell;
      if (!QuotedCell(line, start, separator, pos, cell, result.problem)) {
        result.cells.clear();
        return result;
      }
      result.cells.push_back(std::move(cell));
      continue;
    }
    const std::size_t end = line.find(separator, pos);
    result.cells.push_back({std::string(line.substr(pos, end == std::string_view::npos ? end : end - pos)), false});
    pos = end == std::string_view::npos ? end : end + 1;
  }
  return result;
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

std::string RepairUtf8(std::string_view text, bool& repaired) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = utf8::WellFormedLength(text, pos);
    if (length == 0) {
      out += kReplacement;
      repaired = true;
      ++pos;
    } else {
      out.append(text.substr(pos, length));
      pos += length;
    }
  }
  return out;
}

}  // namespace veltara::teacher
