// SPDX-License-Identifier: GPL-3.0-or-later
// The one CSV reader of the teacher's files, any bytes at all: the file's
// encoding decided (TeacherText), then its rows read (CsvReader) as the
// roster and the class's answers read them. Checked against a reading of the
// lines worked out here:
//   - deciding throws EncodingError or nothing; the text it gives is UTF-8
//     (but for a file whose UTF-8 mark says so) with the bytes' line ends;
//   - every row starts at the start of its line, rows come in order and never
//     overlap, and every line with more than blanks lies in exactly one row:
//     nothing is dropped;
//   - a row that cannot be read is one line with one of the two reasons and
//     no cells; a row that can has a cell at least, split at the separator;
//   - with no quote in the file, each row is one line split at the separator
//     as plainly as can be;
//   - a row's cells written back, each in quotes, read back as one row with
//     the same cells.
//
// Input: byte 0's low two bits choose the separator: ',', ';', tab, or any of
// them (the roster's rule, the first after the first cell). The rest is the
// file.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "teacher/csv.h"
#include "teacher/text_encoding.h"

namespace {

using veltara::fuzz::Escaped;
using veltara::fuzz::Expect;
using veltara::fuzz::IsUtf8;
namespace teacher = veltara::teacher;

constexpr std::string_view kAnySeparator = ",;\t";

std::size_t Count(std::string_view text, char c) {
  std::size_t count = 0;
  for (const char x : text) count += x == c;
  return count;
}

struct Line {
  std::size_t start = 0;
  std::string_view text;  // without LF and a CR before it
  bool blank = true;      // spaces and tabs only
};

std::vector<Line> LinesOf(std::string_view text) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\n') ++end;
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    bool blank = true;
    for (const char c : line) blank = blank && (c == ' ' || c == '\t');
    lines.push_back({start, line, blank});
    start = end + 1;
  }
  return lines;
}

