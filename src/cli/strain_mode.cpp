// SPDX-License-Identifier: GPL-3.0-or-later
// --strain, --rosette, --strain-exercise: section 6 of the report, strain at
// a point; from a rosette with E and ν, then the report of the stresses the
// gauges measured, at α. And --answer-key --kind strain: the rosette
// exercises' key.

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "cli/exit_status.h"
#include "cli/mode_support.h"
#include "cli/modes.h"
#include "core/decimal_separator.h"
#include "core/strain_exercise.h"
#include "core/strain_section.h"
#include "teacher/answer_key.h"
#include "teacher/csv.h"

namespace veltara::cli {
namespace {

// The columns stand in the order StrainKeyRow appends them: the faculty number, six given texts,
// the ten quantities of kKeyColumns, then the status, 18 in all. A column added here needs its
// field at the same place there.
constexpr char kStrainKeyHeader[] =
    "faculty_number,rosette,ea,eb,ec,E,ni,ex,ey,gxy,e1,e2,beta1,gmax,Bx,By,Txy,status";
// In the header's order from ex to Txy. The size of this array also sets how many empty fields a
// row without an exercise gets.
constexpr StrainQuantity kKeyColumns[] = {
    StrainQuantity::Ex, StrainQuantity::Ey, StrainQuantity::Gxy, StrainQuantity::E1, StrainQuantity::E2,
    StrainQuantity::Beta1, StrainQuantity::Gmax, StrainQuantity::Bx, StrainQuantity::By, StrainQuantity::Txy,
};

// One row of the key, ending in CRLF. A bad number or a failed calculation is told in the status
// column instead of thrown, so one such line does not stop the rest of the key.
std::string StrainKeyRow(std::string_view facultyNumber) {
  std::string row = teacher::CsvField(facultyNumber);
  const auto field = [&row](std::string_view text) { row += ','; row += teacher::CsvField(text); };
  const StrainDerivation derivation = DeriveStrainExercise(facultyNumber);
  if (!derivation.exercise) {
    // Keeps the status in its column: 6 + 10 = 16 commas leave the given texts and the quantities
    // empty, and the comma that opens the status text is the 17th, as in a full row of 18 fields.
    row.append(6 + std::size(kKeyColumns), ',');
    return row + ",invalid faculty number\r\n";
  }
  const StrainExercise& x = *derivation.exercise;
  for (const std::string* text : {&x.rosette, &x.ea, &x.eb, &x.ec, &x.e, &x.nu}) field(*text);
  StrainFigures figures;
  try {
    figures = SolveStrainFigures(StrainExerciseTexts(x));
  } catch (const Exception&) {
    // The row is still finished after a throw: the given texts are already in it, and this flag
    // turns its status into "calculation fault".
    figures.complete = false;
  }
  // A quantity without a value still takes its field, empty, so those after it do not shift to the
  // left.
  for (StrainQuantity q : kKeyColumns) field(figures[q].value_or(""));
  return row + (figures.complete ? ",ok\r\n" : ",calculation fault\r\n");
}

// The section's texts from the arguments; none after the faculty number's
// fault on standard error.
std::optional<StrainTexts> TextsOf(const StrainArguments& arguments, std::string& prefix) {
  if (arguments.source == StrainArguments::Source::kExercise) {
    // The faculty number is dereferenced unchecked: the kExercise source must come with one.
    const StrainDerivation derivation = DeriveStrainExercise(*arguments.facultyNumber);
    if (!derivation.exercise) {
      // The same two lines as the plane exercise's fault.
      std::fprintf(stderr, "%s\n%s\n", kFacultyNumberFaultCyrillic, kFacultyNumberFaultLatin);
      return std::nullopt;
    }
    const StrainExercise& x = *derivation.exercise;
    // Only an exercise fills the prefix, since its values were derived and not typed; for the
    // other sources it stays as the caller passed it.
    prefix = "rosette = " + x.rosette + "\nea = " + x.ea + "\neb = " + x.eb + "\nec = " + x.ec + "\nE = " + x.e +
             "\nni = " + x.nu + "\n\n";
    return StrainExerciseTexts(x);
  }
  // At least three values must be there, as the indexing checks nothing.
  const std::vector<std::string>& v = arguments.values;
  const std::string rosette = arguments.source == StrainArguments::Source::kRosette ? arguments.rosette : "";
  return StrainTexts{rosette, v[0], v[1], v[2], arguments.theta, arguments.e, arguments.nu};
}

}  // namespace

int RunStrain(const StrainArguments& arguments) {
  std::string prefix;
  const std::optional<StrainTexts> texts = TextsOf(arguments, prefix);
  if (!texts) return kExitBadValue;
  const Presentation presentation = CurrentPresentation(arguments.language);
  StrainSolution solution;
  Report measured;
  try {
    solution = SolveStrainSection(*texts, presentation);
    // From a rosette with E and ν, the report of what the gauges measured,
    // solved before anything is written so that a bad α writes nothing.
    const bool report = arguments.source == StrainArguments::Source::kRosette && !texts->e.empty();
    if (report) {
      const std::string alpha = arguments.alpha.value_or("0");
      // With no stresses to be had from the figures, `measured` stays empty and the section is
      // printed alone.
      if (const std::optional<InitialValues> stresses = MeasuredStresses(solution.figures, alpha)) {
        measured = MeasuredStressesHeading(alpha, arguments.language);
        measured.push_back(ReportEvent::Line(""));
        const Report plane = SolveStressReport(*stresses, presentation).report;
        measured.insert(measured.end(), plane.begin(), plane.end());
      }
    }
  } catch (const EStrainInput& error) {
    // Caught apart from the other exceptions because it ends in kExitUsage, not kExitBadValue.
    PrintError(error.message());
    return kExitUsage;
  } catch (const Exception& error) {
    PrintException(error);
    return kExitBadValue;
  }
  Write(prefix + LinesText(solution.section) + (measured.empty() ? std::string() : "\n" + LinesText(measured)));
  // A fault inside either report does not hold back its lines; they are written above, and only
  // the exit status tells of it.
  return EndedByFault(solution.section) || EndedByFault(measured) ? kExitFault : kExitComplete;
}

int RunStrainAnswerKey(const AnswerKeyArguments& arguments) {
  std::ifstream file;
  std::istream* in = OpenInput(arguments.file, file);
  if (in == nullptr) return kExitNoInput;
  BoundedInput bounded(*in);
  std::istream stream(&bounded);
  std::string out = std::string(kStrainKeyHeader) + "\r\n";
  std::string line;
  int number = 0;
  while (std::getline(stream, line)) {
    // Blank lines are counted too, so the number in a message is the line's place in the input.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (teacher::IsBlankLine(line)) continue;
    if (teacher::StartsAFormula(line)) {
      const std::string shown = teacher::ShownInLine(line);
      PrintError("line " + std::to_string(number) + ": '" + shown + "' would run as a formula in a spreadsheet; "
                 "the answer key writes it as \"'" + shown + "\"");
    }
    out += StrainKeyRow(line);
    // Written out in pieces of about 64 KiB, so a long input does not build up in memory. Rows
    // already written stay written if the reading fails later.
    if (out.size() >= (1 << 16)) {
      Write(out);
      out.clear();
    }
  }
  // The loop ends alike at the end of the input, at the size limit and at a read failure, so both
  // are ruled out before the last rows are written.
  if (bounded.exceeded()) return ReportTooLarge(arguments.file);
  if (bounded.bad()) {
    PrintError("reading the faculty numbers '" + arguments.file.value_or("-") + "' failed");
    return kExitNoInput;
  }
  Write(out);
  return kExitComplete;
}

}  // namespace veltara::cli
