// SPDX-License-Identifier: GPL-3.0-or-later
// --grade: a class's answers read, every row graded by the self-check's rule,
// the grades file written for the gradebook and the rows that give no
// exercise named on standard error and, when asked, in a file of their own.

#include <ios>
#include <iterator>

#include "cli/exit_status.h"
#include "cli/mode_support.h"
#include "cli/modes.h"
#include "cli/render_module.h"
#include "core/decimal_separator.h"
#include "core/file_store.h"
#include "teacher/class_answers.h"
#include "teacher/grades_csv.h"
#include "teacher/grading.h"
#include "teacher/messages.h"

namespace veltara::cli {
namespace {

// Stores one output file: 0, or the exit status of its failure after its message.
int Store(const std::string& path, const std::string& bytes) {
  try {
    StoreFile(path, bytes);
    return kExitComplete;
  } catch (const EFCreateError& error) {
    PrintError(error.message());
    return kExitCannotCreate;
  } catch (const EStreamError& error) {
    PrintError(error.message());
    return kExitIoError;
  }
}

}  // namespace

int RunGrade(const GradeArguments& arguments) {
  std::ifstream file;
  std::istream* in = OpenInput(arguments.answersFile, file);
  if (in == nullptr) return kExitNoInput;
  std::string text;
  try {
    text.assign(std::istreambuf_iterator<char>(*in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    // libstdc++'s file buffer throws when the system refuses to read (a folder).
    in->setstate(std::ios::badbit);
  }
  if (in->bad()) {
    PrintError("reading the answers failed");
    return kExitNoInput;
  }

  teacher::ClassAnswers answers;
  try {
    answers = teacher::ParseClassAnswers(text, arguments.map);
  } catch (const teacher::AnswersError& error) {
    PrintError(error.what());
    return kExitBadValue;
  }
  const teacher::ClassGrades grades = teacher::GradeClass(answers, arguments.rules);
  for (const teacher::UnmatchedRow& unmatched : grades.unmatched) {
    PrintError("line " + std::to_string(answers.rows[unmatched.row].line) + ": " + unmatched.reason);
  }
  if (grades.graded.empty()) {
    PrintError("no row of the answers gives an exercise; nothing written");
    return kExitBadValue;
  }
  if (const int status = Store(arguments.gradesFile, teacher::GradesCsv(answers, grades, arguments.language))) {
    return status;
  }
  if (arguments.unmatchedFile) {
    const std::string unmatched = teacher::UnmatchedCsv(answers, teacher::ReasonsIn(grades, arguments.language));
    if (const int status = Store(*arguments.unmatchedFile, unmatched)) return status;
  }
  if (arguments.pdfFile) {
    const std::string& path = arguments.answersFile;
    const std::string answersName = path == "-" ? std::string() : path.substr(path.rfind('/') + 1);
    const RenderOutcome outcome = WriteClassReport(
        {&answers, &grades, *arguments.pdfFile, answersName, arguments.language, DecimalSeparator()});
    if (outcome.kind != RenderOutcome::Kind::kWritten) return RenderFailure(outcome);
  }
  Write("graded: " + std::to_string(grades.graded.size()) + ", unmatched: " + std::to_string(grades.unmatched.size()) +
        "\n");
  return kExitComplete;
}

}  // namespace veltara::cli
