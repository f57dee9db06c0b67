// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <utility>

#include "cli/modes.h"
#include "core/decimal_separator.h"
#include "core/image_format.h"
#include "core/initial_values.h"
#include "core/self_check.h"
#include "core/space_check.h"
#include "core/texts.h"

namespace veltara::cli {

// Turns the command line's words into an Options value: the separator's text, the handler to run
// and the arguments it gets. SortWords first splits the words into options and operands,
// ChosenMode then picks one row of the mode table, CheckAllowed holds the options against that
// row, and the row's parse function builds the arguments. The option table and the mode table
// drive these steps, so names, what they take and which go together are looked up, not coded into
// the loops. Exercise values stay text here, because the separator they are read with is only
// being collected. What is refused on the way leaves as a UsageError, so the first fault met is
// the one reported.
const char* const kUsage =
    "usage: veltara-report [--decimal-separator C] [--language en|bg] [DIAGRAM] [STRENGTH] SIGMA_X SIGMA_Y TAU_XY ALPHA\n"
    "       veltara-report [--decimal-separator C] [--language en|bg] [DIAGRAM] [STRENGTH] --faculty-number N [--variant K]\n"
    "       veltara-report [--decimal-separator C] --answer-key [--strength] [--variant K] [--kind plane|strain] [FILE]\n"
    "       veltara-report [--decimal-separator C] --strain EX EY GXY [--theta T] [--E E --nu V] [--language en|bg]\n"
    "       veltara-report [--decimal-separator C] --rosette rectangular|delta|A/B/C EA EB EC [--theta T]\n"
    "                      [--E E --nu V [--alpha A]] [--language en|bg]\n"
    "       veltara-report [--decimal-separator C] --strain-exercise --faculty-number N [--language en|bg]\n"
    "       veltara-report [--decimal-separator C] --space SX SY SZ TXY TYZ TZX [--nu V] [--k K] [--allowable S]\n"
    "                      [--diagram FILE [--diagram-size WIDTHxHEIGHT]] [--language en|bg]\n"
    "       veltara-report [--decimal-separator C] --check [--faculty-number N [--variant K] |\n"
    "                      SIGMA_X SIGMA_Y TAU_XY ALPHA] [--language en|bg] NAME=VALUE...\n"
    "       veltara-report [--decimal-separator C] --sheets ROSTER --pdf FILE [--variant K] [--language en|bg]\n"
    "       veltara-report [--decimal-separator C] --solutions ROSTER --pdf FILE [--variant K] [--language en|bg]\n"
    "       veltara-report [--decimal-separator C] --grade ANSWERS --grades FILE [--unmatched FILE]\n"
    "                      [--pdf CLASS.pdf] [--points NAME=P,...] [--follow-on-credit F] [--map COLUMN=NAME,...]\n"
    "                      [--language en] [--variant K]\n"
    "       veltara-report --help\n"
    "where DIAGRAM is --diagram FILE [--diagram-size WIDTHxHEIGHT] [--step K | --at THETA] [--language en]\n"
    "and STRENGTH is --strength [--sigma-z Z] [--tau-yz A] [--tau-zx B] [--nu V] [--k K] [--allowable S]\n";

// The help names the default picture size in words.
static_assert(diagram::kDesignWidth == 1200 && diagram::kDesignHeight == 880, "--help says 1200x880");

// The limits written out here are copies of rules kept in code. The default picture size and the
// 64 MiB have a static_assert that breaks the build when they drift; the steps 1 to 7, the
// smallest side of 100 pixels and the option names have none here, so a change in the parsers
// below has to be carried into this text and kUsage by hand.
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
    "--variant K\n"
    "    With a faculty number (--faculty-number, --check, --answer-key, --sheets,\n"
    "    --solutions, --grade): the exercise's variant K, 0 to 999, instead of the\n"
    "    faculty number's own (variant 0, the default), so that a teacher can\n"
    "    re-issue it. Each variant draws sigma x, sigma y, tau xy and alpha afresh\n"
    "    from the four digits and K, each in the range and of the kind of the\n"
    "    faculty number's own values, and is never variant 0's exercise. A roster\n"
    "    line's third field and a class's variant column name a student's own\n"
    "    variant, which --variant K does not change. Anything but 0 to 999 in digits\n"
    "    is wrong usage (64).\n"
    "\n"
    "veltara-report [--decimal-separator C] --answer-key [FILE]\n"
    "    Reads faculty numbers one per line from FILE (or standard input when FILE\n"
    "    is missing or \"-\"; blank lines are skipped) and writes the teacher's answer\n"
    "    key as CSV (RFC 4180) with the columns\n"
    "      faculty_number,sigma_x,sigma_y,tau_xy,alpha,Bn,Tn,B1,B2,alfa1,alfa2,\n"
    "      T_max_min,Bsr,status\n"
    "    numbers as the report prints them; status is \"ok\", \"invalid faculty number\"\n"
    "    (value columns empty) or \"calculation fault\" (columns after the fault empty).\n"
    "    With --strength the columns S1,S2,S3,T13,Seq_III,Seq_IV of the plane state\n"
    "    in space come before status (they are there after a fault of the report).\n"
    "\n"
    "    With --kind strain (--kind plane, the default, is the above) the key is of\n"
    "    the rosette exercise (--strain-exercise) with the columns\n"
    "      faculty_number,rosette,ea,eb,ec,E,ni,ex,ey,gxy,e1,e2,beta1,gmax,Bx,By,\n"
    "      Txy,status\n"
    "    numbers as section 6 prints them; it takes neither --strength nor --variant.\n"
    "\n"
    "veltara-report [--decimal-separator C] --strain EX EY GXY [--theta T] [--E E --nu V]\n"
    "    Section 6 of the report, strain at a point, of the strains EX, EY and the\n"
    "    shear strain GXY in microstrain: the strains at the angle T (--theta,\n"
    "    written as ALPHA is), the principal strains e1 >= e2 and their directions\n"
    "    beta1, beta2, gmax = e1 - e2 and esr; with the modulus E and Poisson's ratio\n"
    "    V (both or neither; E above 0, V from 0 to 0.5) Hooke's law: G, Bx, By, Txy\n"
    "    in E's unit and ez. Lines NAME = VALUE, numbers as the report prints them.\n"
    "\n"
    "veltara-report [--decimal-separator C] --rosette rectangular|delta|A/B/C EA EB EC [--theta T]\n"
    "               [--E E --nu V [--alpha A]]\n"
    "    The same from a strain-gauge rosette's three readings: rectangular is\n"
    "    0/45/90, delta 0/60/120, A/B/C any three angles in degrees from the x axis\n"
    "    (two equal, or 180 apart, are wrong usage). With E and V, after the\n"
    "    section, the report of the stresses the gauges measured, at the angle A\n"
    "    (--alpha, default 0), as if Bx, By and Txy had been typed.\n"
    "\n"
    "veltara-report [--decimal-separator C] --strain-exercise --faculty-number N\n"
    "    The faculty number's rosette exercise (docs/strain.md): the lines\n"
    "    rosette = ..., ea, eb, ec, E and ni, an empty line and its section 6.\n"
    "\n"
    "--diagram FILE [--diagram-size WIDTHxHEIGHT]\n"
    "    With a report (either form above): prints the report as ever and also\n"
    "    draws Mohr's circle and the stressed element, labelled with the report's\n"
    "    numbers, into FILE: SVG, PDF or PNG by its extension (.svg, .pdf, .png).\n"
    "    The picture is WIDTHxHEIGHT pixels (default 1200x880, each side 100 to\n"
    "    8000; a PDF page of that many pixels at 96 dpi). A report that ends with\n"
    "    its two error lines still gets the picture of what it computed. FILE is\n"
    "    replaced only once the new picture is complete.\n"
    "    --step K (1 to 7) draws Mohr's circle built up to step K of its\n"
    "    construction, the steps' formulas and numbers as its legend, the newest\n"
    "    highlighted. --at THETA draws the explorer at the angle THETA (written as\n"
    "    ALPHA is): N, the element and a cursor on the curves Bn and Tn at THETA,\n"
    "    with \"Bn(THETA) = ...\" and \"Tn(THETA) = ...\" as the report at\n"
    "    ALPHA = THETA prints them.\n"
    "    With --strength the whole picture (and the explorer's) adds the three\n"
    "    circles of the state in space, through S1, S2 and S3, dashed beside the\n"
    "    exercise's own circle, with the absolute maximum shear T13 marked at the\n"
    "    top of the largest.\n"
    "    --language en writes the picture's words in English, its quantities named\n"
    "    as English textbooks name them (sigma n, tau n, sigma 1, sigma 2, theta p1,\n"
    "    theta p2, tau max, sigma avg for Bn, Tn, B1, B2, alfa1, alfa2, T(max/min),\n"
    "    Bsr), its foot saying that tau n is the negative of Gere's and Hibbeler's\n"
    "    tau x'y'; --language bg (the default) in Bulgarian and Latin letters.\n"
    "\n"
    "--strength [--sigma-z Z --tau-yz A --tau-zx B] [--nu V] [--k K] [--allowable S]\n"
    "    With a report (either form above): prints the report as ever, then its\n"
    "    sections 4 and 5, even after a calculation fault ended the report. The\n"
    "    exercise's plane state, with sigma z Z, tau yz A and tau zx B (default 0),\n"
    "    is solved as a state in space: the invariants I1, I2, I3, the principal\n"
    "    stresses S1 >= S2 >= S3, their direction cosines, T12, T23, T13 (the\n"
    "    absolute maximum shear stress) and the octahedral Soct and Toct; then\n"
    "    the equivalent stress of the strength theories I, II (with Poisson's ratio\n"
    "    V, default 0.3), III, IV and Mohr's (with K = [sigma t]/[sigma c], default\n"
    "    1), and with an allowable stress S each theory's verdict and safety factor.\n"
    "    V is from 0 to 0.5, K above 0 and at most 1000, S above 0: anything else\n"
    "    is wrong usage (64) that names the option, and nothing is printed.\n"
    "\n"
    "veltara-report [--decimal-separator C] --space SX SY SZ TXY TYZ TZX [--nu V] [--k K] [--allowable S]\n"
    "    Sections 4 and 5 alone, for the general state of the six stresses.\n"
    "    --diagram FILE [--diagram-size WIDTHxHEIGHT] also draws its three Mohr\n"
    "    circles, as above; a general state has no construction and no angle, so\n"
    "    --step and --at do not go with --space.\n"
    "\n"
    "veltara-report [--decimal-separator C] --check [--faculty-number N | SIGMA_X SIGMA_Y TAU_XY ALPHA]\n"
    "               [--language en|bg] NAME=VALUE...\n"
    "    Checks your own hand solution of the exercise without showing the answer.\n"
    "    NAME is one of the report's results: Bn, Tn, B1, B2, alfa1, alfa2,\n"
    "    T (or T(max/min)) and Bsr, or the English report's sn, tn, s1, s2,\n"
    "    thetap1, thetap2, tmax and savg (or as it prints them: σn, τn, σ1, σ2,\n"
    "    θp1, θp2, τmax, σavg), or of the plane state in space (as --strength\n"
    "    solves it): S1, S2, S3, T13, Seq(III) and Seq(IV); VALUE is your number,\n"
    "    with the decimal separator. One line per answer, in English, in the order\n"
    "    given:\n"
    "      Bn: right\n"
    "      Tn: wrong — the sign of Tn is reversed\n"
    "      alfa2: not defined for this exercise\n"
    "    Right means: the exact value rounded to as many significant digits as you\n"
    "    wrote (at least 3) equals your number, or your number is within 0.5 % of\n"
    "    the exact value (0.05 degrees for alfa1 and alfa2). A wrong answer names\n"
    "    the likeliest mistake when one fits (the sign of tau xy flipped, sigma x and\n"
    "    sigma y swapped, alpha used for 2 alpha, degrees and radians mixed up, B1\n"
    "    and B2 or alfa1 and alfa2 swapped, an angle off by 90 degrees, the sign of\n"
    "    Tn reversed, T(max/min) given as the diameter, T13 taken as T(max/min),\n"
    "    the principal stress 0 out of order, +S1*S2 in Seq(IV), Seq(III) taken\n"
    "    as T13, too few digits), and says no\n"
    "    more than \"wrong\" otherwise. A result the report never reaches, because a\n"
    "    calculation fault ends it (tau xy = 0, for instance), is \"not defined for\n"
    "    this exercise\".\n"
    "\n"
    "veltara-report [--decimal-separator C] --sheets ROSTER --pdf FILE [--language en]\n"
    "veltara-report [--decimal-separator C] --solutions ROSTER --pdf FILE [--language en]\n"
    "    For teachers. ROSTER (a file, or \"-\" for standard input) is UTF-8 text,\n"
    "    one student a line: a faculty number, optionally a comma and the\n"
    "    student's name (CSV: a name holding a comma goes in double quotes, \"\"\n"
    "    for a quote in it; CRLF line ends are fine; blank lines are skipped), and\n"
    "    optionally a third field, the variant of the student's exercise\n"
    "    (30861,Иван Петров,3); a page of a variant other than 0 says \"Вариант K\".\n"
    "    --sheets writes FILE as a PDF with one A4 page per roster line: the name,\n"
    "    the faculty number, the four values as --faculty-number prints them, the\n"
    "    report's three tasks in Bulgarian and Latin, and room to work.\n"
    "    --solutions writes the worked solutions: per student the name, faculty\n"
    "    number and values, the whole report (error lines included) and the\n"
    "    diagram; each student starts a new page.\n"
    "    A line whose faculty number has no four leading digits, or that cannot be\n"
    "    read as CSV, gets a page saying so and a line on stderr, so page N of the\n"
    "    sheets is always line N of the roster. FILE is replaced only once the new\n"
    "    document is complete. With --language en every word of the document is\n"
    "    in English (the tasks, the headings, the reports, the diagrams); the\n"
    "    roster's names stay as they are written.\n"
    "\n"
    "veltara-report [--decimal-separator C] --grade ANSWERS --grades FILE [--unmatched FILE]\n"
    "               [--pdf CLASS.pdf] [--points NAME=P,...] [--follow-on-credit F] [--map COLUMN=NAME,...] [--language en]\n"
    "    For teachers: grades a class's answers. ANSWERS (a file, or \"-\" for\n"
    "    standard input) is UTF-8 CSV from a spreadsheet or a course system,\n"
    "    separated by commas, semicolons or tabs, with a header row naming the\n"
    "    columns: the faculty number (faculty_number, \"Факултетен номер\", FN),\n"
    "    optionally name, email, id_number and variant (the student's variant,\n"
    "    empty for --variant's), and any of the answers Bn, Tn, B1,\n"
    "    B2, alfa1, alfa2, T (T(max/min)), Bsr, or their English names sn, tn, s1,\n"
    "    s2, thetap1, thetap2, tmax, savg (σn … σavg; --points and --map take them\n"
    "    too). Numbers may have a decimal comma\n"
    "    and the minus sign U+2212; an empty cell is not answered (0 points).\n"
    "    Each answer is judged as --check judges it. One that is wrong but\n"
    "    follows from the student's own B1 and B2 (T, Bsr) or alfa1 (alfa2)\n"
    "    earns a share F of its points (--follow-on-credit, default 0.5). Each\n"
    "    answer is worth 1 point unless --points says otherwise (Bn=2,T=0.5).\n"
    "    --grades FILE gets, in the answers' separator, every key column as\n"
    "    given, then Grade (points), Percent and Feedback: one line naming each\n"
    "    answer short of its points and why, in Bulgarian and Latin letters, or\n"
    "    in English with --language en. A row that gives no exercise (it cannot\n"
    "    be read, or its faculty number has no four leading digits) is never in\n"
    "    it: it is named on stderr and, with --unmatched FILE, written there with\n"
    "    its line number and reason. --map names columns outright, for a course\n"
    "    system's quiz export: --map \"ID number=faculty_number,Response 1=Bn\";\n"
    "    a cloze cell holding several parts (\"part 1: 12.5; part 2: -40\") is\n"
    "    split by \"Response 1=Bn+Tn\". --pdf CLASS.pdf writes the class report:\n"
    "    the share of right answers per quantity, the named mistakes from the\n"
    "    most common down, a histogram of the grades, then a page per student.\n"
    "    Prints \"graded: N, unmatched: M\". --grades - (or --unmatched -) writes\n"
    "    that file to standard output, and the summary then goes to stderr.\n"
    "    ANSWERS, like ROSTER and the answer key's FILE, is at most 64 MiB\n"
    "    (far above any class); a larger one is refused, exit status 65.\n"
    "    Each output is replaced only once it is complete, by a new file renamed\n"
    "    over it, even where that parts a hard link (the other names keep the\n"
    "    earlier file); a device or pipe is written as it is. An output that is\n"
    "    an input, or two outputs that are one file, is wrong usage, refused\n"
    "    before anything is written.\n"
    "\n"
    "Options:\n"
    "  --decimal-separator C  the decimal separator for reading and writing numbers;\n"
    "                         a text of other than one character gives '.'; a digit,\n"
    "                         +, -, e, E, the space, U+2212 and = are refused. Without\n"
    "                         it, the separator of the user's locale (LC_ALL, then\n"
    "                         LC_NUMERIC, then LANG), '.' when that cannot be read.\n"
    "  --language en|bg       the language of the report and of --strength's and\n"
    "                         --space's sections: bg (the default) the bilingual\n"
    "                         report, Bulgarian with its Latin transliteration; en\n"
    "                         the report in English, in English textbooks' notation\n"
    "                         (sigma n, tau n, sigma 1, theta p1, tau max, sigma avg;\n"
    "                         tau n is the negative of Gere's and Hibbeler's\n"
    "                         tau x'y', as its second line says) with the same lines\n"
    "                         and numbers; a further language's code (its catalogue\n"
    "                         file, src/core/texts/CODE.tsv) its words, in English's\n"
    "                         notation. --check's verdicts are in English unless\n"
    "                         --language bg; --grade's feedback as said there. The\n"
    "                         answer key's columns are the same in every language,\n"
    "                         so --answer-key refuses it.\n"
    "  --help                 this text.\n"
    "  Each option is given once; a second is wrong usage.\n"
    "  --                     ends the options. Values that start with '-' (such as\n"
    "                         -9.6) are values anyway; only words starting with \"--\"\n"
    "                         are options.\n"
    "\n"
    "Exit status:\n"
    "  0   the report ran to its end (or the answer key or the PDF was written;\n"
    "      or every answer of --check is right), and the diagram, if asked for,\n"
    "      was written\n"
    "  1   a calculation fault ended the report (or its sections 4 and 5) with\n"
    "      its two error lines (the diagram, if asked for, was written all the\n"
    "      same; --check: an answer is wrong or not defined)\n"
    "  2   a value or an answer is not a number, alpha overflows when turned into\n"
    "      radians, or the faculty number has no four leading digits (the message,\n"
    "      naming it, on stderr); --sheets, --solutions: no line of ROSTER is\n"
    "      valid, and no FILE is written\n"
    "  64  wrong usage (--check: an unknown NAME, or no answer at all; --strain,\n"
    "      --rosette: a rosette that is none or is singular, E <= 0, V outside\n"
    "      0 to 0.5, E without V)\n"
    "  65  ANSWERS, ROSTER or the answer key's FILE is larger than 64 MiB\n"
    "  66  the answer key's FILE or the ROSTER cannot be read (or is a folder)\n"
    "      (--grade: ANSWERS cannot be read; 2 when no row of it gives an\n"
    "      exercise or it names no faculty number column, and nothing is written)\n"
    "  69  the diagram or the PDF cannot be drawn: its module\n"
    "      (libveltara-render.so) is missing\n"
    "  71  out of memory\n"
    "  73  the diagram's, the PDF's or the grades' FILE cannot be created (its\n"
    "      folder is missing, its name too long)\n"
    "  74  the output, the diagram's, the PDF's or the grades' FILE could not be\n"
    "      written in full (the message names it and why)\n";

namespace {

// What an option takes after it.
enum class Takes {
  // SortWords refuses an attached value for these, so "--check=1" is wrong usage.
  kNothing,        // a switch: "--check"
  // The next word is taken whatever it looks like, even when it starts with "--"; only the end of
  // the line makes the value missing.
  kValue,          // "--pdf FILE" or "--pdf=FILE"
  // This keeps the value optional: "--answer-key" alone has none, and in "--answer-key class.txt"
  // the second word lands among the operands, where ParseAnswerKey picks it up.
  kAttachedValue,  // only as "--answer-key=FILE"; a word after it is an operand
};

// What the parser must know of an option before it can split a word. KnownOption also gives a
// mode's flag in this form, so SortWords treats flags and plain options alike.
struct OptionRow {
  // Written with its dashes, and a view of a string literal, so it can be kept after the command
  // line's words are gone.
  std::string_view name;
  Takes takes;
};

// The options that are not modes. --decimal-separator and --help go with
// every mode; the others only with the modes whose rows name them.
constexpr OptionRow kOptionRows[] = {
    {"--help", Takes::kNothing},          {"--decimal-separator", Takes::kValue}, {"--faculty-number", Takes::kValue},
    {"--diagram", Takes::kValue},         {"--diagram-size", Takes::kValue},      {"--pdf", Takes::kValue},
    {"--strength", Takes::kNothing},      {"--sigma-z", Takes::kValue},           {"--tau-yz", Takes::kValue},
    {"--tau-zx", Takes::kValue},          {"--nu", Takes::kValue},                {"--k", Takes::kValue},
    {"--allowable", Takes::kValue},
    {"--grades", Takes::kValue},          {"--unmatched", Takes::kValue},         {"--points", Takes::kValue},
    {"--follow-on-credit", Takes::kValue}, {"--map", Takes::kValue},              {"--language", Takes::kValue},
    {"--step", Takes::kValue},            {"--at", Takes::kValue},
    {"--variant", Takes::kValue},
    {"--theta", Takes::kValue},           {"--E", Takes::kValue},                 {"--alpha", Takes::kValue},
    {"--kind", Takes::kValue},
};
// CheckAllowed accepts these before it looks at a row's own list, so no row in ModeRows has to
// repeat them.
constexpr std::string_view kEveryMode[] = {"--help", "--decimal-separator"};

// The command line's words sorted into options (in the order given) and
// operands, before a mode makes sense of them.
struct CommandWords {
  // One option as it was given. The name comes from the tables, not from the typed word, which may
  // have "=value" attached.
  struct Given {
    std::string_view name;
    // Absent for a switch and for a bare "--answer-key"; "--pdf=" gives a value that is present
    // and empty, which is not the same thing.
    std::optional<std::string> value;
  };
  // The order of the command line is kept, so CheckAllowed reports the first option that does not
  // fit.
  std::vector<Given> options;
  // The order matters: the modes give these words their meaning by position, such as SIGMA_X
  // before SIGMA_Y.
  std::vector<std::string> operands;

