// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options.h"

#include <string_view>
#include <tuple>
#include <utility>

#include "core/image_format.h"
#include "core/self_check.h"

namespace veltara::cli {

const char* const kUsage =
    "usage: veltara-report [--decimal-separator C] [DIAGRAM] SIGMA_X SIGMA_Y TAU_XY ALPHA\n"
    "       veltara-report [--decimal-separator C] [DIAGRAM] --faculty-number N\n"
    "       veltara-report [--decimal-separator C] --answer-key [FILE]\n"
    "       veltara-report [--decimal-separator C] --check [--faculty-number N | SIGMA_X SIGMA_Y TAU_XY ALPHA]\n"
    "                      NAME=VALUE...\n"
    "       veltara-report [--decimal-separator C] --sheets ROSTER --pdf FILE\n"
    "       veltara-report [--decimal-separator C] --solutions ROSTER --pdf FILE\n"
    "       veltara-report --help\n"
    "where DIAGRAM is --diagram FILE [--diagram-size WIDTHxHEIGHT]\n";

// The help names the default picture size in words.
static_assert(diagram::kDesignWidth == 1200 && diagram::kDesignHeight == 880, "--help says 1200x880");

const char* const kHelp =
    "veltara-report: the plane stress state at a point, as a worked bilingual report.\n"
    "\n"
    "veltara-report [--decimal-separator C] SIGMA_X SIGMA_Y TAU_XY ALPHA\n"
    "    Solves for the normal stresses SIGMA_X and SIGMA_Y, the shear stress TAU_XY\n"
    "    and the angle ALPHA in degrees, and prints the report's lines, UTF-8, one\n"
    "    per line, as the program's report area holds them.\n"
    "\n"
    "veltara-report [--decimal-separator C] --faculty-number N\n"
    "    Derives the four values from the first four digits of the faculty number N,\n"
    "    prints them (sigma x, sigma y, tau xy, alpha), an empty line, and the report.\n"
    "\n"
    "veltara-report [--decimal-separator C] --answer-key [FILE]\n"
    "    Reads faculty numbers one per line from FILE (or standard input when FILE\n"
    "    is missing or \"-\"; blank lines are skipped) and writes the teacher's answer\n"
    "    key as CSV (RFC 4180) with the columns\n"
    "      faculty_number,sigma_x,sigma_y,tau_xy,alpha,Bn,Tn,B1,B2,alfa1,alfa2,\n"
    "      T_max_min,Bsr,status\n"
    "    numbers as the report prints them; status is \"ok\", \"invalid faculty number\"\n"
    "    (value columns empty) or \"calculation fault\" (columns after the fault empty).\n"
    "\n"
    "--diagram FILE [--diagram-size WIDTHxHEIGHT]\n"
    "    With a report (either form above): prints the report as ever and also\n"
    "    draws Mohr's circle and the stressed element, labelled with the report's\n"
    "    numbers, into FILE: SVG, PDF or PNG by its extension (.svg, .pdf, .png).\n"
    "    The picture is WIDTHxHEIGHT pixels (default 1200x880, each side 100 to\n"
    "    8000; a PDF page of that many pixels at 96 dpi). A report that ends with\n"
    "    its two error lines still gets the picture of what it computed. FILE is\n"
    "    replaced only once the new picture is complete.\n"
    "\n"
    "veltara-report [--decimal-separator C] --check [--faculty-number N | SIGMA_X SIGMA_Y TAU_XY ALPHA]\n"
    "               NAME=VALUE...\n"
    "    Checks your own hand solution of the exercise without showing the answer.\n"
    "    NAME is one of the report's results: Bn, Tn, B1, B2, alfa1, alfa2,\n"
    "    T (or T(max/min)) and Bsr; VALUE is your number, with the decimal\n"
    "    separator. One line per answer, in English, in the order given:\n"
    "      Bn: right\n"
    "      Tn: wrong — the sign of Tn is reversed\n"
    "      alfa2: not defined for this exercise\n"
    "    Right means: the exact value rounded to as many significant digits as you\n"
    "    wrote (at least 3) equals your number, or your number is within 0.5 % of\n"
    "    the exact value (0.05 degrees for alfa1 and alfa2). A wrong answer names\n"
    "    the likeliest mistake when one fits (the sign of tau xy flipped, sigma x and\n"
    "    sigma y swapped, alpha used for 2 alpha, degrees and radians mixed up, B1\n"
    "    and B2 or alfa1 and alfa2 swapped, an angle off by 90 degrees, the sign of\n"
    "    Tn reversed, T(max/min) given as the diameter, too few digits), and says no\n"
    "    more than \"wrong\" otherwise. A result the report never reaches, because a\n"
    "    calculation fault ends it (tau xy = 0, for instance), is \"not defined for\n"
    "    this exercise\".\n"
    "\n"
    "veltara-report [--decimal-separator C] --sheets ROSTER --pdf FILE\n"
    "veltara-report [--decimal-separator C] --solutions ROSTER --pdf FILE\n"
    "    For teachers. ROSTER (a file, or \"-\" for standard input) is UTF-8 text,\n"
    "    one student a line: a faculty number, optionally a comma and the\n"
    "    student's name (CSV: a name holding a comma goes in double quotes, \"\"\n"
    "    for a quote in it; CRLF line ends are fine; blank lines are skipped).\n"
    "    --sheets writes FILE as a PDF with one A4 page per roster line: the name,\n"
    "    the faculty number, the four values as --faculty-number prints them, the\n"
    "    report's three tasks in Bulgarian and Latin, and room to work.\n"
    "    --solutions writes the worked solutions: per student the name, faculty\n"
    "    number and values, the whole report (error lines included) and the\n"
    "    diagram; each student starts a new page.\n"
    "    A line whose faculty number has no four leading digits, or that cannot be\n"
    "    read as CSV, gets a page saying so and a line on stderr, so page N of the\n"
    "    sheets is always line N of the roster. FILE is replaced only once the new\n"
    "    document is complete.\n"
    "\n"
    "Options:\n"
    "  --decimal-separator C  the decimal separator for reading and writing numbers;\n"
    "                         a text of other than one character gives '.'. Without\n"
    "                         it, the separator of the user's locale (LC_ALL, then\n"
    "                         LC_NUMERIC, then LANG), '.' when that cannot be read.\n"
    "  --help                 this text.\n"
    "  --                     ends the options. Values that start with '-' (such as\n"
    "                         -9.6) are values anyway; only words starting with \"--\"\n"
    "                         are options.\n"
    "\n"
    "Exit status:\n"
    "  0   the report ran to its end (or the answer key or the PDF was written;\n"
    "      or every answer of --check is right), and the diagram, if asked for,\n"
    "      was written\n"
    "  1   a calculation fault ended the report with its two error lines (the\n"
    "      diagram, if asked for, was written all the same; --check: an answer\n"
    "      is wrong or not defined)\n"
    "  2   a value or an answer is not a number, alpha overflows when turned into\n"
    "      radians, or the faculty number has no four leading digits (the message,\n"
    "      naming it, on stderr); --sheets, --solutions: no line of ROSTER is\n"
    "      valid, and no FILE is written\n"
    "  64  wrong usage (--check: an unknown NAME, or no answer at all)\n"
    "  66  the answer key's FILE or the ROSTER cannot be read\n"
    "  69  the diagram or the PDF cannot be drawn: its module\n"
    "      (libveltara-render.so) is missing\n"
    "  73  the diagram's or the PDF's FILE cannot be created\n"
    "  74  the output, the diagram's or the PDF's FILE could not be written\n";

namespace {

bool IsOption(const std::string& word) { return word.size() > 2 && word.starts_with("--"); }

// "640x480": two whole numbers of 100 … kLargestDiagramSide.
std::pair<int, int> DiagramSize(const std::string& text) {
  const std::size_t x = text.find_first_of("xX");
  auto side = [&](std::string_view digits) {
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string_view::npos) {
      throw UsageError("--diagram-size takes WIDTHxHEIGHT in pixels, not '" + text + "'");
    }
    const int value = std::stoi(std::string(digits));
    if (value < 100 || value > kLargestDiagramSide) {
      throw UsageError("--diagram-size: each side is 100 to " + std::to_string(kLargestDiagramSide) + " pixels, not " +
                       std::string(digits));
    }
    return value;
  };
  if (x == std::string::npos) side("");
  return {side(std::string_view(text).substr(0, x)), side(std::string_view(text).substr(x + 1))};
}

// No number holds '=', so the words that do are the answers and the rest are
// the exercise's values, whatever their order.
void ParseCheck(const std::vector<std::string>& positional, Options& options) {
  for (const std::string& word : positional) {
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos) {
      options.values.push_back(word);
      continue;
    }
    const std::string name = word.substr(0, equals);
    const std::optional<Quantity> quantity = AnswerQuantity(name);
    if (!quantity) {
      throw UsageError("unknown answer name '" + name + "' (the names are Bn, Tn, B1, B2, alfa1, alfa2, T, Bsr)");
    }
    options.answers.push_back({name, *quantity, word.substr(equals + 1)});
  }
  if (options.facultyNumberGiven && !options.values.empty()) {
    throw UsageError("--check with --faculty-number takes answers NAME=VALUE only");
  }
  if (!options.facultyNumberGiven && options.values.size() != 4) {
    throw UsageError("--check expects four values SIGMA_X SIGMA_Y TAU_XY ALPHA or --faculty-number N");
  }
  if (options.answers.empty()) throw UsageError("--check needs at least one answer NAME=VALUE");
  options.mode = Mode::Check;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  std::vector<std::string> positional;
  bool facultyNumber = false, answerKey = false, check = false, help = false, diagramSize = false;
  std::optional<Mode> roster;  // --sheets or --solutions
  std::optional<std::string> pdf;

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    if (word == "--") {
      positional.insert(positional.end(), arguments.begin() + static_cast<long>(i) + 1, arguments.end());
      break;
    }
    if (!IsOption(word)) {
      positional.push_back(word);
      continue;
    }
    // "--name=value" and "--name value" are the same.
    const std::size_t equals = word.find('=');
    const std::string name = word.substr(0, equals);
    std::optional<std::string> attached;
    if (equals != std::string::npos) attached = word.substr(equals + 1);
    auto value = [&]() -> std::string {
      if (attached) return *attached;
      if (i + 1 >= arguments.size()) throw UsageError(name + " needs a value");
      return arguments[++i];
    };

