// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/csv.h"

#include "core/utf8.h"

namespace veltara::teacher {
namespace {

// Reads and writes CSV text one line at a time. LinesWithText cuts a file into numbered views,
// SplitCsvLine turns one such line into cells and hands those that open with a quote to
// QuotedCell, and CsvField does the reverse for output. Problems are returned as text, not thrown,
// so a caller can go on with the next line.
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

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
    // A second quote directly after the first is an escaped one, so the cell goes on: "a""b"
    // collects a, then a quote, then b. Any other character ends the cell.
    if (i < line.size() && line[i] == '"') {
      cell.text += '"';
      ++i;
      continue;
    }
    break;
  }
  const std::size_t after = line.find_first_not_of(kBlanks, i);
  if (after == std::string_view::npos) {
    pos = after;
    return true;
  }
  if (line[after] != separator) {
    problem = "text follows a closing quote";
    return false;
  }
  // May equal the line's length when the separator comes last; the caller then adds a final empty
  // cell.
  pos = after + 1;
  return true;
}

}  // namespace

// The returned views point into `text`, which must outlive them.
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
    const std::size_t start = line.find_first_not_of(kBlanks, pos);
    if (start != std::string_view::npos && line[start] == '"') {
      CsvCell cell;
      if (!QuotedCell(line, start, separator, pos, cell, result.problem)) {
        // Cells already read are discarded, so a line has either cells or a problem.
        result.cells.clear();
        return result;
      }
      result.cells.push_back(std::move(cell));
      continue;
    }
    // Searched from `pos`, not `start`, so the blanks before an unquoted cell stay in its text.
    const std::size_t end = line.find(separator, pos);
    result.cells.push_back({std::string(line.substr(pos, end == std::string_view::npos ? end : end - pos)), false});
    pos = end == std::string_view::npos ? end : end + 1;
  }
  return result;
}

std::string CsvField(std::string_view text, char separator) {
  // Blanks alone do not cause quoting.
  if (text.find_first_of("\"\r\n") == std::string_view::npos && text.find(separator) == std::string_view::npos) {
    return std::string(text);
  }
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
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