// The plainest split of a line with no quote in it.
std::vector<std::string> PlainCells(std::string_view line, char separator) {
  std::vector<std::string> cells(1);
  for (const char c : line) {
    if (c == separator && separator != 0) {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

char FirstOf(std::string_view line, std::string_view separators) {
  const std::size_t at = line.find_first_of(separators);
  return at == std::string_view::npos ? 0 : line[at];
}

std::string Quoted(const std::vector<teacher::CsvCell>& cells, char separator) {
  std::string row;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) row += separator;
    row += '"';
    for (const char c : cells[i].text) {
      if (c == '"') row += '"';
      row += c;
    }
    row += '"';
  }
  return row;
}

void CheckRoundTrip(const teacher::CsvRow& row, const std::string& where) {
  const char separator = row.separator == 0 ? ',' : row.separator;
  const std::string written = Quoted(row.cells, separator);
  teacher::CsvReader reader(written);
  teacher::CsvRow again;
  Expect(reader.next(again, separator), where + " written back reads as no row: '" + Escaped(written) + "'");
  Expect(again.problem.empty(), where + " written back cannot be read: " + again.problem.english());
  Expect(again.cells.size() == row.cells.size(), where + " written back has " + std::to_string(again.cells.size()) +
                                                     " cells, not " + std::to_string(row.cells.size()));
  for (std::size_t i = 0; i < row.cells.size(); ++i) {
    Expect(again.cells[i].text == row.cells[i].text, where + ": cell '" + Escaped(row.cells[i].text) +
                                                         "' came back as '" + Escaped(again.cells[i].text) + "'");
  }
  Expect(!reader.next(again, separator), where + " written back reads as two rows: '" + Escaped(written) + "'");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  constexpr char kFixed[] = {',', ';', '\t'};
  const bool any = (data[0] & 3) == 3;
  const char fixed = any ? 0 : kFixed[data[0] & 3];
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::string decided;
  try {
    const teacher::TeacherText file(bytes);
    decided = std::string(file.text());
    const bool marked = bytes.starts_with("\xEF\xBB\xBF");
    Expect(marked || IsUtf8(decided), "the text decided is not UTF-8: '" + Escaped(decided) + "'");
    Expect(Count(decided, '\n') == Count(bytes, '\n'), "deciding the encoding changed the line ends");
    Expect(file.encoding() == teacher::TextEncoding::kUtf8 || !IsUtf8(bytes),
           "UTF-8 without its mark was read as Windows-1251");
  } catch (const teacher::EncodingError&) {
    return 0;
  } catch (const std::exception& error) {
    veltara::fuzz::Finding(std::string("deciding the encoding threw: ") + error.what());
  }
  const std::string_view text = decided;
  const std::vector<Line> lines = LinesOf(text);
  const bool quoteFree = text.find('"') == std::string_view::npos;

  teacher::CsvReader reader(text);
  teacher::CsvRow row;
  std::size_t nextLine = 0;  // index of the first line no row has covered yet
  std::size_t rows = 0;
  while (any ? reader.nextWithAnyOf(row, kAnySeparator) : reader.next(row, fixed)) {
    ++rows;
    const std::string where = "row " + std::to_string(rows) + " (line " + std::to_string(row.line) + ": '" +
                              Escaped(row.text) + "')";
    Expect(row.line >= 1 && static_cast<std::size_t>(row.line) <= lines.size(), where + " has no such line");
    const std::size_t first = static_cast<std::size_t>(row.line) - 1;
    Expect(first >= nextLine, where + " overlaps the row before it");
    for (std::size_t skipped = nextLine; skipped < first; ++skipped) {
      Expect(lines[skipped].blank, where + ": line " + std::to_string(skipped + 1) + " with text was skipped");
    }
    Expect(!lines[first].blank, where + " starts on a blank line");
    Expect(row.text.data() == text.data() + lines[first].start, where + " does not start at its line's start");
    const std::size_t spanned = Count(row.text, '\n');
    Expect(first + spanned < lines.size(), where + " runs past the last line");
    Expect(!row.text.ends_with('\n'), where + " keeps its line end");
    nextLine = first + spanned + 1;

    if (!row.problem.empty()) {
      Expect(row.problem == teacher::Message(veltara::TextId::kQuoteNotClosed) ||
                 row.problem == teacher::Message(veltara::TextId::kTextAfterQuote),
             where + " has the reason '" + row.problem.english() + "'");
      Expect(spanned == 0 && row.cells.empty(), where + " cannot be read, yet spans lines or has cells");
      continue;
    }
    Expect(!row.cells.empty(), where + " has no cell");
    if (any) {
      Expect(row.separator == 0 ? row.cells.size() == 1 : kAnySeparator.find(row.separator) != std::string_view::npos,
             where + " was split at '" + Escaped(std::string(1, row.separator)) + "'");
    } else {
      Expect(row.separator == fixed, where + " was split at another separator");
    }
    if (quoteFree) {
      Expect(spanned == 0, where + " spans lines without a quote");
      const char separator = any ? FirstOf(lines[first].text, kAnySeparator) : fixed;
      const std::vector<std::string> plain = PlainCells(lines[first].text, separator);
      Expect(plain.size() == row.cells.size(), where + " has " + std::to_string(row.cells.size()) + " cells, not " +
                                                   std::to_string(plain.size()));
      for (std::size_t i = 0; i < plain.size() && i < row.cells.size(); ++i) {
        Expect(plain[i] == row.cells[i].text && !row.cells[i].quoted,
               where + ": cell '" + Escaped(row.cells[i].text) + "', not '" + Escaped(plain[i]) + "'");
      }
    }
    CheckRoundTrip(row, where);
  }
  for (std::size_t left = nextLine; left < lines.size(); ++left) {
    Expect(lines[left].blank, "line " + std::to_string(left + 1) + " with text is in no row");
  }
  return 0;
}
