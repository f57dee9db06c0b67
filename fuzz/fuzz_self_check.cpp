// SPDX-License-Identifier: GPL-3.0-or-later
// The self-check as veltara-report --check runs it, on any words: the
// command line's reading of NAME=VALUE answers and exercise values, then
// CheckAnswers. The answers are a student's typing, outside text that
// nothing else checks. Every input ends in one of:
//   - UsageError (an unknown name, no answer, not four values);
//   - EConvertError naming the first exercise value or answer that is not a
//     number, or EOverflow when α is too large to turn into radians;
//   - one verdict per answer, in the order given, for the answer's quantity.
// And the verdicts mean what they say: "not defined" exactly where the
// report has no figure, a mistake named only for a wrong answer, the
// report's own printed number (for a quantity it printed with digits) judged
// right, JudgeAnswer on the same figures agreeing with CheckAnswers, and the
// same input judged the same twice (no flag left pending in between).
//
// Input: byte 0 chooses the decimal separator ('0' '.', '1' ',', '2' U+066B,
// '3' U+2396, repeating); the rest is the command line's words after
// --check, one per line.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/options.h"
#include "core/exceptions.h"
#include "core/number_text.h"
#include "core/self_check.h"
#include "core/stress_report.h"
#include "fuzz_support.h"

namespace {

using veltara::fuzz::Escaped;
using veltara::fuzz::Expect;
using veltara::fuzz::Finding;

std::vector<std::string> Words(std::string_view rest) {
  std::vector<std::string> words = {"--check"};
  while (true) {
    const std::size_t end = rest.find('\n');
    words.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) return words;
    rest.remove_prefix(end + 1);
  }
}

// The exercise of a check, as veltara-report forms it.
veltara::InitialValues Exercise(const veltara::cli::CheckArguments& check) {
  return {check.values[0], check.values[1], check.values[2], check.values[3]};
}

void CheckVerdicts(const veltara::InitialValues& exercise, const std::vector<veltara::StudentAnswer>& answers,
                   const std::vector<veltara::AnswerCheck>& checks) {
  using veltara::Verdict;
  Expect(checks.size() == answers.size(), "one verdict per answer");
  const veltara::StressFigures figures = veltara::SolveStressFigures(exercise);
  for (std::size_t i = 0; i < checks.size(); ++i) {
    const veltara::AnswerCheck& check = checks[i];
    const std::string which = "answer " + std::to_string(i) + " '" + Escaped(answers[i].text) + "'";
    Expect(check.quantity == answers[i].quantity, which + ": the verdict is for another quantity");
    Expect(check.verdict == Verdict::Right || check.verdict == Verdict::Wrong || check.verdict == Verdict::NotDefined,
           which + ": no such verdict");
    Expect((check.verdict == Verdict::NotDefined) == !figures.has(check.quantity),
           which + ": 'not defined' must mean exactly that the report has no such figure");
    Expect(check.mistake == veltara::Mistake::None || check.verdict == Verdict::Wrong,
           which + ": a mistake named for an answer that is not wrong");
    Expect(veltara::JudgeAnswer(figures, check.quantity, answers[i].text) == check,
           which + ": JudgeAnswer and CheckAnswers disagree");
    // The report's own number, copied, is right, whenever it printed digits
    // (a value too small to print shows as "0" and is no copy of it).
    if (figures.has(check.quantity) && *figures[check.quantity] != "0") {
      const std::string& printed = *figures[check.quantity];
      const veltara::AnswerCheck copied = veltara::JudgeAnswer(figures, check.quantity, printed);
      if (copied.verdict != Verdict::Right) Finding(which + ": the report's own '" + printed + "' is not judged right");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view rest = veltara::fuzz::TakeSeparatorSelector(data, size);
  veltara::cli::Options options;
  try {
    options = veltara::cli::ParseOptions(Words(rest));
  } catch (const veltara::cli::UsageError&) {
    return 0;
  }
  const auto* check = std::get_if<veltara::cli::CheckArguments>(&options.mode);
  if (check == nullptr || check->facultyNumber) return 0;

  const veltara::InitialValues exercise = Exercise(*check);
  std::vector<veltara::StudentAnswer> answers;
  for (const veltara::cli::AnswerArgument& answer : check->answers) answers.push_back({answer.quantity, answer.value});

  std::vector<veltara::AnswerCheck> first;
  try {
    first = veltara::CheckAnswers(exercise, answers);
  } catch (const veltara::EConvertError& error) {
    // Names what was not a number: one of the exercise's texts, or "<name>: ".
    Expect(error.message().find("is not a valid floating point value") != std::string::npos,
           "conversion failure without its message: " + Escaped(error.message()));
    Expect(!veltara::fuzz::FaultFlagsPending(), "a fault flag pending after a failed check");
    return 0;
  } catch (const veltara::EOverflow&) {
    // Only α's turn into radians may overflow before anything is judged.
    return 0;
  } catch (const std::exception& error) {
    Finding(std::string("undocumented exception: ") + error.what());
  }
  Expect(!veltara::fuzz::FaultFlagsPending(), "a fault flag pending after a check");
  CheckVerdicts(exercise, answers, first);
  Expect(veltara::CheckAnswers(exercise, answers) == first, "the same answers judged differently twice");
  veltara::fuzz::ExpectArithmeticMode("CheckAnswers");
  return 0;
}
