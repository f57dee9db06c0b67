// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/roster.h"

#include <ios>
#include <iterator>

#include "core/exceptions.h"
#include "teacher/csv.h"

namespace veltara::teacher {

RosterEntry ParseRosterLine(std::string_view line, int lineNumber) {
  RosterEntry entry;
  entry.line = lineNumber;
  CsvLine split = SplitCsvLine(line);
  entry.problem = std::move(split.problem);
  if (entry.problem.empty() && split.cells.size() > 2) {
    entry.problem = "more than two fields (put a name that holds a comma in double quotes)";
  }
  if (!entry.problem.empty()) {
    // Nothing of the line can be trusted; the page shows it as it stands.
    entry.facultyNumber = RepairUtf8(line, entry.repaired);
    return entry;
  }
  entry.facultyNumber = RepairUtf8(split.cells[0].text, entry.repaired);
  if (split.cells.size() == 2) {
    const CsvCell& name = split.cells[1];
    entry.name = RepairUtf8(name.quoted ? std::string_view(name.text) : TrimBlanks(name.text), entry.repaired);
  }
  return entry;
}

std::vector<RosterEntry> ParseRoster(std::string_view text) {
  std::vector<RosterEntry> entries;
  for (const TextLine& line : LinesWithText(text)) entries.push_back(ParseRosterLine(line.text, line.number));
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

}  // namespace veltara::teacher
