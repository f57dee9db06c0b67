// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Command line of veltara-report: a table of modes, each with its flag, the
// options it allows and its handler, and one struct of arguments per mode.
// Kept apart from main() so that the rules (negative numbers are values, "--"
// ends the options, an option a mode does not take is refused) can be tested
// directly.
//
//   8 12.6 4 37                       → ReportArguments{values {8, 12.6, 4, 37}}
//   --faculty-number 30861 --diagram m.svg
//                                     → ReportArguments{facultyNumber 30861, diagram m.svg}
//   --check Bn=13.5 8 12.6 4 37       → CheckArguments{values …, answers {Bn 13.5}}
//   --sheets class.csv --pdf s.pdf    → RosterArguments{kSheets, class.csv, s.pdf}
//   --pdf s.pdf 8 12.6 4 37           → UsageError "--pdf goes with --sheets or --solutions"
//   --help=x                          → UsageError "--help takes no value"
//   --space 100 20 0 -20 0 0 --allowable 160
//                                     → SpaceArguments{values …, allowable 160}
//   --strength --sigma-z 30 8 12.6 4 37
//                                     → ReportArguments{values …, strength {σz 30}}
//   --language en 8 12.6 4 37         → ReportArguments{values …, language kEnglish}
//   --answer-key --language en        → UsageError "--language goes with a report or …"
//   --faculty-number 30861 --variant 3
//                                     → ReportArguments{facultyNumber 30861, variant 3}
//   --variant 3 8 12.6 4 37           → UsageError "--variant goes with --faculty-number …"
//   --rosette delta 800 -200 625 --E 70000 --nu 0.33
//                                     → StrainArguments{kRosette, delta, values …, E, ν}
//   --answer-key --kind strain        → AnswerKeyArguments{strain}

#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "core/stress_report.h"
#include "core/stress_space.h"
#include "diagram/display_list.h"
#include "core/self_check.h"
#include "teacher/class_answers.h"
#include "teacher/grading.h"
#include "teacher/roster_plan.h"

namespace veltara::cli {

// One NAME=VALUE of --check: the name as typed, the quantity it names, the
// value text; or, for S1, S2, S3, T13, Seq(III) and Seq(IV), the state in
// space's quantity (`quantity` then unused).
struct AnswerArgument {
  std::string name;
  Quantity quantity;
  std::string value;
  std::optional<SpaceQuantity> space = std::nullopt;

  bool operator==(const AnswerArgument&) const = default;
};

// --diagram FILE [--diagram-size WIDTHxHEIGHT] [--step K | --at THETA]
struct DiagramArguments {
  std::string file;  // its extension is .svg, .pdf or .png
  int width = static_cast<int>(diagram::kDesignWidth);
  int height = static_cast<int>(diagram::kDesignHeight);
  int step = 0;                    // --step: 1 … 7, the construction up to it; 0 the whole picture
  std::optional<std::string> at;   // --at: the explorer's angle, as the α box takes it
  Language language = Language::kBulgarian;  // --language en: its words in English

  bool operator==(const DiagramArguments&) const = default;
};

struct HelpArguments {
  bool operator==(const HelpArguments&) const = default;
};

// --strength [--sigma-z Z --tau-yz A --tau-zx B] [--nu V] [--k K] [--allowable S]:
// what the state in space adds to the exercise's plane, as typed.
struct StrengthArguments {
  std::string sigmaZ = "0", tauYZ = "0", tauZX = "0", allowable;  // no [σ] when empty
  // None: the default, written with the decimal separator when the mode runs
  // (the separator is set after the options are read).
  std::optional<std::string> nu, k;

  bool operator==(const StrengthArguments&) const = default;
};

// The report of four values, or of the faculty number they are derived from.
struct ReportArguments {
  std::vector<std::string> values;           // σx, σy, τxy, α; empty with a faculty number
  std::optional<std::string> facultyNumber;  // --faculty-number
  int variant = 0;                           // --variant: the faculty number's exercise re-issued
  std::optional<DiagramArguments> diagram;   // the picture, written beside the report
  std::optional<StrengthArguments> strength; // sections 4 and 5 after the report
  Language language = Language::kBulgarian;  // --language en: the English report

