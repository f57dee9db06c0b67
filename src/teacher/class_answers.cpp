// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/class_answers.h"

#include <algorithm>
#include <array>
#include <utility>
#include <variant>

#include "core/initial_values.h"
#include "core/self_check.h"
#include "core/utf8.h"
#include "teacher/csv.h"
#include "teacher/text_encoding.h"

namespace veltara::teacher {
namespace {

// Turns the bytes of a class file into ClassAnswers. The text is decoded, the separator is chosen
// from the header row, the header cells and the map become a Layout, and that one Layout is then
// applied to each later row. Faults of the header or the map throw AnswersError, while a fault of
// a single row is stored in its problem and reading goes on. Header cells and map names are looked
// up in the same alias table, so both accept the same spellings.
constexpr std::string_view kMinusSign = "\xE2\x88\x92";  // U+2212

// A header as compared: ASCII and Cyrillic letters in lower case, without
// blanks, '_', '-' and '.', so "Faculty number", "faculty_number" and
// "FACULTY-NUMBER" are one name.
std::string Folded(std::string_view header) {
  std::string folded;
  for (std::size_t pos = 0; pos < header.size();) {
    const std::size_t length = utf8::CharacterLength(header, pos);
    const std::string_view character = header.substr(pos, length);
    pos += length;
    if (length == 1) {
      const char c = character[0];
      if (c == ' ' || c == '\t' || c == '_' || c == '-' || c == '.') continue;
      folded += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      continue;
    }
    const char32_t code = utf8::SingleCharacter(character);
    // Capitals and small letters from А to Я lie in two runs in the same order, so one offset fits
    // them all: А (U+0410) becomes а (U+0430).
    if (code >= U'А' && code <= U'Я') {
      folded += utf8::Encode(code + (U'а' - U'А'));
    } else if (code == U'Σ' || code == U'Τ' || code == U'Α') {
      // The distance is 32 for these three letters as well: Σ (U+03A3) becomes σ (U+03C3), and Α
      // (U+0391) becomes α (U+03B1).
      folded += utf8::Encode(code + (U'σ' - U'Σ'));
    } else {
      folded.append(character);
    }
  }
  return folded;
}

// One spelling of a column name and what it stands for. The spelling must be exactly what Folded
// returns, because AliasOf compares for equality: an entry "faculty_number" would never match,
// "facultynumber" does.
struct Alias {
  std::string_view folded;
  std::variant<KeyColumn, Quantity> meaning;
};

// Every name a column goes by, already folded. The report's own names come
// first; then English, Greek, Bulgarian and its Latin transliteration.
constexpr Alias kAliases[] = {
    {"facultynumber", KeyColumn::kFacultyNumber},
    {"fn", KeyColumn::kFacultyNumber},
    {"facno", KeyColumn::kFacultyNumber},
    {"studentnumber", KeyColumn::kFacultyNumber},
    {"факултетенномер", KeyColumn::kFacultyNumber},
    {"факномер", KeyColumn::kFacultyNumber},
    {"фн", KeyColumn::kFacultyNumber},
    {"fakultetennomer", KeyColumn::kFacultyNumber},
    {"name", KeyColumn::kName},
    {"fullname", KeyColumn::kName},
    {"student", KeyColumn::kName},
    {"име", KeyColumn::kName},
    {"имеифамилия", KeyColumn::kName},
    {"студент", KeyColumn::kName},
    {"ime", KeyColumn::kName},
    {"imeifamiliq", KeyColumn::kName},
    {"variant", KeyColumn::kVariant},
    {"variantno", KeyColumn::kVariant},
    {"variantnumber", KeyColumn::kVariant},
    {"вариант", KeyColumn::kVariant},
    {"номернавариант", KeyColumn::kVariant},
    {"nomernavariant", KeyColumn::kVariant},
    {"email", KeyColumn::kEmail},
    {"emailaddress", KeyColumn::kEmail},
    {"mail", KeyColumn::kEmail},
    {"имейл", KeyColumn::kEmail},
    {"електроннапоща", KeyColumn::kEmail},
    {"imeil", KeyColumn::kEmail},
    {"idnumber", KeyColumn::kIdNumber},
    {"id", KeyColumn::kIdNumber},
    {"studentid", KeyColumn::kIdNumber},
    {"егн", KeyColumn::kIdNumber},
    {"идентификационенномер", KeyColumn::kIdNumber},
    {"identifikacionennomer", KeyColumn::kIdNumber},
    {"bn", Quantity::Bn},
    {"sigman", Quantity::Bn},
    {"σn", Quantity::Bn},
    {"tn", Quantity::Tn},
    {"taun", Quantity::Tn},
    {"τn", Quantity::Tn},
    {"b1", Quantity::B1},
    {"sigma1", Quantity::B1},
    {"σ1", Quantity::B1},
    {"b2", Quantity::B2},
    {"sigma2", Quantity::B2},
    {"σ2", Quantity::B2},
    {"alfa1", Quantity::Alfa1},
    {"alpha1", Quantity::Alfa1},
    {"α1", Quantity::Alfa1},
    {"alfa2", Quantity::Alfa2},
    {"alpha2", Quantity::Alfa2},
    {"α2", Quantity::Alfa2},
    {"t", Quantity::TauExtreme},
    {"t(max/min)", Quantity::TauExtreme},
    {"tmaxmin", Quantity::TauExtreme},
    {"taumax", Quantity::TauExtreme},
    {"τmax", Quantity::TauExtreme},
    {"τ(max/min)", Quantity::TauExtreme},
    {"bsr", Quantity::Bsr},
    {"sigmamean", Quantity::Bsr},
    {"sigmam", Quantity::Bsr},
    {"σср", Quantity::Bsr},
    {"σm", Quantity::Bsr},
    // The English report's names and their ASCII forms (docs/notation.md).
    {"sn", Quantity::Bn},
    {"s1", Quantity::B1},
    {"s2", Quantity::B2},
    {"thetap1", Quantity::Alfa1},
    {"θp1", Quantity::Alfa1},
    {"thetap2", Quantity::Alfa2},
    {"θp2", Quantity::Alfa2},
    {"tmax", Quantity::TauExtreme},
    {"savg", Quantity::Bsr},
    {"sigmaavg", Quantity::Bsr},
    {"σavg", Quantity::Bsr},
};

// Folds the header once and returns the first entry equal to it, or null when the name has no
// known meaning. Folding keeps brackets and slashes, so "T(max/min)" and "T_max_min" need an entry
// each. The pointer leads into a constant table and stays valid.
const Alias* AliasOf(std::string_view header) {
  const std::string folded = Folded(header);
  for (const Alias& alias : kAliases) {
    if (alias.folded == folded) return &alias;
  }
  return nullptr;
}

// The separator the header row holds most of, outside quotes; the header row
// ends at the first line end outside quotes.
char DetectSeparator(std::string_view text) {
  std::array<int, 3> counts{};  // tab, semicolon, comma: the order ties go by
  bool quoted = false;
  for (const char c : text) {
    // A doubled quote inside a quoted cell flips the flag twice and leaves it as it was, so cells
    // need not be parsed here.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n') break;
    if (c == '\t') ++counts[0];
    if (c == ';') ++counts[1];
    if (c == ',') ++counts[2];
  }
  constexpr std::array<char, 3> kSeparators = {'\t', ';', ','};
  const auto most = std::max_element(counts.begin(), counts.end());
  // max_element returns the first of equal maxima, so one semicolon and one comma give ';'. A
  // header row without any of the three, as in a file of one column, is read with a comma.
  return *most == 0 ? ',' : kSeparators[static_cast<std::size_t>(most - counts.begin())];
}

bool IsUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = utf8::WellFormedLength(text, pos);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

// Where an answer comes from: a cell, or one part of a cloze cell.
struct AnswerSource {
  Quantity quantity;
  std::size_t column;
  int part = 0;  // 0: the whole cell; k: its k-th part
};

// What the header row means, worked out once and then only read. keyColumns and keyKinds run in
// parallel. The order of answers is the order in which ReadRow stores a row's answers and
// ParseClassAnswers lists the quantities, and this is what ties the i-th answer to the i-th
// quantity.
struct Layout {
  std::vector<std::size_t> keyColumns;
  std::vector<KeyColumn> keyKinds;
  std::size_t facultyNumberColumn = 0;
  std::optional<std::size_t> variantColumn;
  std::vector<AnswerSource> answers;  // in the report's order
};

// The meanings of one header cell: from the map when it names the column, else its own name.
std::vector<std::variant<KeyColumn, Quantity>> MeaningsOf(const std::string& header, const ColumnMap& map) {
  std::vector<std::variant<KeyColumn, Quantity>> meanings;
  const std::string_view trimmed = TrimBlanks(header);
  for (const MappedColumn& mapped : map) {
    if (TrimBlanks(mapped.header) != trimmed) continue;
    // Each name in the map must have an alias, since the pointer is used untested; ParseColumnMap
    // throws for a name that has none.
    for (const std::string& name : mapped.meanings) meanings.push_back(AliasOf(name)->meaning);
    return meanings;
  }
  if (const Alias* alias = AliasOf(header)) meanings.push_back(alias->meaning);
  return meanings;
}

// Checks that each mapped header is present before it reads any meaning, then walks the header
// cells from left to right and sorts the answers at the end. A column with several meanings may be
// a key column and an answer source at once.
Layout LayOutColumns(const std::vector<CsvCell>& header, const ColumnMap& map) {
  for (const MappedColumn& mapped : map) {
    const bool present = std::any_of(header.begin(), header.end(), [&](const CsvCell& cell) {
      return TrimBlanks(cell.text) == TrimBlanks(mapped.header);
    });
    if (!present) throw AnswersError(Message(TextId::kMapColumnMissing, mapped.header));
  }
  Layout layout;
  bool facultyNumber = false;
  std::vector<Quantity> seen;
  for (std::size_t column = 0; column < header.size(); ++column) {
    const auto meanings = MeaningsOf(header[column].text, map);
    std::optional<KeyColumn> key;
    for (std::size_t part = 0; part < meanings.size(); ++part) {
      if (const auto* kind = std::get_if<KeyColumn>(&meanings[part])) {
        // A column is listed once among the keys, under its first key meaning, however many the
        // map gives it.
        if (!key) key = *kind;
        if (*kind == KeyColumn::kVariant) {
          if (layout.variantColumn) throw AnswersError(Message(TextId::kVariantTwice));
          layout.variantColumn = column;
        }
        if (*kind != KeyColumn::kFacultyNumber) continue;
        if (facultyNumber) throw AnswersError(Message(TextId::kFacultyNumberTwice));
        facultyNumber = true;
        layout.facultyNumberColumn = column;
        continue;
      }
      const Quantity quantity = std::get<Quantity>(meanings[part]);
      // Two spellings of one quantity count as a repeat: "B1" beside "sigma1" throws. Refusing
      // repeats also limits the number of answers, which RowAnswers keeps in an array of fixed
      // size.
      if (std::find(seen.begin(), seen.end(), quantity) != seen.end()) {
        throw AnswersError(Message(TextId::kAnswerTwice, std::string(AnswerName(quantity))));
      }
      seen.push_back(quantity);
      // Parts are counted over all the meanings, key ones included, so "fn+Bn" makes Bn part 2. A
      // single meaning gets 0, and its cell is then taken whole instead of being split at
      // semicolons.
      layout.answers.push_back({quantity, column, meanings.size() > 1 ? static_cast<int>(part) + 1 : 0});
    }
    if (key) {
      layout.keyColumns.push_back(column);
      layout.keyKinds.push_back(*key);
    }
  }
  if (!facultyNumber) {
    throw AnswersError(Message(TextId::kNoFacultyNumberColumn));
  }
  // The report's order, whatever the file's.
  std::stable_sort(layout.answers.begin(), layout.answers.end(), [](const AnswerSource& a, const AnswerSource& b) {
    const auto rank = [](Quantity q) {
      return std::find(std::begin(kAnswerableQuantities), std::end(kAnswerableQuantities), q) -
             std::begin(kAnswerableQuantities);
    };
    return rank(a.quantity) < rank(b.quantity);
  });
  return layout;
}

// Runs the checks in turn and returns at the first that fails, with the reason in problem. The
// line number and the text are set before any check, so a row that cannot be read can still be
// shown. The cells of the line passed in may be resized.
StudentRow ReadRow(CsvRow& line, std::size_t columns, const Layout& layout) {
  StudentRow row;
  row.line = line.line;
  row.text = std::string(line.text);
  // Gives a row that fails below one slot per quantity too, so it can be indexed like the others.
  row.answers = RowAnswers(layout.answers.size());
  if (!IsUtf8(line.text)) {
    row.problem = Message(TextId::kNotUtf8);
    return row;
  }
  if (!line.problem.empty()) {
    row.problem = Message(TextId::kCannotBeRead, line.problem);
    return row;
  }
  std::vector<CsvCell>& cells = line.cells;
  // Blank cells past the last column do no harm, but text there means the cells no longer line up
  // with the header: with ',' as the separator, "30861,13,51" under two columns has a third cell,
  // 51.
  for (std::size_t extra = columns; extra < cells.size(); ++extra) {
    if (!TrimBlanks(cells[extra].text).empty()) {
      row.problem = Message(TextId::kMoreCellsThanColumns);
      return row;
    }
  }
  // A short row is filled up with empty cells, so each column index in the layout is valid and the
  // missing answers read as not given.
  cells.resize(std::max(cells.size(), columns));
  row.keys.reserve(layout.keyColumns.size());
  for (const std::size_t column : layout.keyColumns) row.keys.push_back(cells[column].text);
  row.facultyNumber = std::string(TrimBlanks(cells[layout.facultyNumberColumn].text));
  // The derivation would read up to the NUL and grade "30861<NUL>x" as 30861.
  if (row.facultyNumber.find('\0') != std::string::npos) {
    row.problem = Message(TextId::kNulInFacultyNumber);
    return row;
  }
  if (layout.variantColumn) {
    const std::string_view variant = TrimBlanks(cells[*layout.variantColumn].text);
    if (!variant.empty()) {
      row.variant = ParseVariant(variant);
      if (!row.variant) {
        row.problem = Message(TextId::kBadAnswersVariant, std::string(variant));
        return row;
      }
    }
  }
  // Starts again from no answers: push_back adds after the slots already counted, so the ones set
  // above would otherwise stay in front.
  row.answers = RowAnswers();
  for (const AnswerSource& source : layout.answers) {
    std::string cell = cells[source.column].text;
    if (source.part > 0) {
      const std::vector<std::string> parts = ClozeParts(cell);
      // A part the cell does not have reads as not answered: with Bn+Tn, the cell "12.5" gives Bn
      // 12.5 and no Tn.
      cell = static_cast<std::size_t>(source.part) <= parts.size() ? parts[source.part - 1] : std::string();
    }
    // The text is stored even when it is no number; IsAnswerNumber is not asked here.
    row.answers.push_back(NumberText(cell));
  }
  return row;
}

}  // namespace

// The ends all stay 0, so each slot is an empty stretch of texts_ and reads as not given.
RowAnswers::RowAnswers(std::size_t unanswered) : count_(unanswered) {}

// Stores the text and where it ends; its start is the end of the one before. Pushing "13.51", ""
// and "-4.6" gives the ends 5, 5 and 9. One answer more than the array holds makes at() throw.
void RowAnswers::push_back(std::string_view answer) {
  texts_.append(answer);
  // No class file comes near 4 GiB (the command line refuses one above 64 MiB).
  ends_.at(count_++) = static_cast<std::uint32_t>(texts_.size());
}

// With the ends 5, 5 and 9, answer 1 begins and ends at 5 and is none, while answer 2 is the four
// characters from 5. The index must be below size(), and the view holds only while this object
// lives unchanged.
std::optional<std::string_view> RowAnswers::operator[](std::size_t i) const {
  const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
  if (ends_[i] == begin) return std::nullopt;
  return std::string_view(texts_).substr(begin, ends_[i] - begin);
}

// A name that stands for a quantity gives nothing here, just as a key column's name gives nothing
// in QuantityNamed, so at most one of the two has an answer for a given name.
std::optional<KeyColumn> KeyColumnNamed(std::string_view header) {
  const Alias* alias = AliasOf(header);
  if (alias == nullptr || !std::holds_alternative<KeyColumn>(alias->meaning)) return std::nullopt;
  return std::get<KeyColumn>(alias->meaning);
}

std::optional<Quantity> QuantityNamed(std::string_view header) {
  const Alias* alias = AliasOf(header);
  if (alias == nullptr || !std::holds_alternative<Quantity>(alias->meaning)) return std::nullopt;
  return std::get<Quantity>(alias->meaning);
}

ColumnMap ParseColumnMap(std::string_view text) {
  ColumnMap map;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view entry = text.substr(0, comma);
    text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
    // Blank entries are passed over, so a comma at the end of the map is allowed.
    if (TrimBlanks(entry).empty()) continue;
    // The last '=' divides the entry, so the header itself may contain one: "a=b=Bn" maps the
    // header "a=b" to Bn. A comma always ends the entry and cannot be part of a header.
    const std::size_t equals = entry.rfind('=');
    if (equals == std::string_view::npos || TrimBlanks(entry.substr(0, equals)).empty()) {
      throw AnswersError(Message(TextId::kBadMapEntry, std::string(entry)));
    }
    MappedColumn mapped{std::string(TrimBlanks(entry.substr(0, equals))), {}};
    std::string_view names = entry.substr(equals + 1);
    // The body runs at least once and again after each '+', so a missing name, as in "X=" or
    // "X=Bn+", is looked up too and refused.
    while (true) {
      const std::size_t plus = names.find('+');
      const std::string name(TrimBlanks(names.substr(0, plus)));
      if (AliasOf(name) == nullptr) {
        throw AnswersError(Message(TextId::kBadMapName, name));
      }
      mapped.meanings.push_back(name);
      if (plus == std::string_view::npos) break;
      names.remove_prefix(plus + 1);
    }
    map.push_back(std::move(mapped));
  }
  return map;
}