    if (name == "--help") {
      help = true;
    } else if (name == "--decimal-separator") {
      options.separator = value();
    } else if (name == "--faculty-number") {
      facultyNumber = true;
      options.facultyNumber = value();
    } else if (name == "--diagram") {
      options.diagramFile = value();
      if (!ImageFormatForPath(*options.diagramFile)) {
        throw UsageError("--diagram: '" + *options.diagramFile + "' does not end in .svg, .pdf or .png");
      }
    } else if (name == "--diagram-size") {
      std::tie(options.diagramWidth, options.diagramHeight) = DiagramSize(value());
      diagramSize = true;
    } else if (name == "--sheets" || name == "--solutions") {
      const Mode mode = name == "--sheets" ? Mode::Sheets : Mode::Solutions;
      if (roster && *roster != mode) throw UsageError("--sheets and --solutions exclude each other");
      roster = mode;
      options.rosterFile = value();
    } else if (name == "--pdf") {
      pdf = value();
    } else if (name == "--check") {
      check = true;
    } else if (name == "--answer-key") {
      answerKey = true;
      if (attached) options.answerKeyFile = *attached;
    } else {
      throw UsageError("unknown option " + name);
    }
  }

  if (help) {
    options.mode = Mode::Help;
    return options;
  }
  if (pdf && !roster) throw UsageError("--pdf goes with --sheets or --solutions");
  if (roster) {
    if (facultyNumber || answerKey || check || options.diagramFile || diagramSize) {
      throw UsageError(std::string(*roster == Mode::Sheets ? "--sheets" : "--solutions") +
                       " takes a ROSTER and --pdf FILE only");
    }
    if (!pdf) throw UsageError(std::string(*roster == Mode::Sheets ? "--sheets" : "--solutions") + " needs --pdf FILE");
    if (!positional.empty()) throw UsageError("unexpected '" + positional.front() + "' after the roster");
    options.pdfFile = *pdf;
    options.mode = *roster;
    return options;
  }
  if (facultyNumber && answerKey) throw UsageError("--faculty-number and --answer-key exclude each other");
  if (diagramSize && !options.diagramFile) throw UsageError("--diagram-size goes with --diagram");
  if ((answerKey || check) && options.diagramFile) throw UsageError("--diagram goes with a report");
  if (check && answerKey) throw UsageError("--check and --answer-key exclude each other");
  options.facultyNumberGiven = facultyNumber;
  if (check) {
    ParseCheck(positional, options);
  } else if (facultyNumber) {
    if (!positional.empty()) throw UsageError("--faculty-number takes no further values");
    options.mode = Mode::FacultyNumber;
  } else if (answerKey) {
    if (positional.size() + (options.answerKeyFile ? 1 : 0) > 1) throw UsageError("--answer-key takes one FILE at most");
    if (!positional.empty()) options.answerKeyFile = positional.front();
    options.mode = Mode::AnswerKey;
  } else {
    if (positional.size() != 4) throw UsageError("expected four values: SIGMA_X SIGMA_Y TAU_XY ALPHA");
    options.values = positional;
    options.mode = Mode::Report;
  }
  return options;
}

}  // namespace veltara::cli
