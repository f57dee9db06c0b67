// SPDX-License-Identifier: GPL-3.0-or-later
// A teacher's class roster, any bytes at all (a spreadsheet's CSV in whatever
// encoding the teacher's machine wrote), read as veltara-report reads it and
// planned into the pages of the sheets or the booklet, without drawing them.
// Checked against a reading of the lines worked out here:
//   - nothing throws but EncodingError for UTF-16; the arithmetic's mode is
//     as it was;
//   - every row gets exactly one planned page, in order, with the number of
//     its first line; without a quote in the file a row is a line, so page n
//     is the n-th line that holds more than blanks;
//   - a page is the document's own (sheet or solution) exactly when its line
//     gives an exercise, and otherwise a fault naming that line, with the
//     reader's reason when the line could not be read;
//   - the texts a page shows are UTF-8 without a line end; a line was marked
//     repaired exactly when the file's UTF-8 mark says UTF-8 and its bytes
//     were not (without the mark such a file is Windows-1251, never repaired);
//   - a solution page's exercise was solved, a sheet's was not;
//   - a line's own variant is 0 … 999, and an exercise is of the line's own
//     variant, else of the document's (chosen by byte 0's bit 3), with the
//     values the derivation gives for that variant.
//
// Input: byte 0 chooses the document (even: sheets, odd: solutions), by its
// next two bits the decimal separator, so that '0' is sheets with '.', '1'
// solutions with '.', '2' sheets with ',' and '3' solutions with ',', by
// bit 3 the document's variant (0, or 7 when set) and by bit 4 the
// documents' language (set: English, whose own words around the roster's
// hold no Cyrillic). The rest is the roster's text.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "teacher/document_text.h"
#include "teacher/roster.h"
#include "teacher/roster_plan.h"
#include "core/decimal_separator.h"
#include "core/extended.h"
#include "fuzz_support.h"

namespace {

using veltara::teacher::PlannedPage;
using veltara::teacher::RosterDocument;
using veltara::fuzz::Escaped;
using veltara::fuzz::Expect;
using veltara::fuzz::IsUtf8;

struct Line {
  int number = 0;  // from 1, blank lines counted
  std::string_view bytes;
};

// The lines that hold something besides spaces and tabs, split at LF with
// one CR before it dropped, after a UTF-8 byte-order mark at the start.
std::vector<Line> LinesWithText(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  std::vector<Line> lines;
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\n') ++end;
    std::string_view line = text.substr(start, end - start);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    bool blank = true;
    for (const char c : line) blank = blank && (c == ' ' || c == '\t');
    if (!blank) lines.push_back({number, line});
    start = end + 1;
  }
  return lines;
}

// U+0400 … U+04FF: UTF-8 lead bytes 0xD0 … 0xD3.
bool HoldsCyrillic(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0xD0 && static_cast<unsigned char>(c) <= 0xD3) return true;
  }
  return false;
}