// Only the blanks at the ends are dropped, and each comma becomes a point. "1,234.5" therefore
// turns into "1.234.5", which IsAnswerNumber rejects.
std::string NumberText(std::string_view cell) {
  std::string number;
  const std::string_view trimmed = TrimBlanks(cell);
  for (std::size_t pos = 0; pos < trimmed.size();) {
    if (trimmed.substr(pos).starts_with(kMinusSign)) {
      number += '-';
      pos += kMinusSign.size();
      continue;
    }
    number += trimmed[pos] == ',' ? '.' : trimmed[pos];
    ++pos;
  }
  return number;
}

bool IsAnswerNumber(std::string_view number) {
  // Moves pos past a run of digits and returns its length, so the caller can tell an empty run
  // from a real one.
  const auto digits = [&number](std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < number.size() && number[pos] >= '0' && number[pos] <= '9') ++pos;
    return pos - start;
  };
  std::size_t pos = 0;
  if (pos < number.size() && (number[pos] == '-' || number[pos] == '+')) ++pos;
  std::size_t mantissa = digits(pos);
  if (pos < number.size() && number[pos] == '.') {
    ++pos;
    mantissa += digits(pos);
  }
  // Digits before and after the point are counted together, so "1." and ".5" pass with one digit
  // each and "." fails with none.
  if (mantissa == 0) return false;
  if (pos < number.size() && (number[pos] == 'e' || number[pos] == 'E')) {
    ++pos;
    if (pos < number.size() && (number[pos] == '-' || number[pos] == '+')) ++pos;
    if (digits(pos) == 0) return false;
  }
  // Anything left over makes it no number: "1.2.3" stops at the second point.
  return pos == number.size();
}