  bool operator==(const ReportArguments&) const = default;
};

struct AnswerKeyArguments {
  std::optional<std::string> file;  // none or "-" reads standard input
  bool strength = false;            // --strength: the state in space's columns too
  int variant = 0;                  // --variant: every faculty number's exercise of that variant
  bool strain = false;              // --kind strain: the rosette exercise's key instead

  bool operator==(const AnswerKeyArguments&) const = default;
};

// --check: the exercise as a report takes it, and the answers in the order given.
struct CheckArguments {
  std::vector<std::string> values;
  std::optional<std::string> facultyNumber;
  int variant = 0;  // --variant, with --faculty-number
  std::vector<AnswerArgument> answers;
  Language language = Language::kEnglish;  // the verdicts' words; --language bg: Bulgarian with Latin

  bool operator==(const CheckArguments&) const = default;
};

// --sheets and --solutions.
struct RosterArguments {
  teacher::RosterDocument document = teacher::RosterDocument::kSheets;
  std::string rosterFile;  // "-" reads standard input
  std::string pdfFile;
  int variant = 0;                           // --variant: for every line that names none of its own
  Language language = Language::kBulgarian;  // --language en: the documents in English

  bool operator==(const RosterArguments&) const = default;
};

// --space SX SY SZ TXY TYZ TZX [--nu V] [--k K] [--allowable S]: sections 4
// and 5 of a general state, and with --diagram its three circles.
struct SpaceArguments {
  std::vector<std::string> values;  // σx, σy, σz, τxy, τyz, τzx
  StrengthArguments strength;       // its σz, τyz, τzx unused
  std::optional<DiagramArguments> diagram;  // never a step or an angle: there is no construction
  Language language = Language::kBulgarian; // --language en: the sections in English

  bool operator==(const SpaceArguments&) const = default;
};

// --grade: a class's answers graded into the gradebook's file.
struct GradeArguments {
  std::string answersFile;                  // "-" reads standard input
  std::string gradesFile;                   // --grades
  std::optional<std::string> unmatchedFile; // --unmatched
  std::optional<std::string> pdfFile;       // --pdf: the class report
  teacher::ColumnMap map;                   // --map
  teacher::GradingRules rules;              // --points, --follow-on-credit, --variant
  Language language = Language::kBulgarian; // --language en: English feedback
};

// --strain EX EY GXY, --rosette KIND EA EB EC, --strain-exercise --faculty-number N:
// section 6, strain at a point; with E and ν from a rosette, the report of
// the stresses the gauges measured at α.
struct StrainArguments {
  enum class Source { kStrains, kRosette, kExercise };
  Source source = Source::kStrains;
  std::string rosette;                       // --rosette's KIND: rectangular, delta or A/B/C
  std::vector<std::string> values;           // EX EY GXY or EA EB EC; empty for the exercise
  std::optional<std::string> facultyNumber;  // --strain-exercise
  std::string theta, e, nu;                  // --theta, --E, --nu; empty when not given
  std::optional<std::string> alpha;          // --alpha: the measured stresses' report at α (default 0)
  Language language = Language::kBulgarian;  // --language en: the section in English

  bool operator==(const StrainArguments&) const = default;
};

using ModeArguments = std::variant<HelpArguments, ReportArguments, AnswerKeyArguments, CheckArguments, RosterArguments,
                                  SpaceArguments, GradeArguments, StrainArguments>;

// A mode's handler: runs it and gives the exit status.
using ModeHandler = int (*)(const ModeArguments& arguments);

struct Options {
  std::optional<std::string> separator;  // --decimal-separator, as given
  ModeArguments mode;
  ModeHandler run = nullptr;             // the handler of the mode's row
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
