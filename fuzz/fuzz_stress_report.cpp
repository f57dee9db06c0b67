// SPDX-License-Identifier: GPL-3.0-or-later
// BuildStressReport, SolveStressFigures and SolveStressReport on any four value texts, under each
// decimal separator. Every input ends in one of:
//   - EConvertError naming the first text, in the order α, σx, σy, τxy, that
//     TextToNumber rejects;
//   - EOverflow, when α converts but is too large to turn into radians;
//   - a report of 27 lines with progress 30, 50, 70, 80, or the lines before
//     a fault followed by the two fault lines.
// The same input gives the same report twice over (no FPU state leaks from one
// calculation into the next) and the same report as checking every operation
// as it runs (detail::BuildStressReportStepByStep), and SolveStressFigures
// agrees with it: the same outcome, and each figure it gives is printed in the
// report and reads back.
// The English report has the same events, empty lines and fault as the default.
// The figures keep the relations no rounding can break (B1 ≥ B2, B1 + B2 equal
// to Bx + By, the angles within ±90°, magnitudes not negative).
//
// Input: byte 0 chooses the separator ('0' '.', '1' ',', '2' U+066B,
// '3' U+2396, repeating); the rest is σx, σy, τxy and α separated by '\n'
// (α takes everything after the third '\n'; missing texts are empty).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/exceptions.h"
#include "core/extended.h"
#include "core/initial_values.h"
#include "core/number_text.h"
#include "core/stress_report.h"
#include "fuzz_support.h"
#include "general_format.h"

