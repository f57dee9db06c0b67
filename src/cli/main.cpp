// SPDX-License-Identifier: GPL-3.0-or-later
// veltara-report: the stress-state report on the command line, for scripts and
// for teachers. Prints exactly the lines the window's report area would hold.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "cli/answer_key.h"
#include "cli/options.h"
#include "cli/render_module.h"
#include "cli/roster.h"
#include "cli/roster_plan.h"
#include "core/decimal_separator.h"
#include "core/exceptions.h"
#include "core/extended.h"
#include "core/image_format.h"
#include "core/initial_values.h"
#include "core/self_check.h"
#include "core/stress_report.h"

namespace {

using namespace veltara;

constexpr int kExitComplete = 0;
constexpr int kExitFault = 1;
constexpr int kExitBadValue = 2;
constexpr int kExitUsage = 64;
constexpr int kExitNoInput = 66;
constexpr int kExitUnavailable = 69;
constexpr int kExitCannotCreate = 73;
constexpr int kExitIoError = 74;

void Write(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

std::string ReportText(const Report& report) {
  std::string text;
  for (const ReportEvent& event : report) {
    if (event.isLine()) text += event.text + '\n';
  }
  return text;
}

// The exit status of a module call that did not write its file, after its message.
int RenderFailure(const cli::RenderOutcome& outcome) {
  std::fprintf(stderr, "veltara-report: %s\n", outcome.message.c_str());
  switch (outcome.kind) {
    case cli::RenderOutcome::Kind::kCannotCreate: return kExitCannotCreate;
    case cli::RenderOutcome::Kind::kCannotWrite: return kExitIoError;
    default: return kExitUnavailable;
  }
}

// The picture of the report's figures, when one is asked for: 0, or the exit
// status of its failure.
int WriteDiagramOf(const StressFigures& figures, const cli::Options& options) {
  const cli::RenderOutcome outcome = cli::WriteDiagram({&figures, *options.diagramFile,
                                                        *ImageFormatForPath(*options.diagramFile),
                                                        options.diagramWidth, options.diagramHeight,
                                                        DecimalSeparator()});
  return outcome.kind == cli::RenderOutcome::Kind::kWritten ? kExitComplete : RenderFailure(outcome);
}

int PrintReport(const InitialValues& values, std::string prefix, const cli::Options& options) {
  StressSolution solution;
  try {
    // With a diagram, one run gives the report and the numbers it is drawn from.
    if (options.diagramFile) {
      solution = SolveStressReport(values);
    } else {
      solution.report = BuildStressReport(values);
    }
  } catch (const Exception& error) {
    const std::string message = error.message() + '\n';
    std::fwrite(message.data(), 1, message.size(), stderr);
    return kExitBadValue;
  }
  Write(prefix + ReportText(solution.report));
  const int status = EndedByFault(solution.report) ? kExitFault : kExitComplete;
  if (!options.diagramFile) return status;
  std::fflush(stdout);  // the report is out before the picture is drawn
  const int drawn = WriteDiagramOf(solution.figures, options);
  return drawn != kExitComplete ? drawn : status;
}

int PrintFacultyNumberReport(const std::string& facultyNumber, const cli::Options& options) {
  const Derivation derivation = DeriveInitialValues(facultyNumber);
  if (!derivation.succeeded()) {
    std::fprintf(stderr, "%s\n%s\n", kFacultyNumberFaultCyrillic, kFacultyNumberFaultLatin);
    return kExitBadValue;
  }
  const InitialValues& v = derivation.values;
  return PrintReport(v, "σx = " + v.sigmaX + "\nσy = " + v.sigmaY + "\nτxy = " + v.tauXY + "\nα = " + v.alpha + "\n\n", options);
}

int PrintAnswerKey(const std::optional<std::string>& file) {
  std::ifstream opened;
  std::istream* in = &std::cin;
  if (file && *file != "-") {
    opened.open(*file, std::ios::binary);
    if (!opened) {
      std::fprintf(stderr, "veltara-report: cannot read '%s': %s\n", file->c_str(), std::strerror(errno));
      return kExitNoInput;
    }
    in = &opened;
  }
  std::string buffer;
  cli::WriteAnswerKey(*in, buffer, [](const std::string& chunk) { Write(chunk); });
  if (in->bad()) {
    std::fprintf(stderr, "veltara-report: reading the faculty numbers failed\n");
    return kExitNoInput;
  }
  return kExitComplete;
}

// --sheets and --solutions: the roster read and its pages planned here (each
// line made into its exercise with this program's decimal separator), the PDF
// drawn by the module.
int WriteRosterDocument(const cli::Options& options) {
  std::ifstream opened;
  std::istream* in = &std::cin;
  const std::string& file = options.rosterFile;
  if (file != "-") {
    opened.open(file, std::ios::binary);
    if (!opened) {
      std::fprintf(stderr, "veltara-report: cannot read '%s': %s\n", file.c_str(), std::strerror(errno));
      return kExitNoInput;
    }
    in = &opened;
  }
  std::vector<cli::RosterEntry> entries = cli::ReadRoster(*in);
  if (in->bad()) {
    std::fprintf(stderr, "veltara-report: reading the roster failed\n");
    return kExitNoInput;
  }
  const cli::RosterPlan plan = cli::PlanRosterDocument(
      std::move(entries),
      options.mode == cli::Mode::Solutions ? cli::RosterDocument::kSolutions : cli::RosterDocument::kSheets);
  for (const cli::PlannedPage& page : plan.pages) {
    const cli::RosterEntry& entry = plan.exercises[page.exercise].entry;
    if (entry.repaired) {
      std::fprintf(stderr, "veltara-report: line %d: not UTF-8; the bytes that are not are shown as U+FFFD\n",
                   entry.line);
    }
    if (!page.fault.empty()) std::fprintf(stderr, "veltara-report: %s\n", page.fault.c_str());
  }
  if (plan.usable == 0) {
    std::fprintf(stderr, "veltara-report: no line of the roster gives an exercise; nothing written\n");
    return kExitBadValue;
  }
  const std::string rosterName = file == "-" ? std::string() : file.substr(file.rfind('/') + 1);
  const cli::RenderOutcome outcome = cli::WriteRosterPdf({&plan, options.pdfFile, rosterName, DecimalSeparator()});
  return outcome.kind == cli::RenderOutcome::Kind::kWritten ? kExitComplete : RenderFailure(outcome);
}

// One line per answer in the order given, in English: "Tn: wrong — the sign
// of Tn is reversed". Right only when every answer is.
int PrintCheck(const cli::Options& options) {
  InitialValues exercise;
  if (options.facultyNumberGiven) {
    const Derivation derivation = DeriveInitialValues(options.facultyNumber);
    if (!derivation.succeeded()) {
      std::fprintf(stderr, "%s\n%s\n", kFacultyNumberFaultCyrillic, kFacultyNumberFaultLatin);
      return kExitBadValue;
    }
    exercise = derivation.values;
  } else {
    exercise = {options.values[0], options.values[1], options.values[2], options.values[3]};
  }
  std::vector<StudentAnswer> answers;
  for (const cli::AnswerArgument& answer : options.answers) answers.push_back({answer.quantity, answer.value});

  std::vector<AnswerCheck> checks;
  try {
    checks = CheckAnswers(exercise, answers);
  } catch (const Exception& error) {
    const std::string message = error.message() + '\n';
    std::fwrite(message.data(), 1, message.size(), stderr);
    return kExitBadValue;
  }
  bool allRight = true;
  std::string text;
  for (std::size_t i = 0; i < checks.size(); ++i) {
    text += options.answers[i].name + ": " + VerdictText(checks[i], Language::kEnglish) + '\n';
    allRight = allRight && checks[i].verdict == Verdict::Right;
  }
  Write(text);
  return allRight ? kExitComplete : kExitFault;
}

int Run(const cli::Options& options) {
  switch (options.mode) {
    case cli::Mode::Help:
      Write(cli::kHelp);
      return kExitComplete;
    case cli::Mode::Report:
      return PrintReport({options.values[0], options.values[1], options.values[2], options.values[3]}, "", options);
    case cli::Mode::FacultyNumber:
      return PrintFacultyNumberReport(options.facultyNumber, options);
    case cli::Mode::AnswerKey:
      return PrintAnswerKey(options.answerKeyFile);
    case cli::Mode::Check:
      return PrintCheck(options);
    case cli::Mode::Sheets:
    case cli::Mode::Solutions:
      return WriteRosterDocument(options);
  }
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  SetArithmeticMode();
  cli::Options options;
  try {
    options = cli::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const cli::UsageError& error) {
    std::fprintf(stderr, "veltara-report: %s\n%s", error.what(), cli::kUsage);
    return kExitUsage;
  }
  SetDecimalSeparator(options.separator ? SeparatorFromText(*options.separator) : UserDecimalSeparator());

  const int status = Run(options);
  // A report that did not reach its reader is no success.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "veltara-report: writing the output failed: %s\n", std::strerror(errno));
    return kExitIoError;
  }
  return status;
}
