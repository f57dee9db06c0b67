// SPDX-License-Identifier: GPL-3.0-or-later
// The report: its lines exactly as the window's report area would hold them,
// after the derived values when they come from a faculty number, and the
// diagram beside it when one is asked for.

#include <cstdio>
#include <optional>
#include <utility>

#include "cli/exit_status.h"
#include "cli/mode_support.h"
#include "cli/modes.h"
#include "cli/render_module.h"
#include "core/decimal_separator.h"
#include "core/number_text.h"
#include "core/stress_report.h"
#include "core/stress_space.h"

namespace veltara::cli {
namespace {

// The picture of the report's figures, with the three circles of its
// sections when they were solved: 0, or the exit status of its failure.
int WriteDiagramOf(const StressFigures& figures, const std::optional<SpaceFigures>& space,
                   const DiagramArguments& diagram) {
  diagram::DiagramView view;
  view.step = diagram.step;
  view.theta = diagram.at;
  view.language = diagram.language;
  DiagramRequest request;
  request.figures = &figures;
  request.space = space ? &*space : nullptr;
  request.view = view;
  return WriteDiagramFile(request, diagram);
}

}  // namespace

int RunReport(const ReportArguments& arguments) {
  if (arguments.strength && !StrengthParametersInRange(*arguments.strength)) return kExitUsage;
  const std::optional<InitialValues> values = ExerciseOf(arguments.facultyNumber, arguments.values, arguments.variant);
  if (!values) return kExitBadValue;
  try {
    // THETA is read as ALPHA is, before anything is printed, and refused as ALPHA would be.
    if (arguments.diagram && arguments.diagram->at) ReportDoubleAngle(TextToNumber(*arguments.diagram->at));
  } catch (const Exception& error) {
    PrintException(error);
    return kExitBadValue;
  }
  // The words and the separator, set from the options before the mode runs.
  const Presentation presentation = CurrentPresentation(arguments.language);
  StressSolution solution;
  Report sections;
  std::optional<SpaceFigures> space;  // with a diagram: what its three circles are drawn from
  try {
    // With a diagram, one run gives the report and the numbers it is drawn from.
    if (arguments.diagram) {
      solution = SolveStressReport(*values, presentation);
    } else {
      solution.report = BuildStressReport(*values, presentation);
    }
    // Sections 4 and 5 follow the report, even one that a fault ended.
    if (arguments.strength && arguments.diagram) {
      SpaceSolution solved = SolveSpaceSections(StrengthTexts(*values, *arguments.strength), presentation);
      sections = std::move(solved.sections);
      space = std::move(solved.figures);
    } else if (arguments.strength) {
      sections = BuildSpaceSections(StrengthTexts(*values, *arguments.strength), presentation);
    }
  } catch (const Exception& error) {
    PrintException(error);
    return kExitBadValue;
  }
  const InitialValues& v = *values;
  const std::string prefix = arguments.facultyNumber
                                 ? "σx = " + v.sigmaX + "\nσy = " + v.sigmaY + "\nτxy = " + v.tauXY + "\nα = " + v.alpha + "\n\n"
                                 : std::string();
  // An empty line between the report and its sections 4 and 5, as between its own sections.
  Write(prefix + LinesText(solution.report) + (arguments.strength ? "\n" + LinesText(sections) : std::string()));
  const int status = EndedByFault(solution.report) || EndedByFault(sections) ? kExitFault : kExitComplete;
  if (!arguments.diagram) return status;
  std::fflush(stdout);  // the report is out before the picture is drawn
  const int drawn = WriteDiagramOf(solution.figures, space, *arguments.diagram);
  return drawn != kExitComplete ? drawn : status;
}

}  // namespace veltara::cli