namespace {

using veltara::fuzz::Escaped;
using veltara::fuzz::Expect;
using veltara::fuzz::Finding;

veltara::InitialValues Split(std::string_view rest) {
  std::string* fields[] = {nullptr, nullptr, nullptr, nullptr};
  veltara::InitialValues values;
  fields[0] = &values.sigmaX;
  fields[1] = &values.sigmaY;
  fields[2] = &values.tauXY;
  fields[3] = &values.alpha;
  for (int k = 0; k < 3; ++k) {
    const std::size_t end = rest.find('\n');
    *fields[k] = rest.substr(0, end);
    if (end == std::string_view::npos) return values;
    rest.remove_prefix(end + 1);
  }
  *fields[3] = rest;
  return values;
}

std::optional<long double> Convert(const std::string& text) {
  try {
    return veltara::TextToNumber(text);
  } catch (const veltara::EConvertError&) {
    return std::nullopt;
  }
}

std::string ConvertMessage(const std::string& text) { return "'" + text + "' is not a valid floating point value"; }

// What the conversions must end in, worked out from TextToNumber alone.
struct ExpectedStart {
  std::optional<std::string> convertError;  // the message, when a conversion must fail
  bool overflowRequired = false;
  bool overflowAllowed = false;             // α at the edge where the rounding of α·2π decides
};

ExpectedStart ExpectStart(const veltara::InitialValues& values) {
  ExpectedStart out;
  const std::optional<long double> alpha = Convert(values.alpha);
  if (!alpha) {
    out.convertError = ConvertMessage(values.alpha);
    return out;
  }
  // α·2·π overflows above max / 2π ≈ 1.89e4931; near that the roundings decide.
  constexpr long double kPi = 0xC90FDAA22168C235p-62L;
  const long double edge = std::numeric_limits<long double>::max() / (2 * kPi);
  const long double magnitude = std::fabs(*alpha);
  if (magnitude > edge * (1 + 1e-15L)) {
    out.overflowRequired = true;
    return out;
  }
  out.overflowAllowed = magnitude >= edge * (1 - 1e-15L);
  for (const std::string* text : {&values.sigmaX, &values.sigmaY, &values.tauXY}) {
    if (!Convert(*text)) {
      out.convertError = ConvertMessage(*text);
      break;
    }
  }
  return out;
}

std::string Describe(const veltara::InitialValues& v) {
  return "σx '" + Escaped(v.sigmaX) + "', σy '" + Escaped(v.sigmaY) + "', τxy '" + Escaped(v.tauXY) + "', α '" +
         Escaped(v.alpha) + "' with separator '" + Escaped(veltara::fuzz::SeparatorText()) + "'";
}

// The shape of a report: lines and progress in the documented order.
void ExpectReportShape(const veltara::Report& report, const std::string& where) {
  std::vector<const std::string*> lines;
  std::vector<int> progress;
  for (const veltara::ReportEvent& event : report) {
    if (event.isLine()) {
      lines.push_back(&event.text);
    } else {
      progress.push_back(event.position);
    }
  }
  const std::vector<int> allProgress = {30, 50, 70, 80};
  Expect(progress.size() <= allProgress.size() &&
             std::equal(progress.begin(), progress.end(), allProgress.begin()),
         where + ": progress positions out of order");
  if (!veltara::EndedByFault(report)) {
    Expect(lines.size() == 27 && progress.size() == 4,
           where + ": " + std::to_string(lines.size()) + " lines and " + std::to_string(progress.size()) +
               " progress events in a report without fault");
    return;
  }
  Expect(lines.size() >= 5 && *lines[lines.size() - 2] == veltara::kFaultLineCyrillic,
         where + ": a fault report that does not close with both fault lines");
  Expect(report[report.size() - 2] == veltara::ReportEvent::Line(veltara::kFaultLineCyrillic),
         where + ": something between the two fault lines");
  // The three heading lines come before any calculation; the last line,
  // Bsr, computes nothing that can fault.
  Expect(lines.size() - 2 >= 3 && lines.size() - 2 < 27,
         where + ": " + std::to_string(lines.size() - 2) + " lines before the fault");
}

// Each printed figure is a text NumberToText wrote: it reads back as a value
// that prints the same.
void ExpectFigureReadsBack(const std::string& figure, const std::string& where) {
  long double value;
  try {
    value = veltara::TextToNumber(figure);
  } catch (const veltara::EConvertError&) {
    Finding(where + ": the printed figure '" + Escaped(figure) + "' does not read back");
  }
  const std::string again = veltara::NumberToText(value);
  Expect(again == figure || veltara::fuzz::ReadsBackAsDenormal(figure, value, again), where + ": the printed figure '" + Escaped(figure) + "' reads back as " +
                              veltara::fuzz::Hex(value) + ", which prints '" + Escaped(again) + "'");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  veltara::SetArithmeticMode();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const veltara::InitialValues values = Split(veltara::fuzz::TakeSeparatorSelector(data, size));
  const std::string where = "BuildStressReport(" + Describe(values) + ")";
  const ExpectedStart expected = ExpectStart(values);

  std::optional<veltara::Report> report;
  try {
    report = veltara::BuildStressReport(values);
  } catch (const veltara::EConvertError& error) {
    Expect(expected.convertError == error.message() && !expected.overflowRequired,
           where + " threw EConvertError '" + Escaped(error.message()) + "', expected " +
               (expected.overflowRequired ? "EOverflow" : expected.convertError ? "'" + Escaped(*expected.convertError) + "'" : "a report"));
  } catch (const veltara::EOverflow&) {
    Expect(expected.overflowRequired || expected.overflowAllowed, where + " threw EOverflow for an α that fits");
  } catch (const std::exception& error) {
    Finding(where + " threw an exception it does not document: " + error.what());
  }
  veltara::fuzz::ExpectArithmeticMode("BuildStressReport");

  // SolveStressFigures runs the same calculation and must end the same way.
  std::optional<veltara::StressFigures> figures;
  try {
    figures = veltara::SolveStressFigures(values);
  } catch (const veltara::EConvertError& error) {
    Expect(!report, where + ": SolveStressFigures threw EConvertError '" + Escaped(error.message()) +
                        "' where a report came out");
  } catch (const veltara::EOverflow&) {
    Expect(!report, where + ": SolveStressFigures threw EOverflow where a report came out");
  } catch (const std::exception& error) {
    Finding(where + ": SolveStressFigures threw an exception it does not document: " + error.what());
  }
  Expect(figures.has_value() == report.has_value(),
         where + ": SolveStressFigures and BuildStressReport end differently");
  if (!report) return 0;

  Expect(!expected.overflowRequired, where + ": gave a report where α·2π overflows");
  Expect(!expected.convertError,
         where + ": gave a report where a conversion fails with '" + Escaped(expected.convertError.value_or("")) + "'");
  ExpectReportShape(*report, where);
  Expect(veltara::BuildStressReport(values) == *report, where + ": a second run gives another report");
  // The report computes at once and reads the flags at the end; checking
  // every operation as it runs must give the very same events.
  Expect(veltara::detail::BuildStressReportStepByStep(values) == *report,
         where + ": checking each operation as it runs gives another report");

  // The English report is the same report in other words: its events are of
  // the same kinds at the same places, empty where it is, a fault at the
  // same line, and its step-by-step twin agrees with it.
  const veltara::Report english = veltara::BuildStressReport(values, veltara::Language::kEnglish);
  Expect(english.size() == report->size(), where + ": the English report has another number of events");
  for (std::size_t e = 0; e < std::min(english.size(), report->size()); ++e) {
    const veltara::ReportEvent &ours = english[e], &theirs = (*report)[e];
    Expect(ours.kind == theirs.kind && ours.position == theirs.position && ours.text.empty() == theirs.text.empty(),
           where + ": the English report's event " + std::to_string(e) + " differs in kind");
  }
  Expect(veltara::EndedByFault(english) == veltara::EndedByFault(*report),
         where + ": the English report ends otherwise");
  Expect(veltara::detail::BuildStressReportStepByStep(values, veltara::Language::kEnglish) == english,
         where + ": the English report checked step by step is another");

  const bool faulted = veltara::EndedByFault(*report);
  Expect(figures->complete == !faulted, where + ": SolveStressFigures disagrees on the fault");
  // The figures are printed in the order of the Quantity enumeration, so a
  // fault leaves a prefix of them.
  bool missingBefore = false;
  for (std::size_t q = 0; q < veltara::kQuantityCount; ++q) {
    const std::optional<std::string>& figure = figures->printed[q];
    const std::string name = where + ", figure " + std::to_string(q);
    if (!figure) {
      missingBefore = true;
      continue;
    }
    Expect(!missingBefore, name + " printed after a figure that a fault dropped");
    bool inReport = false;
    for (const veltara::ReportEvent& event : *report) {
      if (event.isLine() && event.text.ends_with(*figure)) inReport = true;
      if (event.isLine() && event.text.find(*figure + " ") != std::string::npos) inReport = true;
    }
    Expect(inReport, name + " '" + Escaped(*figure) + "' is not in the report");
    ExpectFigureReadsBack(*figure, name);
  }
  Expect(faulted == missingBefore, where + ": the figures given do not match the fault");

  // The one run that hands on report and figures together gives the same
  // report and figures, and every value handed on prints as its text: the
  // diagram and the self-check read the values.
  const veltara::StressSolution solution = veltara::SolveStressReport(values);
  Expect(solution.report == *report, where + ": SolveStressReport gives another report");
  Expect(solution.figures.printed == figures->printed && solution.figures.complete == figures->complete,
         where + ": SolveStressReport gives other figures");
  for (std::size_t q = 0; q < veltara::kQuantityCount; ++q) {
    const auto& value = solution.figures.values[q];
    Expect(value.has_value() == figures->printed[q].has_value(), where + ": a value without its text or back");
    if (value) {
      Expect(veltara::NumberToText(*value) == *figures->printed[q],
             where + ", figure " + std::to_string(q) + ": its value prints other than its text");
    }
  }

  // Relations that hold whatever the inputs, since every rounding involved is
  // monotonic: the sum is doubled and halved back exactly (or faults), the
  // root r ≥ 0 makes B1 = m + r ≥ m − r = B2, and the arctangent keeps the
  // angles within ±90°.
  using veltara::Quantity;
  const auto& f = *figures;
  const auto read = [](const std::string& text) { return veltara::TextToNumber(text); };
  if (f.complete) {
    Expect(f[Quantity::SumB] == f[Quantity::SumSigma],
           where + ": B1 + B2 = '" + Escaped(*f[Quantity::SumB]) + "' but Bx + By = '" +
               Escaped(*f[Quantity::SumSigma]) + "'");
  }
  if (f[Quantity::B2]) {
    Expect(read(*f[Quantity::B1]) >= read(*f[Quantity::B2]), where + ": B1 < B2");
  }
  for (const Quantity q : {Quantity::Alfa1, Quantity::Alfa2}) {
    if (f[q]) Expect(std::fabs(read(*f[q])) <= 90, where + ": an angle beyond ±90°: " + Escaped(*f[q]));
  }
  for (const Quantity q : {Quantity::AlfaDifference, Quantity::TauExtreme}) {
    if (f[q]) Expect(!f[q]->starts_with('-'), where + ": a negative magnitude: " + Escaped(*f[q]));
  }
  return 0;
}