std::vector<std::string> ClozeParts(std::string_view cell) {
  std::vector<std::string> parts;
  std::size_t position = 0;
  while (true) {
    const std::size_t semicolon = cell.find(';');
    std::string_view piece = TrimBlanks(cell.substr(0, semicolon));
    ++position;
    // A piece without a label takes its place in the cell as its number; a label replaces that.
    // "part 2: -40; part 1: 12.5" gives {"12.5", "-40"}, and where two pieces claim one number the
    // later stands.
    std::size_t number = position;
    // "part 3: 12.5": the label says which part, whatever the order.
    if (Folded(piece.substr(0, 4)) == "part") {
      const std::size_t colon = piece.find(':');
      // Without a colon the length is 0, so no digits are found and the piece is kept whole.
      const std::string_view digits = TrimBlanks(piece.substr(4, colon == std::string_view::npos ? 0 : colon - 4));
      // Three digits at most keep stoi within range and limit the list a label can ask for to 999
      // parts.
      if (colon != std::string_view::npos && !digits.empty() && digits.size() <= 3 &&
          digits.find_first_not_of("0123456789") == std::string_view::npos) {
        number = static_cast<std::size_t>(std::stoi(std::string(digits)));
        piece = TrimBlanks(piece.substr(colon + 1));
      }
    }
    // "part 0" names no part and is dropped; the index number - 1 would wrap round for it.
    if (number > 0) {
      if (parts.size() < number) parts.resize(number);
      parts[number - 1] = std::string(piece);
    }
    if (semicolon == std::string_view::npos) break;
    cell.remove_prefix(semicolon + 1);
  }
  return parts;
}

