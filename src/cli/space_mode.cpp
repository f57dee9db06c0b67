// SPDX-License-Identifier: GPL-3.0-or-later
// --space: sections 4 and 5 of the report, the state in space and the
// strength theories, for a general state of six stresses.

#include "cli/exit_status.h"
#include "cli/mode_support.h"
#include "cli/modes.h"
#include "core/stress_space.h"

namespace veltara::cli {

int RunSpace(const SpaceArguments& arguments) {
  const StrengthArguments& theories = arguments.strength;
  const std::vector<std::string>& v = arguments.values;
  const SpaceTexts defaults = DefaultSpaceTexts();
  const SpaceTexts texts{v[0], v[1], v[2], v[3], v[4], v[5], theories.nu.value_or(defaults.nu),
                         theories.k.value_or(defaults.k), theories.allowable};
  Report sections;
  try {
    sections = BuildSpaceSections(texts);
  } catch (const Exception& error) {
    PrintException(error);
    return kExitBadValue;
  }
  Write(LinesText(sections));
  return EndedByFault(sections) ? kExitFault : kExitComplete;
}

}  // namespace veltara::cli
