// SPDX-License-Identifier: GPL-3.0-or-later
// --space: sections 4 and 5 of the report, the state in space and the
// strength theories, for a general state of six stresses; with --diagram,
// its three Mohr circles beside them.

#include <cstdio>

#include "cli/exit_status.h"
#include "cli/mode_support.h"
#include "cli/modes.h"
#include "core/decimal_separator.h"
#include "core/stress_space.h"

namespace veltara::cli {

int RunSpace(const SpaceArguments& arguments) {
  const StrengthArguments& theories = arguments.strength;
  if (!StrengthParametersInRange(theories)) return kExitUsage;
  const std::vector<std::string>& v = arguments.values;
  const SpaceTexts defaults = DefaultSpaceTexts();
  const SpaceTexts texts{v[0], v[1], v[2], v[3], v[4], v[5], theories.nu.value_or(defaults.nu),
                         theories.k.value_or(defaults.k), theories.allowable};
  SpaceSolution solution;
  try {
    solution = SolveSpaceSections(texts, CurrentPresentation(arguments.language));
  } catch (const Exception& error) {
    PrintException(error);
    return kExitBadValue;
  }
  Write(LinesText(solution.sections));
  const int status = EndedByFault(solution.sections) ? kExitFault : kExitComplete;
  if (!arguments.diagram) return status;
  std::fflush(stdout);  // the sections are out before the picture is drawn
  DiagramRequest request;
  request.space = &solution.figures;
  request.view.language = arguments.diagram->language;
  const int drawn = WriteDiagramFile(request, *arguments.diagram);
  return drawn != kExitComplete ? drawn : status;
}

}  // namespace veltara::cli
