// SPDX-License-Identifier: GPL-3.0-or-later
// --sheets and --solutions: the roster read and its pages planned here (each
// line made into its exercise with this program's decimal separator, its
// report in the documents' language), the PDF drawn by the module.

#include <cstdio>

#include "cli/exit_status.h"
#include "cli/mode_support.h"
#include "cli/modes.h"
#include "cli/render_module.h"
#include "core/decimal_separator.h"
#include "teacher/roster.h"
#include "teacher/roster_plan.h"

namespace veltara::cli {
namespace {


// Every line that gives no exercise, or was repaired, named on standard error.
void PrintFaults(const teacher::RosterPlan& plan) {
  for (const teacher::PlannedPage& page : plan.pages) {
    const teacher::RosterEntry& entry = plan.exercises[page.exercise].entry;
    if (entry.repaired) {
      PrintError("line " + std::to_string(entry.line) + ": not UTF-8; the bytes that are not are shown as U+FFFD");
    }
    if (!page.fault.empty()) PrintError(page.fault);
  }
}

}  // namespace

int RunRosterDocument(const RosterArguments& arguments) {
  std::ifstream file;
  std::istream* in = OpenInput(arguments.rosterFile, file);
  if (in == nullptr) return kExitNoInput;
  BoundedInput bounded(*in);
  std::istream boundedStream(&bounded);
  teacher::Roster roster;
  try {
    roster = teacher::ReadRoster(boundedStream);
  } catch (const teacher::EncodingError& error) {
    if (bounded.exceeded()) return ReportTooLarge(arguments.rosterFile);
    PrintError(InputName(arguments.rosterFile) + ": " + error.what());
    return kExitBadValue;
  }
  if (bounded.exceeded()) return ReportTooLarge(arguments.rosterFile);
  if (bounded.bad()) {
    PrintError("reading the roster '" + InputName(arguments.rosterFile) + "' failed");
    return kExitNoInput;
  }
  if (roster.encoding != teacher::TextEncoding::kUtf8) {
    PrintError(InputName(arguments.rosterFile) + ": " + teacher::EncodingNotice(roster.encoding));
  }
  const teacher::RosterPlan plan =
      teacher::PlanRosterDocument(std::move(roster.entries), arguments.document, arguments.variant, arguments.language);
  PrintFaults(plan);
  if (plan.usable == 0) {
    PrintError("no line of the roster gives an exercise; nothing written");
    return kExitBadValue;
  }
  const std::string& path = arguments.rosterFile;
  const std::string rosterName = path == "-" ? std::string() : path.substr(path.rfind('/') + 1);
  const RenderOutcome outcome = RenderWhole(arguments.pdfFile, [&](const std::string& at) {
    return WriteRosterPdf({&plan, at, rosterName, CurrentPresentation(arguments.language)});
  });
  return outcome.kind == RenderOutcome::Kind::kWritten ? kExitComplete : RenderFailure(outcome, arguments.pdfFile);
}

}  // namespace veltara::cli