  // True also for an option that carries no value. The parsers use it where being given is what
  // counts, since value() cannot tell a bare option from a missing one.
  bool has(std::string_view name) const {
    return std::any_of(options.begin(), options.end(), [&](const Given& given) { return given.name == name; });
  }
  // The value given to the option (SortWords refuses a second).
  std::optional<std::string> value(std::string_view name) const {
    // The search runs from the end, so the last one given would win; with SortWords' refusal of
    // repeats there is at most one match.
    for (auto given = options.rbegin(); given != options.rend(); ++given) {
      if (given->name == name) return given->value;
    }
    // The same result as for an option given without a value; ask has() where the two must be told
    // apart.
    return std::nullopt;
  }
};

using ParseMode = ModeArguments (*)(const CommandWords& words, std::string_view flag);

// One mode of the program: the flag that asks for it (none for the report),
// what that flag takes, the options it allows beside --decimal-separator and
// --help, how its arguments are read, and its handler.
struct ModeRow {
  // Empty for the report, which is asked for by giving no flag. That row has to be the first of
  // the table, because ChosenMode starts from it.
  std::string_view flag;
  // Describes the flag's own value, such as the roster of "--sheets ROSTER". With kValue,
  // SortWords has made sure of a value before the parse function runs.
  Takes takes;
  // Serves twice in CheckAllowed: to accept an option for this mode, and to name this mode in the
  // message when the option is used with another.
  std::vector<std::string_view> allowed;
  // Gets the flag as well as the words, so that one function can serve several rows, as
  // ParseStrain and ParseRosterDocument do.
  ParseMode parse;
  // Has to expect the same argument type that `parse` returns; the two are paired only by standing
  // in one row.
  ModeHandler run;
};

// The handler of a mode whose arguments are `Arguments`.
template <class Arguments, int (*Run)(const Arguments&)>
int Dispatch(const ModeArguments& arguments) {
  // A row whose parser returns another type than its handler expects still compiles; std::get then
  // throws std::bad_variant_access when the mode is run.
  return Run(std::get<Arguments>(arguments));
}

// The count must match exactly, and `reason` is the whole message, so each caller words it for its
// mode. With a count of 0 it serves to refuse operands, and the callers drop the empty result.
std::vector<std::string> CheckedOperands(const CommandWords& words, std::size_t count, const std::string& reason) {
  if (words.operands.size() != count) throw UsageError(reason);
  return words.operands;
}

// "640x480": two whole numbers of 100 … kLargestDiagramSide.
std::pair<int, int> DiagramSize(const std::string& text) {
  // Either case is accepted, and only the first x divides the text: "640x480x2" leaves "480x2" for
  // the height, which the digit test refuses.
  const std::size_t x = text.find_first_of("xX");
  // Reads one side, but captures the whole text so that the message about a malformed size can
  // quote what was typed.
  auto side = [&](std::string_view digits) {
    // The digit test keeps out the signs and spaces that std::stoi would accept, and the limit of
    // five digits keeps the number within an int: 99999 is converted and then fails the range
    // test, while "000640" is refused for its length.
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string_view::npos) {
      throw UsageError("--diagram-size takes WIDTHxHEIGHT in pixels, not '" + text + "'");
    }
    const int value = std::stoi(std::string(digits));
    // The limits themselves are allowed: "100x480" passes and "99x480" is refused, with only the
    // 99 quoted.
    if (value < 100 || value > kLargestDiagramSide) {
      throw UsageError("--diagram-size: each side is 100 to " + std::to_string(kLargestDiagramSide) + " pixels, not " +
                       std::string(digits));
    }
    return value;
  };
  // The call with no digits throws, so the next line is reached only with an x. Without it, npos
  // would make both substrings the whole text, and "640" would pass as 640x640.
  if (x == std::string::npos) side("");
  // Braces evaluate from left to right, so when both sides are wrong the message is about the
  // width.
  return {side(std::string_view(text).substr(0, x)), side(std::string_view(text).substr(x + 1))};
}

// "4": one step of the construction, 1 … 7.
int DiagramStep(const std::string& text) {
  // The length is tested first, so text[0] is read only when there is a character. Forms such as
  // "07" and "+3" are refused, although they name a number in the range.
  if (text.size() != 1 || text[0] < '1' || text[0] > '7') throw UsageError("--step takes 1 to 7, not '" + text + "'");
  return text[0] - '0';
}

// --language en|bg: the language of what the mode writes; `otherwise` when
// not given, the default's Bulgarian with its Latin transliteration unless a
// mode says otherwise (--check speaks English by default).
Language LanguageOf(const CommandWords& words, Language otherwise = Language::kBulgarian) {
  const std::optional<std::string> language = words.value("--language");
  // Only an option that was not given takes the default; "--language=" goes on to the lookup with
  // an empty code.
  if (!language) return otherwise;
  // Any language of the texts' table: a further language's file adds its code.
  const std::optional<Language> chosen = LanguageOfCode(*language);
  // The codes in the message come from LanguageCodesListed, so this text needs no change when a
  // language is added.
  if (!chosen) throw UsageError("--language is " + LanguageCodesListed() + ", not '" + *language + "'");
  return *chosen;
}

// Nothing means that no picture was asked for. The dependent options are read before that is
// decided, so that one given without --diagram is refused rather than ignored.
std::optional<DiagramArguments> Diagram(const CommandWords& words) {
  const std::optional<std::string> file = words.value("--diagram");
  const std::optional<std::string> size = words.value("--diagram-size");
  const std::optional<std::string> step = words.value("--step");
  const std::optional<std::string> at = words.value("--at");
  const Language language = LanguageOf(words);  // refused when wrong, picture or not
  if (!file) {
    // Pointers let the loop look at the options without copying them. The list's order decides the
    // message: with both --step and --at given and no --diagram, --step is named.
    for (const auto& [option, given] : {std::pair{"--diagram-size", &size}, {"--step", &step}, {"--at", &at}}) {
      if (*given) throw UsageError(std::string(option) + " goes with --diagram");
    }
    return std::nullopt;
  }
  // The extension is the only word on the picture's format, so an unknown one is refused during
  // parsing, before a mode has begun its work.
  if (!ImageFormatForPath(*file)) throw UsageError("--diagram: '" + *file + "' does not end in .svg, .pdf or .png");
  // Each asks for a different picture: the construction up to a step, or the explorer at an angle.
  if (step && at) throw UsageError("--step and --at exclude each other");
  DiagramArguments diagram;
  diagram.file = *file;
  // Without --diagram-size the width and height keep the values DiagramArguments starts with. Both
  // are assigned from one result, so a refused size changes neither.
  if (size) std::tie(diagram.width, diagram.height) = DiagramSize(*size);
  if (step) diagram.step = DiagramStep(*step);
  diagram.at = at;  // read as ALPHA is, once the separator is set
  diagram.language = language;
  return diagram;
}

// ν, k and [σ] of the strength theories, as given; their defaults otherwise.
StrengthArguments Theories(const CommandWords& words) {
  // The numbers are passed on as text. They are held to their ranges by StrengthParametersInRange,
  // which runs in the modes, where the separator is set.
  StrengthArguments strength;
  strength.nu = words.value("--nu");
  strength.k = words.value("--k");
  // Unlike nu and k, which are handed over as value() gives them, a missing allowable stress
  // becomes an empty text.
  strength.allowable = words.value("--allowable").value_or("");
  return strength;
}

// --strength and what it takes; its options without it are a mistake.
std::optional<StrengthArguments> Strength(const CommandWords& words) {
  if (!words.has("--strength")) {
    // The report's row allows these options, so CheckAllowed lets them through; that they also
    // depend on --strength can only be checked here. ParseSpace calls Theories directly, so
    // --space takes --nu, --k and --allowable without the switch.
    for (std::string_view option : {"--sigma-z", "--tau-yz", "--tau-zx", "--nu", "--k", "--allowable"}) {
      if (words.has(option)) throw UsageError(std::string(option) + " goes with --strength or --space");
    }
    return std::nullopt;
  }
  StrengthArguments strength = Theories(words);
  // The default is text, as a typed value is, and a plain 0 holds no separator that could change
  // how it is read.
  strength.sigmaZ = words.value("--sigma-z").value_or("0");
  strength.tauYZ = words.value("--tau-yz").value_or("0");
  strength.tauZX = words.value("--tau-zx").value_or("0");
  return strength;
}

// --variant K: the exercise re-issued, 0 (the faculty number's own) unless given.
int Variant(const CommandWords& words) {
  const std::optional<std::string> text = words.value("--variant");
  if (!text) return 0;
  const std::optional<int> variant = ParseVariant(*text);
  // The typed text is quoted as it stood, so a value such as "1000" or "x" can be recognised in
  // the message.
  if (!variant) throw UsageError("--variant takes a whole number from 0 to 999, not '" + *text + "'");
  return *variant;
}

// A variant is of a faculty number's exercise; typed values have none.
int VariantOfFacultyNumber(const CommandWords& words) {
  // For the modes that also accept typed values, the report and --check. The roster, grading and
  // answer key modes call Variant directly, because their faculty numbers come from a file and not
  // from an option. The test is on the option, so even "--variant 0" is refused beside typed
  // values.
  if (words.has("--variant") && !words.has("--faculty-number")) {
    throw UsageError("--variant goes with --faculty-number: four typed values have no variants");
  }
  return Variant(words);
}

// The words are not looked at, so stray operands beside --help cause no error.
ModeArguments ParseHelp(const CommandWords&, std::string_view) { return HelpArguments{}; }

// The state must be complete: five or seven values are refused, and a missing one is not taken as
// 0. CheckAllowed has turned away --step and --at before this runs, so Diagram can find neither.
ModeArguments ParseSpace(const CommandWords& words, std::string_view) {
  // The parts are evaluated from left to right, so a wrong number of values is reported before a
  // wrong picture option or language.
  return SpaceArguments{CheckedOperands(words, 6, "--space expects six values: SX SY SZ TXY TYZ TZX"),
                        Theories(words), Diagram(words), LanguageOf(words, Language::kBulgarian)};
}

// The exercise comes from a faculty number or from four typed values, never from both. The options
// are read before the operands are counted, so a faulty option is reported ahead of a wrong number
// of values.
ModeArguments ParseReport(const CommandWords& words, std::string_view) {
  ReportArguments report;
  report.diagram = Diagram(words);
  report.facultyNumber = words.value("--faculty-number");
  report.variant = VariantOfFacultyNumber(words);
  report.strength = Strength(words);
  report.language = LanguageOf(words, Language::kBulgarian);
  if (report.facultyNumber) {
    // Called only for its refusal. The report's values stay empty, and the presence of
    // facultyNumber tells the handler where the exercise comes from.
    CheckedOperands(words, 0, "--faculty-number takes no further values");
  } else {
    // A command line with no words at all also ends here: it chooses the report, has 0 operands
    // instead of 4, and gets this message.
    report.values = CheckedOperands(words, 4, "expected four values: SIGMA_X SIGMA_Y TAU_XY ALPHA");
  }
  return report;
}

// --kind plane|strain: which exercise a teacher's mode is about; plane unless given.
bool StrainKind(const CommandWords& words) {
  // True for the rosette exercise. A missing option and "plane" give the same answer, so the
  // caller cannot tell which it was.
  const std::optional<std::string> kind = words.value("--kind");
  if (!kind || *kind == "plane") return false;
  if (*kind != "strain") throw UsageError("--kind is plane or strain, not '" + *kind + "'");
  return true;
}

// The input's name can come attached to the flag or as an operand, and both forms end in key.file.
ModeArguments ParseAnswerKey(const CommandWords& words, std::string_view flag) {
  // A bare flag leaves the file absent here; an operand may still fill it below.
  AnswerKeyArguments key{words.value(flag), words.has("--strength"), Variant(words), StrainKind(words)};
  // The row allows both options, so CheckAllowed cannot see this conflict, which depends on the
  // value of --kind.
  if (key.strain && key.strength) throw UsageError("--strength goes with --kind plane: the rosette exercise has no state in space");
  // The option is tested, not its number, because key.variant is 0 both for "--variant 0" and for
  // no option at all.
  if (key.strain && words.has("--variant")) throw UsageError("--variant goes with --kind plane: the rosette exercise has no variants");
  // Counts both places a name can stand: "--answer-key=a.txt b.txt" gives 1 + 1 = 2 and is
  // refused, as are two operands.
  if (words.operands.size() + (key.file ? 1 : 0) > 1) throw UsageError("--answer-key takes one FILE at most");
  // Reached with at most one name in total, so this never replaces an attached one. With neither
  // form the file stays absent, which stands for standard input.
  if (!words.operands.empty()) key.file = words.operands.front();
  return key;
}

// No number holds '=', so the words that do are the answers and the rest are
// the exercise's values, whatever their order.
ModeArguments ParseCheck(const CommandWords& words, std::string_view) {
  CheckArguments check;
  check.facultyNumber = words.value("--faculty-number");
  // The default differs from the other modes', so it is passed explicitly.
  check.language = LanguageOf(words, Language::kEnglish);
  check.variant = VariantOfFacultyNumber(words);
  for (const std::string& word : words.operands) {
    // The first '=' divides the word, so "Bn=1=2" becomes the name Bn and the text "1=2".
    // CheckSeparator refuses '=' as the separator to keep this division unambiguous.
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos) {
      // Not counted yet, since more values may follow the answers: "1 2 Bn=5 3 4" still gives four
      // values.
      check.values.push_back(word);
      continue;
    }
    const std::string name = word.substr(0, equals);
    // The quantities of the plane report and those of the state in space are looked up separately;
    // a name is unknown only when both lookups fail.
    const std::optional<Quantity> quantity = AnswerQuantity(name);
    const std::optional<SpaceQuantity> space = SpaceAnswerQuantity(name);
    if (!quantity && !space) {
      throw UsageError("unknown answer name '" + name +
                       "' (the names are Bn, Tn, B1, B2, alfa1, alfa2, T, Bsr, S1, S2, S3, T13, Seq(III), Seq(IV), "
                       "or in English sn, tn, s1, s2, thetap1, thetap2, tmax, savg)");
    }
    // An answer that only the space lookup knows is stored with Quantity::Bn beside it, so a
    // reader has to look at `space` before trusting `quantity`. The name is kept as typed, and the
    // text after '=' may be empty, as in "Bn=".
    check.answers.push_back({name, quantity.value_or(Quantity::Bn), word.substr(equals + 1), space});
  }
  // Checked after the loop, when the words have been sorted and their order no longer matters.
  if (check.facultyNumber && !check.values.empty()) {
    throw UsageError("--check with --faculty-number takes answers NAME=VALUE only");
  }
  if (!check.facultyNumber && check.values.size() != 4) {
    throw UsageError("--check expects four values SIGMA_X SIGMA_Y TAU_XY ALPHA or --faculty-number N");
  }
  // Comes last of the checks, so "--check" with nothing else is told about the missing exercise
  // first and not about the missing answers.
  if (check.answers.empty()) throw UsageError("--check needs at least one answer NAME=VALUE");
  return check;
}