// A text a page shows: UTF-8, on one line.
void ExpectShowable(std::string_view text, const std::string& what) {
  Expect(IsUtf8(text), what + " is not UTF-8: '" + Escaped(text) + "'");
  Expect(text.find('\n') == std::string_view::npos, what + " holds a line end: '" + Escaped(text) + "'");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  veltara::SetArithmeticMode();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const RosterDocument document = data[0] % 2 == 0 ? RosterDocument::kSheets : RosterDocument::kSolutions;
  veltara::SetDecimalSeparator(veltara::fuzz::SeparatorFromSelector(static_cast<std::uint8_t>(data[0] >> 1)));
  // The fourth bit: the documents in English.
  const veltara::Language language = (data[0] & 0x10) != 0 ? veltara::Language::kEnglish : veltara::Language::kBulgarian;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const int documentVariant = (data[0] & 8) != 0 ? 7 : 0;

  veltara::teacher::RosterPlan plan;
  try {
    std::istringstream in(text);
    veltara::teacher::Roster roster = veltara::teacher::ReadRoster(in);
    Expect(!in.bad(), "reading the roster from memory failed");
    plan = veltara::teacher::PlanRosterDocument(std::move(roster.entries), document, documentVariant, language);
  } catch (const veltara::teacher::EncodingError&) {
    return 0;
  } catch (const std::exception& error) {
    veltara::fuzz::Finding(std::string("reading or planning the roster threw: ") + error.what());
  }
  veltara::fuzz::ExpectArithmeticMode("planning the roster");

  const std::vector<Line> lines = LinesWithText(text);
  const bool marked = text.starts_with("\xEF\xBB\xBF");
  // Without a quote no row spans lines, and the lines worked out here are the rows.
  const bool quoteFree = text.find('"') == std::string::npos;
  Expect(plan.document == document, "the plan is of the other document");
  Expect(plan.exercises.size() == plan.pages.size(), "not one exercise per page");
  Expect(quoteFree ? plan.pages.size() == lines.size() : plan.pages.size() <= lines.size(),
         std::to_string(lines.size()) + " lines with text, but " + std::to_string(plan.pages.size()) + " pages and " +
             std::to_string(plan.exercises.size()) + " exercises");
  const PlannedPage::Content exercisePage =
      document == RosterDocument::kSheets ? PlannedPage::Content::kSheet : PlannedPage::Content::kSolution;
  std::size_t usable = 0;
  for (std::size_t n = 0; n < plan.pages.size(); ++n) {
    const PlannedPage& page = plan.pages[n];
    const veltara::teacher::RosterExercise& exercise = plan.exercises[n];
    const veltara::teacher::RosterEntry& entry = exercise.entry;
    const std::string where = "page " + std::to_string(n + 1) + " (line " + std::to_string(entry.line) + ": '" +
                              Escaped(entry.facultyNumber) + "')";
    Expect(page.exercise == n, where + " shows exercise " + std::to_string(page.exercise));
    Expect(n == 0 || entry.line > plan.exercises[n - 1].entry.line, where + " does not follow the page before");
    if (quoteFree) {
      Expect(entry.line == lines[n].number, where + " is said to be line " + std::to_string(entry.line) + ", not " +
                                                std::to_string(lines[n].number));
      Expect(entry.repaired == (marked && !IsUtf8(lines[n].bytes)),
             where + (entry.repaired ? " was repaired" : " was not repaired"));
    }
    ExpectShowable(entry.facultyNumber, where + ": the faculty number");
    ExpectShowable(entry.name, where + ": the name");
    Expect(!entry.variant || (*entry.variant >= 0 && *entry.variant <= veltara::kLargestVariant),
           where + ": variant out of range");
    Expect(exercise.variant == entry.variant.value_or(documentVariant),
           where + " is of variant " + std::to_string(exercise.variant));
    if (exercise.valid) {
      ++usable;
      Expect(entry.problem.empty(), where + " gives an exercise though it cannot be read");
      Expect(page.content == exercisePage && page.fault.empty(), where + " gives an exercise but not its page");
      Expect(!exercise.values.sigmaX.empty() && !exercise.values.sigmaY.empty() && !exercise.values.tauXY.empty() &&
                 !exercise.values.alpha.empty(),
             where + " gives an exercise without its four values");
      Expect(exercise.values == veltara::DeriveInitialValues(entry.facultyNumber, exercise.variant).values,
             where + ": not the values of its variant");
      Expect(exercise.solution.report.empty() == (document == RosterDocument::kSheets),
             where + (document == RosterDocument::kSheets ? ": a sheet was solved" : ": a solution is missing"));
      // The sheet's own words around the roster's: one language throughout.
      std::vector<std::string> said = {veltara::teacher::FacultyNumberLine({}, language)};
      for (const veltara::SectionHeading& task : veltara::ReportSectionHeadings(exercise.values.alpha)) {
        for (const std::string& line : veltara::teacher::TaskLines(task, language)) said.push_back(line);
      }
      for (const std::string& text : said) {
        ExpectShowable(text, where + ": a task");
        Expect(language == veltara::Language::kBulgarian || !HoldsCyrillic(text),
               where + ": Cyrillic in English: '" + Escaped(text) + "'");
      }
    } else {
      const std::string named = "line " + std::to_string(entry.line) + ": ";
      Expect(page.content == PlannedPage::Content::kFault, where + " gives no exercise but is not a fault page");
      Expect(page.fault.starts_with(named) && page.fault.size() > named.size(),
             where + " has the fault '" + Escaped(page.fault) + "'");
      Expect(entry.problem.empty() || page.fault == named + "cannot be read: " + entry.problem.english(),
             where + " cannot be read, but its fault says '" + Escaped(page.fault) + "'");
    }
  }
  Expect(plan.usable == usable, "the plan counts " + std::to_string(plan.usable) + " usable pages, not " +
                                    std::to_string(usable));
  return 0;
}
