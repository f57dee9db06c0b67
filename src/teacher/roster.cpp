// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/roster.h"

#include <ios>
#include <iterator>

#include "core/exceptions.h"
#include "teacher/csv.h"

namespace veltara::teacher {

namespace {

// What the roster's rows may be separated by, whichever comes first.
constexpr std::string_view kRosterSeparators = ",;\t";

// A text as a page's heading shows it: on one line.
std::string OnOneLine(std::string name) {
  for (char& c : name) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return name;
}

RosterEntry EntryOf(const CsvRow& row) {
  RosterEntry entry;
  entry.line = row.line;
  entry.problem = row.problem;
  if (entry.problem.empty() && row.cells.size() > 3) entry.problem = Message(TextId::kMoreThanThreeFields);
  // A third field is the variant; anything else there is most likely the rest
  // of a name that holds the separator, and the reason says how to mend it.
  std::string_view variant;
  if (entry.problem.empty() && row.cells.size() == 3) {
    const CsvCell& cell = row.cells[2];
    variant = cell.quoted ? std::string_view(cell.text) : TrimBlanks(cell.text);
    if (!variant.empty() && !ParseVariant(variant)) {
      bool repaired = false;
      entry.problem = Message(TextId::kBadRosterVariant, OnOneLine(RepairUtf8(variant, repaired)));
    }
  }
  // The derivation reads up to a NUL, as the report's boxes do; in a file it
  // is a fault, and "30861<NUL>x" no faculty number.
  if (entry.problem.empty() && row.cells[0].text.find('\0') != std::string::npos) {
    entry.problem = Message(TextId::kNulInFacultyNumber);
  }
  if (!entry.problem.empty()) {
    // Nothing of the row can be trusted; the page shows it as it stands.
    entry.facultyNumber = OnOneLine(RepairUtf8(row.text, entry.repaired));
    return entry;
  }
  // A line break leaves no faculty number valid; the fault page shows it on one line.
  entry.facultyNumber = OnOneLine(RepairUtf8(row.cells[0].text, entry.repaired));
  if (!variant.empty()) entry.variant = ParseVariant(variant);
  if (row.cells.size() >= 2) {
    const CsvCell& name = row.cells[1];
    entry.name =
        OnOneLine(RepairUtf8(name.quoted ? std::string_view(name.text) : TrimBlanks(name.text), entry.repaired));
  }
  return entry;
}

}  // namespace

RosterEntry ParseRosterLine(std::string_view line, int lineNumber) {
  CsvReader reader(line);
  CsvRow row;
  if (!reader.nextWithAnyOf(row, kRosterSeparators)) row.cells = {{}};
  row.line = lineNumber;
  row.text = line;
  return EntryOf(row);
}

Roster ParseRoster(std::string_view bytes) {
  const TeacherText text(bytes);
  Roster roster;
  roster.encoding = text.encoding();
  CsvReader reader(text.text());
  CsvRow row;
  while (reader.nextWithAnyOf(row, kRosterSeparators)) roster.entries.push_back(EntryOf(row));
  return roster;
}

Roster ReadRoster(std::istream& in) {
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

std::vector<RosterExercise> PrepareExercises(std::vector<RosterEntry> entries, bool solve, int variant, Language language) {
  std::vector<RosterExercise> exercises;
  exercises.reserve(entries.size());
  for (RosterEntry& entry : entries) {
    const int own = entry.variant.value_or(variant);
    RosterExercise exercise{std::move(entry), false, own, {}, {}};
    if (exercise.entry.problem.empty()) {
      Derivation derivation = DeriveInitialValues(exercise.entry.facultyNumber, exercise.variant);
      exercise.valid = derivation.succeeded();
      exercise.values = std::move(derivation.values);
    }
    if (exercise.valid && solve) {
      // Derived values always convert; a failure here would be a fault of the
      // derivation, and the page then says the number cannot be used.
      try {
        exercise.solution = SolveStressReport(exercise.values, language);
      } catch (const Exception&) {
        exercise.valid = false;
      }
    }
    exercises.push_back(std::move(exercise));
  }
  return exercises;
}

Message EntryMessage(const RosterExercise& exercise) {
  if (exercise.valid) return {};
  const RosterEntry& entry = exercise.entry;
  if (!entry.problem.empty()) return Message(TextId::kCannotBeRead, entry.problem);
  return Message(TextId::kInvalidFacultyNumber, entry.facultyNumber);
}

std::string VariantLine(int variant, Language language) {
  if (variant == 0) return {};
  return Say(WordsOf(TextId::kVariantLine, {Words::Same(std::to_string(variant))}), language);
}

std::string EntryFault(const RosterExercise& exercise) {
  if (exercise.valid) return {};
  const Words line = WordsOf(TextId::kOnLine, {Words::Same(std::to_string(exercise.entry.line))});
  return line.english + ": " + EntryMessage(exercise).english();
}

}  // namespace veltara::teacher