// --strain, --rosette and --strain-exercise: section 6 and what it takes.
ModeArguments ParseStrain(const CommandWords& words, std::string_view flag) {
  // The common options are read first for the three flags, then each flag takes its own operands
  // and returns. Options that a flag does not allow were refused by CheckAllowed, so for those the
  // reads here find nothing.
  StrainArguments strain;
  strain.language = LanguageOf(words, Language::kBulgarian);
  strain.theta = words.value("--theta").value_or("");
  strain.e = words.value("--E").value_or("");
  strain.nu = words.value("--nu").value_or("");
  strain.alpha = words.value("--alpha");
  // Hooke's law needs both constants, so one without the other is refused. --strain-exercise
  // allows neither option, and there the two sides are equal.
  if (words.has("--E") != words.has("--nu")) throw UsageError("--E and --nu go together");
  if (flag == "--strain-exercise") {
    strain.source = StrainArguments::Source::kExercise;
    strain.facultyNumber = words.value("--faculty-number");
    // The readings are derived from the number, so there is no other source for them and no
    // default.
    if (!strain.facultyNumber) throw UsageError("--strain-exercise needs --faculty-number N");
    CheckedOperands(words, 0, "--strain-exercise takes no further values");
    return strain;
  }
  if (flag == "--rosette") {
    strain.source = StrainArguments::Source::kRosette;
    // The value is present, because the row declares kValue and SortWords refuses the flag without
    // one. The kind is kept as text; whether it names a rosette is not decided here.
    strain.rosette = *words.value(flag);
    strain.values = CheckedOperands(words, 3, "--rosette expects a kind and three readings: rectangular|delta|A/B/C EA EB EC");
    // The angle belongs to the stress report, which exists only when E and nu turn the strains
    // into stresses. Testing --E is enough, as the pair was checked above.
    if (strain.alpha && !words.has("--E")) {
      throw UsageError("--alpha goes with --E and --nu: the report is of the stresses the gauges measured");
    }
    return strain;
  }
  // Only --strain is left. Its source is not set, so it relies on the one StrainArguments starts
  // with.
  strain.values = CheckedOperands(words, 3, "--strain expects three values: EX EY GXY");
  return strain;
}

