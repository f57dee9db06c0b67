// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plane stress state at a point, written as a worked, bilingual report.
//
// From σx, σy, τxy and the angle α (texts, as the value boxes hold them) the
// report gives, in three numbered sections of 27 lines:
//   1. Bn and Tn, the normal and shear stress on the plane at α;
//   2. the principal stresses B1, B2, the directions alfa1, alfa2 of their
//      planes with the tangents, and a check of these results;
//   3. the extreme shear stress T(max/min) and the mean normal stress Bsr.
// Progress positions 30, 50, 70 and 80 stand between the lines.
//
// Every operation runs in extended arithmetic whose faults are detected, in
// the order written in stress_report.cpp. A fault in an operation that a line
// needs drops that line and everything after it and ends the report with two
// error lines. Only the conversions, which come first, throw.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/initial_values.h"
#include "core/presentation.h"
#include "core/real.h"
#include "core/section_figures.h"
#include "core/texts/catalogue.h"

namespace veltara {

// One step of a report: a line to append (an empty text is an empty line) or a
// position for the progress bar on its 0 … 100 scale.
struct ReportEvent {
  enum class Kind { Line, Progress };

  Kind kind = Kind::Line;
  std::string text;
  int position = 0;

  static ReportEvent Line(std::string text) { return {Kind::Line, std::move(text), 0}; }
  static ReportEvent Progress(int position) { return {Kind::Progress, {}, position}; }
  bool isLine() const { return kind == Kind::Line; }
  bool operator==(const ReportEvent&) const = default;
};

using Report = std::vector<ReportEvent>;

// The headings of the report's three sections, each in Bulgarian and then in
// its Latin transliteration, as lines 1–2, 7–8 and 23–24 of the report print
// them; the first carries the α text verbatim. An exercise sheet states its
// tasks with these very lines.
//   "37" → {"1. Определяне на напреженията … ъгъл 37 °. ", "(Opredelqne … ygyl 37 °.)"}, …
struct SectionHeading {
  std::string cyrillic;
  std::string latin;
  std::string english;  // the same heading in English, one line, as the English report prints it
  // In each further language (texts::kLanguages' order after bg and en), one
  // line as its report prints it; empty where its file lacks the heading,
  // which its report prints as the default's two lines.
  std::array<std::string, texts::kLanguageCount - 2> further{};
};
std::array<SectionHeading, 3> ReportSectionHeadings(std::string_view alphaText);

// The two lines that end the report after a calculation fault: the catalogue's
// row report_fault, its Bulgarian and its Latin form.
inline constexpr const char* kFaultLineCyrillic =
    texts::kCatalogue[static_cast<std::size_t>(texts::TextId::kReportFault)].bulgarian.data();
inline constexpr const char* kFaultLineLatin =
    texts::kCatalogue[static_cast<std::size_t>(texts::TextId::kReportFault)].latin.data();

// The two lines that end a report in `language` after a calculation fault:
// kFaultLineCyrillic and kFaultLineLatin by default; in English the fault
// line and what the fault was.
std::array<std::string_view, 2> FaultLines(Language language);

// Converts α, σx, σy, τxy in that order (EConvertError for the first that is
// not a number), turns α into radians (EOverflow when that overflows), then
// returns the report: 27 lines and 4 progress events, or the lines before a
// fault followed by the two fault lines. Throws nothing else.
// The report is written in `language`; the default is the bilingual report.
// In English the notation is the English textbooks' (σn, τn, σ1, σ2,
// tan(θp1), θp1, τmax, σavg; docs/notation.md), each heading's Latin line
// becomes a note (the sign convention under the first), and the lines, their
// count, the progress events and every number are those of the default.
Report BuildStressReport(const InitialValues& values, Language language = Language::kBulgarian);
// The same in the presentation's language, reading and printing numbers with
// its separator; the form above takes the process's (CurrentPresentation).
Report BuildStressReport(const InitialValues& values, const Presentation& presentation);

// True when a fault ended the report (it closes with the two fault lines of
// either language).
bool EndedByFault(const Report& report);

// The numbers the report prints, by the quantity's name in the report: each as
// printed and as the extended value it was printed from. A quantity whose line
// a fault dropped has neither.
enum class Quantity {
  Bn, Tn, B1, B2, TanAlfa1, Alfa1, TanAlfa2, Alfa2,
  SumB, SumSigma, TanProduct, AlfaDifference, TauExtreme, Bsr,
};
inline constexpr std::size_t kQuantityCount = 14;

// The four inputs as the report converted them; α in degrees, as typed.
struct StressInputs {
  Real sigmaX = 0, sigmaY = 0, tauXY = 0, alpha = 0;
  std::string alphaText;  // verbatim, as the report's headings copy it
  bool operator==(const StressInputs&) const = default;
};

using StressFigures = SectionFigures<Quantity, kQuantityCount, StressInputs>;

// The same calculation as BuildStressReport, with the same exceptions, giving
// the printed numbers and their values instead of the lines.
StressFigures SolveStressFigures(const InitialValues& values);
StressFigures SolveStressFigures(const InitialValues& values, const Presentation& presentation);

// One run of the calculation giving both the report and its figures, for a
// front end that shows the report and draws or checks from its numbers: the
// two can never disagree. Throws what BuildStressReport throws.
struct StressSolution {
  Report report;
  StressFigures figures;
};
StressSolution SolveStressReport(const InitialValues& values, Language language = Language::kBulgarian);
StressSolution SolveStressReport(const InitialValues& values, const Presentation& presentation);

// The report's π: the extended value nearest π (significand C90FDAA22168C235).
inline constexpr Real kReportPi = FromParts(0xC90FDAA22168C235, -62);

// The double angle φ = 2α in radians, as the report forms it from α in
// degrees for its sine and cosine: ((α × 2) × π ÷ 360) × 2. Throws EOverflow
// where the report does (|α| above about 1.89e4931).
Real ReportDoubleAngle(Real alphaDegrees);

// The report's calculation on inputs given as values, with the double angle φ
// in radians given directly instead of α: what the very same formulas give
// when an input is changed (τxy negated, σx and σy swapped, α used for 2α),
// as the self-check asks. φ must be finite. The figures' inputs hold the three
// stresses; their α and α text are empty. Never throws a calculation fault:
// the quantities after one have no value, as in a report.
StressFigures SolveStressFiguresAt(Real sigmaX, Real sigmaY, Real tauXY, Real doubleAngle);

namespace detail {
// BuildStressReport as it would be if every operation were checked as it runs.
// The report itself computes at once and checks the flags at the end, falling
// back to this only after a fault; this is what the tests and the fuzzer hold
// it to, for every input.
Report BuildStressReportStepByStep(const InitialValues& values, Language language = Language::kBulgarian);
}  // namespace detail

}  // namespace veltara
