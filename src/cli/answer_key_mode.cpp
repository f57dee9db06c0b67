// SPDX-License-Identifier: GPL-3.0-or-later
// --answer-key: the teacher's CSV for the faculty numbers of a file or of
// standard input, written as it is made, so memory stays flat.

#include "cli/exit_status.h"
#include "cli/mode_support.h"
#include "cli/modes.h"
#include "teacher/answer_key.h"
#include "teacher/csv.h"

namespace veltara::cli {

int RunAnswerKey(const AnswerKeyArguments& arguments) {
  if (arguments.strain) return RunStrainAnswerKey(arguments);
  std::ifstream file;
  std::istream* in = OpenInput(arguments.file, file);
  if (in == nullptr) return kExitNoInput;
  BoundedInput bounded(*in);
  std::istream boundedStream(&bounded);
  std::string buffer;
  // Named on the terminal: the key's cell is no longer the line as given.
  const auto neutralised = [](int line, std::string_view text) {
    const std::string shown = teacher::ShownInLine(text);
    PrintError("line " + std::to_string(line) + ": '" + shown + "' would run as a formula in a spreadsheet; "
               "the answer key writes it as \"'" + shown + "\"");
  };
  teacher::WriteAnswerKey(boundedStream, buffer, [](const std::string& chunk) { Write(chunk); }, arguments.strength,
                          neutralised, arguments.variant);
  if (bounded.exceeded()) return ReportTooLarge(arguments.file);
  if (bounded.bad()) {
    PrintError("reading the faculty numbers '" + arguments.file.value_or("-") + "' failed");
    return kExitNoInput;
  }
  return kExitComplete;
}

}  // namespace veltara::cli