// Serves --sheets and --solutions, which take the same words and differ only in the document they
// ask for.
ModeArguments ParseRosterDocument(const CommandWords& words, std::string_view flag) {
  const std::optional<std::string> pdf = words.value("--pdf");
  if (!pdf) throw UsageError(std::string(flag) + " needs --pdf FILE");
  // The roster is the flag's own value, so any operand is one word too many; the first is quoted.
  if (!words.operands.empty()) throw UsageError("unexpected '" + words.operands.front() + "' after the roster");
  // Compares with one flag only: a further row using this parser would get the sheets unless a
  // case is added here.
  const teacher::RosterDocument document =
      flag == "--solutions" ? teacher::RosterDocument::kSolutions : teacher::RosterDocument::kSheets;
  // Reading the flag's value without a test relies on both rows declaring kValue.
  return RosterArguments{document, *words.value(flag), *pdf, Variant(words), LanguageOf(words, Language::kBulgarian)};
}

// Two files are required, the answers as the flag's value and the grades by --grades. The rest
// have defaults or stay absent.
ModeArguments ParseGrade(const CommandWords& words, std::string_view flag) {
  GradeArguments grade;
  grade.answersFile = *words.value(flag);
  const std::optional<std::string> grades = words.value("--grades");
  if (!grades) throw UsageError("--grade needs --grades FILE");
  if (!words.operands.empty()) throw UsageError("unexpected '" + words.operands.front() + "' after the answers");
  grade.gradesFile = *grades;
  // Absent means that this output was not asked for, and the same holds for the class PDF below.
  grade.unmatchedFile = words.value("--unmatched");
  grade.pdfFile = words.value("--pdf");
  // Applies to the class as a whole; a row of the answers that names its own variant goes by that
  // one.
  grade.rules.variant = Variant(words);
  // These parsers report a fault as teacher::AnswersError. It is turned into a UsageError with the
  // same message, so that a mistake in an option reaches the caller in the same form as the
  // others.
  try {
    if (const auto map = words.value("--map")) grade.map = teacher::ParseColumnMap(*map);
    // Adds to the rules in place, while the other two return a value to be assigned. A fault
    // partway through does no harm to the caller, since `grade` is dropped with the exception.
    if (const auto points = words.value("--points")) teacher::ParsePoints(*points, grade.rules);
    if (const auto credit = words.value("--follow-on-credit")) {
      grade.rules.followOnCredit = teacher::ParseFollowOnCredit(*credit);
    }
  } catch (const teacher::AnswersError& error) {
    throw UsageError(error.what());
  }
  grade.language = LanguageOf(words, Language::kBulgarian);
  return grade;
}

