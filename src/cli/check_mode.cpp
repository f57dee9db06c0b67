// SPDX-License-Identifier: GPL-3.0-or-later
// --check: one line per answer in the order given, in English, under the name
// as typed: "Tn: wrong — the sign of Tn is reversed". Right only when every
// answer is.

#include "cli/exit_status.h"
#include "cli/mode_support.h"
#include "cli/modes.h"
#include "core/self_check.h"

namespace veltara::cli {

int RunCheck(const CheckArguments& arguments) {
  const std::optional<InitialValues> exercise = ExerciseOf(arguments.facultyNumber, arguments.values);
  if (!exercise) return kExitBadValue;
  std::vector<StudentAnswer> answers;
  for (const AnswerArgument& answer : arguments.answers) answers.push_back({answer.quantity, answer.value});

  std::vector<AnswerCheck> checks;
  try {
    checks = CheckAnswers(*exercise, answers);
  } catch (const Exception& error) {
    PrintException(error);
    return kExitBadValue;
  }
  bool allRight = true;
  std::string text;
  for (std::size_t i = 0; i < checks.size(); ++i) {
    text += arguments.answers[i].name + ": " + VerdictText(checks[i], Language::kEnglish) + '\n';
    allRight = allRight && checks[i].verdict == Verdict::Right;
  }
  Write(text);
  return allRight ? kExitComplete : kExitFault;
}

}  // namespace veltara::cli
