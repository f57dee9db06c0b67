// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's answer key: one CSV row (RFC 4180, CRLF line ends) per faculty
// number, with the derived values and the numbers the report prints for them.

#include <istream>
#include <string>
#include <string_view>

#include "teacher/csv.h"

namespace veltara::teacher {

extern const char* const kAnswerKeyHeader;  // without its line end

// With the state in space (--strength), the plane state's S1, S2, S3, T13,
// Seq(III) and Seq(IV) stand before the status, in the columns
// S1,S2,S3,T13,Seq_III,Seq_IV; they are there after a fault of the report too.
std::string AnswerKeyHeader(bool strength);  // without its line end

// The row for one faculty number's exercise of `variant` (0: its own), ending
// in CRLF. The columns are the same for every variant.
std::string AnswerKeyRow(std::string_view facultyNumber, bool strength = false, int variant = 0);

// Nothing to say of a neutralised faculty number.
struct NoNotice {
  void operator()(int, std::string_view) const {}
};

// Reads faculty numbers one per line (a trailing CR is dropped, lines of only
// blanks are skipped) and appends the header and one row each to `out`, handing
// `out` to `flush` whenever it has grown large, so memory stays flat. A
// faculty number that a spreadsheet would read as a formula ("=1+1", never a
// valid one) is written with a leading "'", and `neutralised(line, text)` is
// told of it, the line counted from 1 as an editor counts.
//
// No byte-order mark: the key is ASCII for every faculty number that gives
// an exercise, so any spreadsheet reads it right without one, and it goes to
// standard output, where scripts that cut and compare its lines meet none.
template <class Flush, class Notice = NoNotice>
void WriteAnswerKey(std::istream& in, std::string& out, Flush flush, bool strength = false, Notice neutralised = {},
                    int variant = 0);

// ---- template definition ---------------------------------------------------

bool IsBlankLine(std::string_view line);

template <class Flush, class Notice>
void WriteAnswerKey(std::istream& in, std::string& out, Flush flush, bool strength, Notice neutralised, int variant) {
  constexpr std::size_t kFlushSize = 1 << 16;
  out += AnswerKeyHeader(strength);
  out += "\r\n";
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (IsBlankLine(line)) continue;
    if (StartsAFormula(line)) neutralised(number, line);
    out += AnswerKeyRow(line, strength, variant);
    if (out.size() >= kFlushSize) {
      flush(out);
      out.clear();
    }
  }
  flush(out);
  out.clear();
}

}  // namespace veltara::teacher