ClassAnswers ParseClassAnswers(std::string_view bytes, const ColumnMap& map) {
  const TeacherText text(bytes);
  CsvReader reader(text.text());
  ClassAnswers answers;
  answers.encoding = text.encoding();
  // Taken before the first call of next, so it still includes the header row, where
  // DetectSeparator looks.
  const std::string_view rest = reader.rest();
  answers.separator = DetectSeparator(rest);
  CsvRow header;
  if (!reader.next(header, answers.separator)) throw AnswersError(Message(TextId::kNoHeaderRow));
  if (!header.problem.empty()) throw AnswersError(Message(TextId::kHeaderUnreadable, header.problem));
  const Layout layout = LayOutColumns(header.cells, map);
  // Header cells are copied untrimmed and in the order of keyColumns, which is also the order of
  // each row's keys.
  for (const std::size_t column : layout.keyColumns) answers.keyHeaders.push_back(header.cells[column].text);
  answers.keyKinds = layout.keyKinds;
  for (const AnswerSource& source : layout.answers) answers.quantities.push_back(source.quantity);
  // One row a line, at most: a large file's rows then never move as they grow.
  answers.rows.reserve(static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')) + 1);
  CsvRow line;
  while (reader.next(line, answers.separator)) {
    answers.rows.push_back(ReadRow(line, header.cells.size(), layout));
  }
  return answers;
}

}  // namespace veltara::teacher
