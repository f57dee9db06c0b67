// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Command line of veltara-report. Kept apart from main() so that the rules
// (negative numbers are values, "--" ends the options) can be tested directly.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/stress_report.h"
#include "diagram/display_list.h"

namespace veltara::cli {

enum class Mode { Report, FacultyNumber, AnswerKey, Check, Sheets, Solutions, Help };

// One NAME=VALUE of --check: the name as typed, the quantity it names, the value text.
struct AnswerArgument {
  std::string name;
  Quantity quantity;
  std::string value;

  bool operator==(const AnswerArgument&) const = default;
};

struct Options {
  Mode mode = Mode::Report;
  std::vector<std::string> values;          // Report, Check: σx, σy, τxy, α
  std::string facultyNumber;                // FacultyNumber, Check with --faculty-number
  bool facultyNumberGiven = false;
  std::vector<AnswerArgument> answers;      // Check, in the order given
  std::optional<std::string> answerKeyFile; // AnswerKey: none or "-" reads stdin
  std::optional<std::string> separator;     // --decimal-separator, as given
  // Report and FacultyNumber: the diagram is written to this file too.
  std::optional<std::string> diagramFile;   // --diagram; its extension is .svg, .pdf or .png
  // --diagram-size WIDTHxHEIGHT; the design's own size unless told.
  int diagramWidth = static_cast<int>(diagram::kDesignWidth), diagramHeight = static_cast<int>(diagram::kDesignHeight);
  std::string rosterFile;                   // Sheets, Solutions: "-" reads stdin
  std::string pdfFile;                      // Sheets, Solutions: --pdf
};

// The largest side --diagram-size takes: a PNG that size is 256 MB already.
inline constexpr int kLargestDiagramSide = 8000;

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws UsageError with a one-line reason for anything it cannot make sense of.
Options ParseOptions(const std::vector<std::string>& arguments);

extern const char* const kUsage;  // the short text for wrong usage
extern const char* const kHelp;   // the full --help text

}  // namespace veltara::cli
