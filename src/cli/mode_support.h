// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the modes of veltara-report share: writing to the terminal, opening
// their input, and the messages of the failures that several modes meet.

#include <fstream>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "cli/render_module.h"
#include "core/exceptions.h"
#include "core/file_store.h"
#include "core/initial_values.h"
#include "core/stress_report.h"
#include "core/stress_space.h"

namespace veltara::cli {

// The bytes on standard output as they are.
void Write(std::string_view text);

// "veltara-report: <message>" on a line of standard error.
void PrintError(const std::string& message);

// A calculation's failure on standard error, its message alone, as the
// report's reader knows it ("'x' is not a valid floating point value").
void PrintException(const Exception& error);

// The stream a mode reads: standard input for "-" (or no path), else the file
// opened into `file`. Nothing after "cannot read '<path>': <reason>" (or
// "'<path>' is a directory") on standard error when the file cannot be read.
std::istream* OpenInput(const std::optional<std::string>& path, std::ifstream& file);

// The largest class file (answers, roster, faculty numbers) read: far above
// any class, far below what would exhaust the memory. /dev/zero has no size,
// so the bytes are counted as they are read.
inline constexpr std::size_t kLargestClassFile = std::size_t{64} << 20;
inline constexpr const char* kLargestClassFileText = "64 MiB";
static_assert(kLargestClassFile == 64 * 1024 * 1024, "the messages, --help and the README say 64 MiB");

// A stream buffer that reads at most kLargestClassFile bytes of `source`; a
// byte more fails the read (std::ios_base::failure from the buffer, badbit on
// a stream over it), and exceeded() then says why.
class BoundedInput : public std::streambuf {
 public:
  explicit BoundedInput(std::istream& source) : source_(source) {}
  bool exceeded() const { return exceeded_; }
  bool bad() const { return source_.bad(); }

 protected:
  int_type underflow() override;

 private:
  std::istream& source_;
  char buffer_[1 << 16];
  std::size_t read_ = 0;
  bool exceeded_ = false;
};

// An input as a message names it: "-" is "standard input".
std::string InputName(const std::string& path);

// "'<path>' is larger than 64 MiB, the largest class file veltara-report reads",
// standard input named as such; its exit status.
int ReportTooLarge(const std::optional<std::string>& path);

// Stores one of the teacher's outputs, whole (core/file_store.h's
// StoreRule::kWholeFile); "-" writes it to standard output. 0, or the exit
// status of its failure after a message naming the file and the reason.
int StoreOutput(const std::string& path, const std::string& bytes);

// The message of a failed write, naming the file and why.
std::string StreamFailure(const EStreamError& error);

// The exercise of a report or a check: derived from the faculty number when
// one is given, else the four values as typed. Nothing, after the faculty
// number's bilingual fault on standard error, when the number gives none.
// `variant` is the faculty number's (0: its own exercise).
std::optional<InitialValues> ExerciseOf(const std::optional<std::string>& facultyNumber,
                                        const std::vector<std::string>& values, int variant = 0);

// The line events of a report (or of its sections), one per line, each
// ending in '\n'.
std::string LinesText(const Report& report);

// The texts of the state in space that --strength adds to the exercise.
SpaceTexts StrengthTexts(const InitialValues& exercise, const StrengthArguments& strength);

// The exit status of a module call that did not write its file, after its
// message (naming `path` when the module's own does not).
int RenderFailure(const RenderOutcome& outcome, const std::string& path = "");

// Has the module write one of the teacher's outputs at `path` by `write`,
// whole (StoreWholeFileThrough): its outcome.
RenderOutcome RenderWhole(const std::string& path, const std::function<RenderOutcome(const std::string& at)>& write);
// The strength theories' ν, k and [σ] held to their ranges
// (core/strength_parameters.h): true, or false after the usage error that
// names the option, on standard error, before anything is printed.
bool StrengthParametersInRange(const StrengthArguments& strength);

// Writes the picture `request` describes (its figures and view) into the
// file, format and size of --diagram: 0, or the exit status of its failure
// after its message.
int WriteDiagramFile(DiagramRequest request, const DiagramArguments& diagram);

}  // namespace veltara::cli
