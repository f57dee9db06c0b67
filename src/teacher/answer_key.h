// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's answer key: one CSV row (RFC 4180, CRLF line ends) per faculty
// number, with the derived values and the numbers the report prints for them.

#include <istream>
#include <string>
#include <string_view>

namespace veltara::teacher {

extern const char* const kAnswerKeyHeader;  // without its line end

// The row for one faculty number, ending in CRLF.
std::string AnswerKeyRow(std::string_view facultyNumber);

// Reads faculty numbers one per line (a trailing CR is dropped, lines of only
// blanks are skipped) and appends the header and one row each to `out`, handing
// `out` to `flush` whenever it has grown large, so memory stays flat.
template <class Flush>
void WriteAnswerKey(std::istream& in, std::string& out, Flush flush);

// ---- template definition ---------------------------------------------------

bool IsBlankLine(std::string_view line);

template <class Flush>
void WriteAnswerKey(std::istream& in, std::string& out, Flush flush) {
  constexpr std::size_t kFlushSize = 1 << 16;
  out += kAnswerKeyHeader;
  out += "\r\n";
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (IsBlankLine(line)) continue;
    out += AnswerKeyRow(line);
    if (out.size() >= kFlushSize) {
      flush(out);
      out.clear();
    }
  }
  flush(out);
  out.clear();
}

}  // namespace veltara::teacher
