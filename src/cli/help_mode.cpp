// SPDX-License-Identifier: GPL-3.0-or-later
// --help: the whole text, on standard output.

#include "cli/exit_status.h"
#include "cli/mode_support.h"
#include "cli/modes.h"

namespace veltara::cli {

int RunHelp(const HelpArguments&) {
  Write(kHelp);
  return kExitComplete;
}

}  // namespace veltara::cli