// Every mode, one row each. A new mode adds its arguments to ModeArguments,
// a row here and a handler file of its own.
const std::vector<ModeRow>& ModeRows() {
  // Built on the first call and kept until the program ends. ChosenMode hands out references to
  // the rows and KnownOption views of their flags, so the table must not be rebuilt or changed
  // afterwards. The report's row stands first because ChosenMode starts from it.
  static const std::vector<ModeRow> rows = {
      {"",
       Takes::kNothing,
       {"--faculty-number", "--diagram", "--diagram-size", "--step", "--at", "--strength", "--sigma-z", "--tau-yz",
        "--tau-zx", "--nu", "--k", "--allowable", "--language", "--variant"},
       ParseReport,
       Dispatch<ReportArguments, RunReport>},
      {"--help", Takes::kNothing, {}, ParseHelp, Dispatch<HelpArguments, RunHelp>},
      {"--answer-key", Takes::kAttachedValue, {"--strength", "--variant", "--kind"}, ParseAnswerKey,
       Dispatch<AnswerKeyArguments, RunAnswerKey>},
      // A general state has no exercise to construct or explore: --diagram
      // draws its three circles, and --step and --at are refused.
      {"--space", Takes::kNothing, {"--nu", "--k", "--allowable", "--diagram", "--diagram-size", "--language"},
       ParseSpace, Dispatch<SpaceArguments, RunSpace>},
      {"--check", Takes::kNothing, {"--faculty-number", "--language", "--variant"}, ParseCheck,
       Dispatch<CheckArguments, RunCheck>},
      {"--sheets", Takes::kValue, {"--pdf", "--variant", "--language"}, ParseRosterDocument,
       Dispatch<RosterArguments, RunRosterDocument>},
      {"--solutions", Takes::kValue, {"--pdf", "--variant", "--language"}, ParseRosterDocument,
       Dispatch<RosterArguments, RunRosterDocument>},
      {"--grade", Takes::kValue,
       {"--grades", "--unmatched", "--pdf", "--points", "--follow-on-credit", "--map", "--language", "--variant"},
       ParseGrade, Dispatch<GradeArguments, RunGrade>},
      // Section 6: strain at a point, given, from a rosette, or the faculty number's exercise.
      {"--strain", Takes::kNothing, {"--theta", "--E", "--nu", "--language"}, ParseStrain,
       Dispatch<StrainArguments, RunStrain>},
      {"--rosette", Takes::kValue, {"--theta", "--E", "--nu", "--alpha", "--language"}, ParseStrain,
       Dispatch<StrainArguments, RunStrain>},
      {"--strain-exercise", Takes::kNothing, {"--faculty-number", "--language"}, ParseStrain,
       Dispatch<StrainArguments, RunStrain>},
  };
  return rows;
}

