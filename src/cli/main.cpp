// SPDX-License-Identifier: GPL-3.0-or-later
// veltara-report: the stress-state report on the command line, for scripts and
// for teachers. Reads the command line, sets the decimal separator and hands
// the work to the mode's handler (cli/options.cpp holds the table of modes).

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/options.h"
#include "cli/same_file.h"
#include "core/decimal_separator.h"
#include "core/extended.h"

int main(int argc, char** argv) {
  using namespace veltara;
  SetArithmeticMode();
  cli::Options options;
  try {
    options = cli::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const cli::UsageError& error) {
    std::fprintf(stderr, "veltara-report: %s\n%s", error.what(), cli::kUsage);
    return cli::kExitUsage;
  }
  // Before anything is written: an output over an input, or two outputs in one file, loses one.
  if (const std::optional<std::string> conflict = cli::SameFileConflict(cli::FilesOf(options.mode))) {
    std::fprintf(stderr, "veltara-report: %s\n%s", conflict->c_str(), cli::kUsage);
    return cli::kExitUsage;
  }
  SetDecimalSeparator(options.separator ? SeparatorFromText(*options.separator) : UserDecimalSeparator());

  int status = cli::kExitComplete;
  try {
    status = options.run(options.mode);
  } catch (const std::bad_alloc&) {
    // The class files are bounded, so this is a machine short of memory, not an input too large.
    std::fprintf(stderr, "veltara-report: out of memory; nothing more is written\n");
    return cli::kExitOsError;
  }
  // A report that did not reach its reader is no success.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "veltara-report: writing the output failed: %s\n", std::strerror(errno));
    return cli::kExitIoError;
  }
  return status;
}
