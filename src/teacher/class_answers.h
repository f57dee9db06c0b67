// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A class's answers as they come back to the teacher: a spreadsheet's or a
// course system's CSV export, one student a row under a header row. Plain
// C++, no Qt.
//
// The file is UTF-8 or Windows-1251, as TeacherText decides; UTF-16 is
// refused. Rows are CSV as csv.h reads them: lines end in LF or CRLF, lines
// of only blanks are skipped, and a quoted cell may hold line breaks (its row
// keeps the number of its first line). The separator is the one of comma,
// semicolon and tab that the header row holds most of (ties go to tab, then
// semicolon: a header never holds a decimal comma).
//
// The header names the columns; case, blanks, '_', '-' and '.' do not count:
//   key columns    faculty_number (required), name, email, id_number and
//                  variant, in English, Bulgarian or transliterated
//                  ("Факултетен номер", "fakulteten nomer", "E-mail",
//                  "ID number", "Име", "Вариант", …);
//   answer columns the report's names Bn, Tn, B1, B2, alfa1, alfa2,
//                  T or T(max/min), Bsr, and their English and Greek forms
//                  (sigma_n, τn, sigma1, alpha1, tau_max, T_max_min,
//                  sigma_mean, σср, …).
// Any other column is left alone. A column map (`--map`) names a column's
// meaning outright: "Response 1=Bn,Response 2=Tn" or, for a course system's
// cloze question whose one cell holds every part ("part 1: 12.5; part 2:
// -40"), "Response 1=Bn+Tn": part k of the cell is the k-th name.
//
// An answer cell is read as a number may be written by hand or by a
// spreadsheet: blanks around it dropped, a decimal comma or point, and "−"
// (U+2212) for the minus sign. An empty cell means not answered. A cell is a
// number only when the whole of it is one (IsAnswerNumber): "13.51<NUL>junk",
// "1e", "1e+" and "." are not, though the report's own reading would take
// them; a row whose faculty number holds a NUL byte cannot be read.
//
//   faculty_number;Name;Bn;T(max/min)      separator ';'
//   30861;Иван Петров;13,51;−4,61          → keys {30861, Иван Петров}, Bn "13.51", T "-4.61"
//   30862;Мария;;4.6                        → Bn not answered, T "4.6"
//   30863;"Petrov; Ivan                     → problem: a quote is opened and not closed
//
// The variant column says which variant of the faculty number's exercise the
// student was given (0 to 999, as a roster's third field does); an empty cell
// is the class's variant, and anything else makes the row unreadable:
//   faculty_number,variant,Bn
//   30861,3,-4.9                            → variant 3
//   30862,,13.5                             → the class's variant
//   30863,3a,13.5                           → problem: the variant '3a' is no whole number from 0 to 999
//
// A row that cannot be read keeps its place with its reason; nothing is
// dropped. Problems with the whole file (no header, no faculty number column,
// two columns for one quantity, a mapped column that is not there) throw
// AnswersError; a UTF-16 file throws EncodingError.

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/self_check.h"
#include "core/stress_report.h"
#include "teacher/message.h"
#include "teacher/text_encoding.h"

namespace veltara::teacher {

class AnswersError : public MessageError {
 public:
  using MessageError::MessageError;
};

// What a column means.
enum class KeyColumn { kFacultyNumber, kName, kEmail, kIdNumber, kVariant };

// One entry of a column map: the header as written, and the meanings of its
// cell (several for a cloze cell's parts, in order).
struct MappedColumn {
  std::string header;
  std::vector<std::string> meanings;

  bool operator==(const MappedColumn&) const = default;
};
using ColumnMap = std::vector<MappedColumn>;

// "Response 1=Bn,Response 2=Tn+B1": throws AnswersError for an entry without
// '=' or a meaning that names no column kind.
ColumnMap ParseColumnMap(std::string_view text);

// A row's answers, one per ClassAnswers::quantities, held in one string:
// a row's few short numbers then take one allocation, or none, where an
// optional string a slot took 40 bytes each. An empty text is an answer not
// given: a cell with anything in it never reads as empty (NumberText).
class RowAnswers {
 public:
  RowAnswers() = default;
  explicit RowAnswers(std::size_t unanswered);  // that many, none of them given

  void push_back(std::string_view answer);  // at most std::size(kAnswerableQuantities)
  std::size_t size() const { return count_; }
  // The i-th answer's text; none when it was not given.
  std::optional<std::string_view> operator[](std::size_t i) const;

  bool operator==(const RowAnswers&) const = default;

 private:
  std::string texts_;  // the answers one after another
  std::array<std::uint32_t, std::size(kAnswerableQuantities)> ends_{};  // where each ends in texts_
  std::size_t count_ = 0;
};

struct StudentRow {
  int line = 0;                       // its first line in the file, from 1
  std::string text;                   // the row as written, for the unmatched file
  std::vector<std::string> keys;      // the key cells exactly as written, one per ClassAnswers::keyHeaders
  std::string facultyNumber;          // the faculty number's cell, blanks around it dropped
  std::optional<int> variant;         // the variant cell's, 0 … 999; none when empty or there is no such column
  RowAnswers answers;                 // one per ClassAnswers::quantities
  Message problem;                    // why the row cannot be read; empty when it can

  bool operator==(const StudentRow&) const = default;
};

struct ClassAnswers {
  char separator = ',';
  TextEncoding encoding = TextEncoding::kUtf8;  // what the file was read as
  std::vector<std::string> keyHeaders;  // the key columns' header cells exactly as written, in the file's order
  std::vector<KeyColumn> keyKinds;      // what each of them is
  std::vector<Quantity> quantities;     // the quantities the file has columns for, in the report's order
  std::vector<StudentRow> rows;         // every line with text after the header, in order
};

// Reads the whole file's bytes; `map` overrides and extends what the header names.
// An answer's text comes back with '.' as its decimal point and '-' as its
// minus sign.
ClassAnswers ParseClassAnswers(std::string_view bytes, const ColumnMap& map = {});

// The meaning of a header cell or a map's name, or nothing.
std::optional<KeyColumn> KeyColumnNamed(std::string_view header);
std::optional<Quantity> QuantityNamed(std::string_view header);

// An answer cell as a number's text: blanks dropped, ',' as '.', U+2212 as '-'.
std::string NumberText(std::string_view cell);

// Whether an answer's NumberText is a whole number as a spreadsheet writes
// one: [sign] digits [. digits], or [sign] . digits, then an optional
// exponent E [sign] digits. Nothing else, a NUL byte included.
//   "13.51", "-4.6", "1.", ".5", "1.2E-3" → true
//   "", ".", "1e", "1e+", "13.51<NUL>junk", "1.2.3", "12 3" → false
bool IsAnswerNumber(std::string_view number);

// A cloze cell's parts, by number from 1: "part 1: 12.5; part 2: -40" →
// {"12.5", "-40"}; a part left out is empty. Without "part N:" labels the
// parts are the cell's pieces between semicolons, in order.
std::vector<std::string> ClozeParts(std::string_view cell);

}  // namespace veltara::teacher