// The length keeps out a bare "--", which ends the options. A single dash makes no option, so
// "-9.6" is a value and "-" can stand for standard input.
bool IsOption(const std::string& word) { return word.size() > 2 && word.starts_with("--"); }

// What the option `name` takes, and its name as a view that outlives the
// words; throws for an option no table knows.
OptionRow KnownOption(std::string_view name) {
  for (const ModeRow& mode : ModeRows()) {
    // The report's empty flag is passed over, as it is not a name anyone can type. The row's own
    // view is returned instead of `name`, which points into the typed word.
    if (!mode.flag.empty() && mode.flag == name) return {mode.flag, mode.takes};
  }
  for (const OptionRow& option : kOptionRows) {
    // The whole name has to match, so shortened forms such as "--lang" are not accepted.
    if (option.name == name) return option;
  }
  // Only the name is quoted, since the caller has already cut off an attached "=value".
  throw UsageError("unknown option " + std::string(name));
}

// Splits the words without knowing the mode, which can only be chosen once the flags are found. It
// goes by index because an option may also use up the word after it.
CommandWords SortWords(const std::vector<std::string>& arguments) {
  CommandWords words;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    // Seen only where a word of its own is expected; directly after an option that needs a value,
    // "--" has already been taken as that value.
    if (word == "--") {
      // Whatever follows is an operand, even a word starting with "--". When "--" is the last word
      // the range is empty and nothing is added.
      words.operands.insert(words.operands.end(), arguments.begin() + static_cast<long>(i) + 1, arguments.end());
      break;
    }
    if (!IsOption(word)) {
      words.operands.push_back(word);
      continue;
    }
    // "--name=value" and "--name value" are the same.
    const std::size_t equals = word.find('=');
    // Without an '=' the position is npos and substr gives the whole word; "--nu=0.3" gives
    // "--nu". An unknown option throws here, before its value is looked at.
    const OptionRow option = KnownOption(std::string_view(word).substr(0, equals));
    std::optional<std::string> value;
    if (equals != std::string::npos) {
      if (option.takes == Takes::kNothing) throw UsageError(std::string(option.name) + " takes no value");
      // Only the first '=' is cut, so "--map=ID=faculty_number" keeps the value
      // "ID=faculty_number". An empty value after the '=' is passed on as it is.
      value = word.substr(equals + 1);
    } else if (option.takes == Takes::kValue) {
      if (i + 1 >= arguments.size()) throw UsageError(std::string(option.name) + " needs a value");
      // Steps over the value, so that the loop does not take it for an operand or an option.
      // Switches and a bare "--answer-key" pass both branches and keep no value.
      value = arguments[++i];
    }
    // The later of two would win without a word: --points given twice, or --map
    // split into two where it takes every pair at once.
    if (words.has(option.name)) throw UsageError(std::string(option.name) + " is given twice; give it once");
    words.options.push_back({option.name, std::move(value)});
  }
  return words;
}

