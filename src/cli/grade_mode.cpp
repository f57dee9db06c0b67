// SPDX-License-Identifier: GPL-3.0-or-later
// --grade: a class's answers read, every row graded by the self-check's rule,
// the grades file written for the gradebook and the rows that give no
// exercise named on standard error and, when asked, in a file of their own.

#include <cstdio>
#include <initializer_list>
#include <ios>
#include <iterator>

#include "cli/exit_status.h"
#include "cli/mode_support.h"
#include "cli/modes.h"
#include "cli/render_module.h"
#include "core/decimal_separator.h"
#include "core/file_store.h"
#include "core/texts.h"
#include "teacher/class_answers.h"
#include "teacher/csv.h"
#include "teacher/grades_csv.h"
#include "teacher/grading.h"
#include "teacher/message.h"

namespace veltara::cli {
namespace {

// A terminal line of --grade, from the catalogue: English, as the command
// line speaks.
std::string Said(TextId id, std::initializer_list<Words> values) {
  return Say(WordsOf(id, values), Language::kEnglish);
}

Words Number(long long n) { return Words::Same(std::to_string(n)); }

}  // namespace

int RunGrade(const GradeArguments& arguments) {
  std::ifstream file;
  std::istream* in = OpenInput(arguments.answersFile, file);
  if (in == nullptr) return kExitNoInput;
  BoundedInput bounded(*in);
  std::string text;
  try {
    text.assign(std::istreambuf_iterator<char>(&bounded), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    // The bound, or a read the system refused: the buffer says which.
  }
  if (bounded.exceeded()) return ReportTooLarge(arguments.answersFile);
  if (bounded.bad()) {
    PrintError(Said(TextId::kGradeReadingFailed, {Words::Same(arguments.answersFile)}));
    return kExitNoInput;
  }

  teacher::ClassAnswers answers;
  try {
    answers = teacher::ParseClassAnswers(text, arguments.map);
  } catch (const teacher::AnswersError& error) {
    PrintError(error.what());
    return kExitBadValue;
  } catch (const teacher::EncodingError& error) {
    PrintError(InputName(arguments.answersFile) + ": " + error.what());
    return kExitBadValue;
  }
  if (answers.encoding != teacher::TextEncoding::kUtf8) {
    PrintError(InputName(arguments.answersFile) + ": " + teacher::EncodingNotice(answers.encoding));
  }
  // The rows hold what they need of the file: its bytes go before grading's memory grows.
  std::string().swap(text);
  const Presentation presentation = CurrentPresentation(arguments.language);
  teacher::ClassGrades grades;
  try {
    grades = teacher::GradeClass(answers, arguments.rules, presentation.separator);
  } catch (const teacher::PointsError& error) {
    PrintError(error.what());  // --points is at fault, not the file
    return kExitUsage;
  } catch (const teacher::AnswersError& error) {
    PrintError(error.what());
    return kExitBadValue;
  }
  for (const teacher::UnmatchedRow& unmatched : grades.unmatched) {
    PrintError(Said(TextId::kGradeRowOnLine,
                    {Number(answers.rows[unmatched.row].line), Words::Same(unmatched.reason.english())}));
  }
  for (const teacher::NeutralisedKey& key : teacher::NeutralisedKeys(answers, grades)) {
    const Words shown = Words::Same(teacher::ShownInLine(key.text));
    PrintError(Said(TextId::kGradeFormulaCell,
                    {Number(key.line), Words::Same(teacher::ShownInLine(key.header)), shown, shown}));
  }
  if (grades.graded.empty()) {
    PrintError(Said(TextId::kGradeNothingWritten, {}));
    return kExitBadValue;
  }
  if (const int status = StoreOutput(arguments.gradesFile, teacher::GradesCsv(answers, grades, presentation))) {
    return status;
  }
  if (arguments.unmatchedFile) {
    const std::string unmatched = teacher::UnmatchedCsv(answers, grades, arguments.language);
    if (const int status = StoreOutput(*arguments.unmatchedFile, unmatched)) return status;
  }
  if (arguments.pdfFile) {
    const std::string& path = arguments.answersFile;
    const std::string answersName = path == "-" ? std::string() : path.substr(path.rfind('/') + 1);
    const RenderOutcome outcome = RenderWhole(*arguments.pdfFile, [&](const std::string& at) {
      return WriteClassReport({&answers, &grades, at, answersName, presentation});
    });
    if (outcome.kind != RenderOutcome::Kind::kWritten) return RenderFailure(outcome, *arguments.pdfFile);
  }
  const std::string summary =
      Said(TextId::kGradeSummary, {Number(grades.graded.size()), Number(grades.unmatched.size())}) + "\n";
  // Standard output may carry the grades themselves; the summary then goes aside.
  if (arguments.gradesFile == "-" || arguments.unmatchedFile == "-") {
    std::fputs(summary.c_str(), stderr);
  } else {
    Write(summary);
  }
  return kExitComplete;
}

}  // namespace veltara::cli
