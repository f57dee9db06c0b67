// SPDX-License-Identifier: GPL-3.0-or-later
// --check: one line per answer in the order given, in English, under the name
// as typed: "Tn: wrong — the sign of Tn is reversed". Right only when every
// answer is.

#include "cli/exit_status.h"
#include "cli/mode_support.h"
#include "cli/modes.h"
#include "core/decimal_separator.h"
#include "core/number_text.h"
#include "core/self_check.h"
#include "core/space_check.h"

namespace veltara::cli {

int RunCheck(const CheckArguments& arguments) {
  const std::optional<InitialValues> exercise = ExerciseOf(arguments.facultyNumber, arguments.values, arguments.variant);
  if (!exercise) return kExitBadValue;
  // The report's answers and the state in space's, each judged by its own
  // check and told in the order given.
  std::vector<StudentAnswer> answers;
  std::vector<SpaceStudentAnswer> spaceAnswers;
  for (const AnswerArgument& answer : arguments.answers) {
    if (answer.space) {
      spaceAnswers.push_back({*answer.space, answer.value});
    } else {
      answers.push_back({answer.quantity, answer.value});
    }
  }

  std::vector<AnswerCheck> checks;
  std::vector<SpaceAnswerCheck> spaceChecks;
  try {
    // Every answer is read, in the order given, before any is judged.
    for (const AnswerArgument& answer : arguments.answers) {
      try {
        TextToNumber(answer.value);
      } catch (const EConvertError& error) {
        throw EConvertError((answer.space ? std::string(SpaceQuantityName(*answer.space)) : AnswerName(answer.quantity)) +
                            std::string(": ") + error.message());
      }
    }
    const Presentation presentation = CurrentPresentation(arguments.language);
    checks = CheckAnswers(*exercise, answers, presentation);
    if (!spaceAnswers.empty()) spaceChecks = CheckSpaceAnswers(*exercise, spaceAnswers, presentation);
  } catch (const Exception& error) {
    PrintException(error);
    return kExitBadValue;
  }
  bool allRight = true;
  std::string text;
  std::size_t plane = 0, space = 0;
  for (const AnswerArgument& answer : arguments.answers) {
    Verdict verdict;
    std::string said;
    if (answer.space) {
      verdict = spaceChecks[space].verdict;
      said = SpaceVerdictText(spaceChecks[space++], arguments.language);
    } else {
      verdict = checks[plane].verdict;
      said = VerdictText(checks[plane++], arguments.language);
    }
    text += answer.name + ": " + said + '\n';
    allRight = allRight && verdict == Verdict::Right;
  }
  Write(text);
  return allRight ? kExitComplete : kExitFault;
}

}  // namespace veltara::cli