// A separator that is part of a number's own writing would make one number
// read as another: "1" turns 815 into 8.5, "e" an exponent, "-" a sign.
void CheckSeparator(const std::optional<std::string>& text) {
  // Nothing was typed, so there is nothing to refuse; the separator then comes from the user's
  // locale.
  if (!text) return;
  const char32_t separator = SeparatorFromText(*text);
  // Compared as a whole code point, because U+2212 takes several bytes in UTF-8. The '=' is no
  // part of a number but divides the answers of --check, where "Bn=1=5" could not be split
  // reliably.
  const bool partOfANumber = (separator >= U'0' && separator <= U'9') ||
                             std::u32string_view(U"+-eE \u2212=").find(separator) != std::u32string_view::npos;
  if (partOfANumber) {
    throw UsageError("--decimal-separator cannot be '" + *text +
                     "': a digit, +, -, e, E, the space, \u2212 or = would be read as part of a number");
  }
}

// How messages name a mode. The report has no flag to quote, so it gets words that fit after "goes
// with" and "not with".
std::string ModeName(const ModeRow& mode) { return mode.flag.empty() ? "a report" : std::string(mode.flag); }

// The row of the mode the words ask for: --help above all, else the one mode
// flag given, else the report.
const ModeRow& ChosenMode(const CommandWords& words) {
  const std::vector<ModeRow>& rows = ModeRows();
  // Looked at before the mode flags are compared, so "--help --check" shows the help instead of a
  // conflict.
  if (words.has("--help")) {
    // The result is used without a test for the end, so the --help row has to stay in the table.
    return *std::find_if(rows.begin(), rows.end(), [](const ModeRow& mode) { return mode.flag == "--help"; });
  }
  // The first row is the report, which remains the choice when no mode flag is found.
  const ModeRow* chosen = &rows.front();
  for (const ModeRow& mode : rows) {
    if (mode.flag.empty() || !words.has(mode.flag)) continue;
    // The starting row has an empty flag, so a filled one means that a mode was already found. The
    // message follows the table's order: "--grade a.csv --sheets r.csv" reads "--sheets and
    // --grade exclude each other".
    if (!chosen->flag.empty()) {
      throw UsageError(std::string(chosen->flag) + " and " + std::string(mode.flag) + " exclude each other");
    }
    chosen = &mode;
  }
  return *chosen;
}

