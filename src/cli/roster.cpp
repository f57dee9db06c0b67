// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/roster.h"

#include <ios>
#include <iterator>

#include "core/exceptions.h"
#include "core/utf8.h"

namespace veltara::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kBlanks = " \t";

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The text with every byte that starts no well-formed sequence replaced by U+FFFD.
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

struct Field {
  std::string text;
  bool quoted = false;
};

// Reads one field from `pos` up to the comma after it (pos then stands past
// that comma) or the end of the line (pos then is npos). Returns false with
// `problem` set when the field is malformed.
bool NextField(std::string_view line, std::size_t& pos, Field& field, std::string& problem) {
  const std::size_t start = line.find_first_not_of(kBlanks, pos);
  if (start == std::string_view::npos || line[start] != '"') {
    const std::size_t comma = line.find(',', pos);
    field = {std::string(line.substr(pos, comma == std::string_view::npos ? comma : comma - pos)), false};
    pos = comma == std::string_view::npos ? comma : comma + 1;
    return true;
  }
  field = {{}, true};
  std::size_t i = start + 1;
  for (;;) {
    const std::size_t quote = line.find('"', i);
    if (quote == std::string_view::npos) {
      problem = "a quote is opened and not closed";
      return false;
    }
    field.text.append(line.substr(i, quote - i));
    if (quote + 1 < line.size() && line[quote + 1] == '"') {
      field.text += '"';
      i = quote + 2;
      continue;
    }
    i = quote + 1;
    break;
  }
  const std::size_t after = line.find_first_not_of(kBlanks, i);
  if (after == std::string_view::npos) {
    pos = after;
    return true;
  }
  if (line[after] != ',') {
    problem = "text follows a closing quote";
    return false;
  }
  pos = after + 1;
  return true;
}

}  // namespace

RosterEntry ParseRosterLine(std::string_view line, int lineNumber) {
  RosterEntry entry;
  entry.line = lineNumber;
  std::vector<Field> fields;
  std::size_t pos = 0;
  while (pos != std::string_view::npos) {
    Field field;
    if (!NextField(line, pos, field, entry.problem)) {
      // Nothing of the line can be trusted; the page shows it as it stands.
      entry.facultyNumber = RepairUtf8(line, entry.repaired);
      return entry;
    }
    fields.push_back(std::move(field));
  }
  if (fields.size() > 2) {
    entry.problem = "more than two fields (put a name that holds a comma in double quotes)";
    entry.facultyNumber = RepairUtf8(line, entry.repaired);
    return entry;
  }
  const Field& number = fields[0];
  entry.facultyNumber = RepairUtf8(number.quoted ? std::string_view(number.text) : number.text, entry.repaired);
  if (fields.size() == 2) {
    const Field& name = fields[1];
    entry.name = RepairUtf8(name.quoted ? std::string_view(name.text) : TrimBlanks(name.text), entry.repaired);
  }
  return entry;
}

std::vector<RosterEntry> ParseRoster(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<RosterEntry> entries;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.find_first_not_of(kBlanks) == std::string_view::npos) continue;
    entries.push_back(ParseRosterLine(line, lineNumber));
  }
  return entries;
}

std::vector<RosterEntry> ReadRoster(std::istream& in) {
  std::string text;
  try {
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    // libstdc++'s file buffer throws when the operating system refuses to
    // read (a folder given as the roster): the stream's state tells the caller.
    in.setstate(std::ios::badbit);
    return {};
  }
  return ParseRoster(text);
}

std::vector<RosterExercise> PrepareExercises(std::vector<RosterEntry> entries, bool solve) {
  std::vector<RosterExercise> exercises;
  exercises.reserve(entries.size());
  for (RosterEntry& entry : entries) {
    RosterExercise exercise{std::move(entry), false, {}, {}};
    if (exercise.entry.problem.empty()) {
      Derivation derivation = DeriveInitialValues(exercise.entry.facultyNumber);
      exercise.valid = derivation.succeeded();
      exercise.values = std::move(derivation.values);
    }
    if (exercise.valid && solve) {
      // Derived values always convert; a failure here would be a fault of the
      // derivation, and the page then says the number cannot be used.
      try {
        exercise.solution = SolveStressReport(exercise.values);
      } catch (const Exception&) {
        exercise.valid = false;
      }
    }
    exercises.push_back(std::move(exercise));
  }
  return exercises;
}

std::string EntryFault(const RosterExercise& exercise) {
  if (exercise.valid) return {};
  const RosterEntry& entry = exercise.entry;
  const std::string where = "line " + std::to_string(entry.line) + ": ";
  if (!entry.problem.empty()) return where + "cannot be read: " + entry.problem;
  return where + "'" + entry.facultyNumber + "' is not a valid faculty number (it needs four leading digits)";
}

}  // namespace veltara::cli