// Refuses an option that the chosen mode does not take, naming the modes that do.
void CheckAllowed(const CommandWords& words, const ModeRow& chosen) {
  // Runs after the mode is chosen, since the same option can be right for one mode and wrong for
  // another: --step is for a report and not for --space.
  for (const CommandWords::Given& given : words.options) {
    // Takes any list through std::begin and std::end, because kEveryMode is an array and a row's
    // list is a vector.
    const auto in = [&](const auto& list) { return std::find(std::begin(list), std::end(list), given.name) != std::end(list); };
    // The mode's own flag is among the options too and stands in no allowed list, so it has to be
    // accepted by name.
    if (given.name == chosen.flag || in(kEveryMode) || in(chosen.allowed)) continue;
    std::string modes;
    for (const ModeRow& mode : ModeRows()) {
      if (std::find(mode.allowed.begin(), mode.allowed.end(), given.name) == mode.allowed.end()) continue;
      // Collects the modes in the table's order. For --step used with --check the message becomes
      // "--step goes with a report, not with --check"; for --pdf it joins "--sheets or --solutions
      // or --grade".
      modes += (modes.empty() ? "" : " or ") + ModeName(mode);
    }
    // Covers a name that no row lists, for which the message below would have no mode to offer. A
    // new entry in kOptionRows ends here until a row allows it.
    if (modes.empty()) throw UsageError(std::string(given.name) + " goes with no other mode than its own");
    throw UsageError(std::string(given.name) + " goes with " + modes + ", not with " + ModeName(chosen));
  }
}

}  // namespace

// The order of the steps matters: the mode can be chosen only from sorted words, and a row's
// parser counts on CheckAllowed having removed what the mode does not take. The result holds its
// own copies of the values, so it does not depend on `words`, which ends with this call.
Options ParseOptions(const std::vector<std::string>& arguments) {
  const CommandWords words = SortWords(arguments);
  const ModeRow& mode = ChosenMode(words);
  Options options;
  // Kept as text, and absent when not given, so that whoever sets the separator can tell a choice
  // from the locale's default.
  options.separator = words.value("--decimal-separator");
  CheckSeparator(options.separator);
  // Taken from the same row as the parser below, which is what keeps the handler and the type of
  // its arguments together.
  options.run = mode.run;
  // --help answers whatever else the line holds.
  if (mode.flag != "--help") CheckAllowed(words, mode);
  // The flag is the row's own text, so the parsers can compare it with a literal and use it to
  // look up its value.
  options.mode = mode.parse(words, mode.flag);
  return options;
}

}  // namespace veltara::cli
