// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the real veltara-report binary: exit codes, streams and bytes as a
// script or a teacher would see them.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "core/initial_values.h"
#include "core/stress_report.h"
#include "shell.h"

namespace {

namespace fs = std::filesystem;

// What one run of the program left behind: its exit status and both streams as raw bytes. A status
// of -1 means that the shell did not end by a normal exit, so it can't match a status these tests
// expect.
struct Result {
  int status;
  std::string out;
  std::string err;
};

using veltara::testing::Quote;

// Binary mode keeps the CRLF line ends and the PNG bytes as written. A file that can't be opened
// gives an empty string rather than an error, so a test that must tell missing from empty has to
// ask fs::exists as well.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// `environment` is prefixed as VAR=value words; the locale is C unless it says otherwise.
Result RunReport(const std::vector<std::string>& args, const std::string& input = "",
           const std::string& environment = "LC_ALL=C") {
  // The process id keeps test processes that run at the same time apart. Calls within one process
  // share this path, which works because a call finishes and removes the folder before the next
  // one starts.
  const fs::path dir = fs::temp_directory_path() / ("veltara-cli-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  { std::ofstream(dir / "in", std::ios::binary) << input; }
  // The three locale variables are cleared first, so the developer's own settings can't change the
  // decimal separator. `environment` is left unquoted on purpose: the shell must split it into
  // VAR=value words for env.
  std::string command = "env -u LC_ALL -u LC_NUMERIC -u LANG " + environment + " " + Quote(VELTARA_REPORT_BINARY);
  // The shell parses this line, so arguments go through Quote. T(max/min)=9.228, for example, has
  // parentheses that the shell would otherwise take as syntax.
  for (const std::string& arg : args) command += " " + Quote(arg);
  // Stdin is redirected on every call, so a mode that reads it sees the end of the input instead
  // of waiting at a terminal. The two output streams get separate files, so a test can tell which
  // one a message went to.
  command += " <" + Quote((dir / "in").string()) + " >" + Quote((dir / "out").string()) + " 2>" +
             Quote((dir / "err").string());
  const int raw = std::system(command.c_str());
  // The braces evaluate from left to right, and both files must be read before remove_all deletes
  // them. If system itself fails it returns -1, which WIFEXITED rejects, so the status becomes -1.
  Result result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir / "out"), ReadFile(dir / "err")};
  fs::remove_all(dir);
  return result;
}

// The full stdout for σx 8, σy 12.6, τxy 4, α 37, compared byte for byte, down to the space that
// ends the first line. By hand: Bsr = (8 + 12.6) / 2 = 10.3, T(max/min) = sqrt(2.3² + 4²) =
// 4.6141, B1 and B2 = 10.3 ± 4.6141, and tg(alfa1) = (14.9141 - 8) / 4 = 1.7285. Several tests
// share this text, so a change to the report's wording shows up in all of them.
constexpr const char* kWorkedExample =
    "1. Определяне на напреженията върху площадка, чиято нормала сключва с оста x ъгъл 37 °. \n"
    "(Opredelqne na napreveniqta vyrhu plo6tatka, 4iqto normala sklu4va s osta x ygyl 37 °.)\n"
    "\n"
    "Bn(37) = 13.5110808653742\n"
    "Tn(37) = -3.31345132392613\n"
    "\n"
    "2. Определяне на площадките с главни нормални напрежения.\n"
    "(Opredelqne na plo6tatkite s glavni normalni naprezeniq.)\n"
    "\n"
    "B1 = 14.9141087980237\n"
    "B2 = 5.68589120197627\n"
    "\n"
    "tg(alfa1) = 1.72852719950593    => alfa1 = 59.9494509193073\n"
    "tg(alfa2) = -0.578527199505933    => alfa2 = -30.0505490806927\n"
    "\n"
    "Проверка(Proverka):\n"
    "\n"
    "B1 + B2 = 20.6   Bx + By = 20.6\n"
    "\n"
    "tg(alfa1)*tg(alfa2) = -1\n"
    "| alfa2 - alfa1 | = 90\n"
    "\n"
    "3. Определяне на екстремните тангенциални напрежения.\n"
    "(Opredelqne na ekstremnite tangencialni naprezeniq.)\n"
    "\n"
    "T(max/min) = 4.61410879802373\n"
    "Bsr = 10.3\n";

// The empty stderr matters as much as the report: a successful run must not add warnings that a
// calling script would have to filter out.
TEST(VeltaraReport, PrintsTheWorkedExample) {
  const Result result = RunReport({"8", "12.6", "4", "37"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, kWorkedExample);
  EXPECT_EQ(result.err, "");
}

// Number 30861 yields the same four values as the worked example, so the output has to be those
// values, a blank line and then the identical report. Other tests rely on this pairing to give the
// exercise in either form.
TEST(VeltaraReport, FacultyNumberPrintsValuesThenTheReport) {
  const Result result = RunReport({"--faculty-number", "30861"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, std::string("σx = 8\nσy = 12.6\nτxy = 4\nα = 37\n\n") + kWorkedExample);
}

// A variant's values, then its report; the report of variant 0 and that of
// no --variant are one.
TEST(VeltaraReport, VariantPrintsThatExercisesValuesAndReport) {
  const Result variant = RunReport({"--faculty-number", "30861", "--variant", "1"});
  EXPECT_EQ(variant.status, 0) << variant.err;
  EXPECT_EQ(variant.out, "σx = 2\nσy = -5\nτxy = 13\nα = -51\n\n" + RunReport({"2", "-5", "13", "-51"}).out);
  EXPECT_EQ(RunReport({"--faculty-number", "30861", "--variant", "0"}).out,
            std::string("σx = 8\nσy = 12.6\nτxy = 4\nα = 37\n\n") + kWorkedExample);
  // --check judges against the variant's exercise.
  const std::string b1 = veltara::SolveStressFigures({"2", "-5", "13", "-51"})[veltara::Quantity::B1].value();
  EXPECT_EQ(RunReport({"--check", "--faculty-number", "30861", "--variant", "1", "B1=" + b1}).out, "B1: right\n");
  EXPECT_EQ(RunReport({"--check", "--faculty-number", "30861", "B1=" + b1}).status, 1);
  // The answer key's rows of a variant, in the same columns.
  const Result key = RunReport({"--answer-key", "--variant", "1"}, "30861\n12ab\n");
  EXPECT_EQ(key.status, 0) << key.err;
  EXPECT_EQ(key.out.substr(0, key.out.find("\r\n")), RunReport({"--answer-key"}, "30861\n").out.substr(0, key.out.find("\r\n")));
  EXPECT_NE(key.out.find("\r\n30861,2,-5,13,-51,"), std::string::npos) << key.out;
  EXPECT_NE(key.out.find("\r\n12ab,,,,,,,,,,,,,invalid faculty number\r\n"), std::string::npos) << key.out;
  // A bad K is wrong usage that names it.
  const Result bad = RunReport({"--faculty-number", "30861", "--variant", "1000"});
  EXPECT_EQ(bad.status, 64);
  EXPECT_EQ(bad.out, "");
  EXPECT_NE(bad.err.find("--variant takes a whole number from 0 to 999, not '1000'"), std::string::npos) << bad.err;
}

// --grade judges each row against its variant: its own cell's, else --variant's.
TEST(VeltaraReportGrade, EachRowIsGradedInItsVariant) {
  const fs::path folder = fs::temp_directory_path() / ("veltara-grade-variant-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const auto b1 = [](int variant) {
    return veltara::SolveStressFigures(veltara::DeriveInitialValues("30861", variant).values)[veltara::Quantity::B1].value();
  };
  const std::string answers = (folder / "class.csv").string(), grades = (folder / "grades.csv").string();
  std::ofstream(answers, std::ios::binary) << "fn,Name,Variant,B1\n30861,Ivan,3," + b1(3) + "\n30862,Mara,," + b1(4) +
                                                  "\n30863,Ana,x,1\n";
  const Result result = RunReport({"--grade", answers, "--grades", grades, "--variant", "4", "--language", "en"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "graded: 2, unmatched: 1\n");
  EXPECT_NE(result.err.find("line 4: the variant 'x' is no whole number from 0 to 999"), std::string::npos) << result.err;
  EXPECT_EQ(ReadFile(grades), "\xEF\xBB\xBF"
                              "fn,Name,Variant,Grade,Percent,Feedback\r\n"
                              "30861,Ivan,3,1,100,all right\r\n"
                              "30862,Mara,,1,100,all right\r\n");
  fs::remove_all(folder);
}

// One call with what it must leave behind. The name becomes part of the test's name, so it must be
// unique within its table and hold only letters, digits and underscores.
struct ExitRow {
  const char* name;
  std::vector<std::string> args;
  int status;
  // A null pointer and "" mean different things: "" demands that the stream is empty, while null
  // leaves it unchecked.
  const char* out;  // nullptr: not checked
  const char* err;  // nullptr: not checked
};
// Names the row in test output instead of dumping its bytes.
void PrintTo(const ExitRow& row, std::ostream* out) { *out << row.name; }

// Two tables feed this suite, Table and Check. Their prefixes keep the test names apart, which is
// why both can have a row called BadFacultyNumber.
class VeltaraReportExits : public ::testing::TestWithParam<ExitRow> {};

TEST_P(VeltaraReportExits, WithItsStatusAndStreams) {
  const ExitRow& row = GetParam();
  const Result result = RunReport(row.args);
  EXPECT_EQ(result.status, row.status) << result.err;
  if (row.out) {
    EXPECT_EQ(result.out, row.out);
  }
  if (row.err) {
    EXPECT_EQ(result.err, row.err);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, VeltaraReportExits,
    ::testing::Values(
        ExitRow{"FaultEndsWithErrorLines", {"0", "0", "0", "0"}, 1, nullptr, ""},
        ExitRow{"NotANumberNamesAlphaFirst", {"x", "12.6", "4", "abc"}, 2, "",
                "'abc' is not a valid floating point value\n"},
        ExitRow{"AngleOverflow", {"8", "12.6", "4", "1e4932"}, 2, "", "Floating point overflow\n"},
        ExitRow{"NegativeValuesAreValues", {"-8", "-12.6", "-4", "-37"}, 0, nullptr, ""},
        ExitRow{"BadFacultyNumber", {"--faculty-number", "12ab"}, 2, "",
                "Некоректно въведен факултетен номер !!!\nNekorektno vyveden fakulteten nomer !!!\n"},
        ExitRow{"TooFewValues", {"1", "2", "3"}, 64, "", nullptr},
        ExitRow{"UnknownOption", {"--frobnicate"}, 64, "", nullptr},
        ExitRow{"MissingAnswerKeyFile", {"--answer-key", "/nonexistent/numbers"}, 66, "", nullptr},
        ExitRow{"Help", {"--help"}, 0, nullptr, ""},
        ExitRow{"SpaceValueNotANumber", {"--space", "1", "2", "x", "4", "5", "6"}, 2, "",
                "'x' is not a valid floating point value\n"},
        ExitRow{"SpaceFaultEndsWithErrorLines", {"--space", "1e2000", "1e2000", "1e2000", "0", "0", "1"}, 1, nullptr,
                ""},
        ExitRow{"StrengthValueNotANumberPrintsNothing", {"--strength", "--nu", "x", "8", "12.6", "4", "37"}, 2, "",
                "'x' is not a valid floating point value\n"},
        // "1" would read 815 as 8.5 and print a wrong report without a word.
        ExitRow{"SeparatorThatIsADigit", {"--decimal-separator", "1", "815", "12", "4", "37"}, 64, "", nullptr},
        ExitRow{"OptionGivenTwice", {"--strength", "--nu", "0.3", "--nu", "0.25", "8", "12.6", "4", "37"}, 64, "",
                nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Parameters that mean no material are wrong usage, named on the first line
// of standard error, for a report with its sections and for the sections
// alone; nothing of the report or its sections is printed.
TEST(VeltaraReport, RefusesStrengthParametersOutOfRange) {
  const struct {
    std::vector<std::string> options;
    const char* firstLine;
  } rows[] = {
      {{"--nu", "1e300"}, "veltara-report: --nu: '1e300' is out of range: ν is from 0 to 0.5"},
      {{"--nu", "-1"}, "veltara-report: --nu: '-1' is out of range: ν is from 0 to 0.5"},
      {{"--nu", "0.6"}, "veltara-report: --nu: '0.6' is out of range: ν is from 0 to 0.5"},
      {{"--k", "0"}, "veltara-report: --k: '0' is out of range: k is above 0 and at most 1000"},
      {{"--k", "-1"}, "veltara-report: --k: '-1' is out of range: k is above 0 and at most 1000"},
      {{"--k", "1e300"}, "veltara-report: --k: '1e300' is out of range: k is above 0 and at most 1000"},
      {{"--allowable", "-5"}, "veltara-report: --allowable: '-5' is out of range: [σ] is above 0, or empty for none"},
      {{"--allowable", "0"}, "veltara-report: --allowable: '0' is out of range: [σ] is above 0, or empty for none"},
  };
  for (const auto& row : rows) {
    std::vector<std::string> strength = {"--strength"}, space = {"--space", "100", "20", "0", "-20", "0", "0"};
    strength.insert(strength.end(), row.options.begin(), row.options.end());
    strength.insert(strength.end(), {"--faculty-number", "30861"});
    space.insert(space.end(), row.options.begin(), row.options.end());
    for (const std::vector<std::string>& args : {strength, space}) {
      const Result result = RunReport(args);
      EXPECT_EQ(result.status, 64) << args[0] << " " << row.options[0] << " " << row.options[1];
      EXPECT_EQ(result.out, "") << args[0] << " " << row.options[1];
      EXPECT_EQ(result.err.substr(0, result.err.find('\n')), row.firstLine) << args[0];
    }
  }
  // The edges of the ranges are taken, under either separator.
  EXPECT_EQ(RunReport({"--space", "100", "20", "0", "-20", "0", "0", "--nu", "0.5", "--k", "1000", "--allowable", "1e-3"})
                .status,
            0);
  EXPECT_EQ(RunReport({"--decimal-separator", ",", "--strength", "--nu", "0,5", "8", "12,6", "4", "37"}).status, 0);
  EXPECT_EQ(RunReport({"--decimal-separator", ",", "--strength", "--nu", "0,6", "8", "12,6", "4", "37"}).status, 64);
}

// Sections 4 and 5 follow the report, even one that a fault ended: τxy = 0
// ends it at alfa2, yet the principal stresses are defined.
TEST(VeltaraReport, StrengthFollowsTheReportAfterItsFault) {
  // The plain run supplies the prefix, so this test needs no copy of the faulted report and stays
  // valid if that text changes.
  const Result plain = RunReport({"10", "5", "0", "37"});
  const Result strength = RunReport({"--strength", "--allowable", "20", "10", "5", "0", "37"});
  EXPECT_EQ(strength.status, 1);
  // This has to be an ASSERT: substr below throws when the output is shorter than the plain
  // report, and the rest of the test has no meaning without the common prefix.
  ASSERT_TRUE(strength.out.starts_with(plain.out));
  const std::string sections = strength.out.substr(plain.out.size());
  EXPECT_TRUE(sections.starts_with("\n4. Обемно напрегнато състояние.\n")) << sections;
  // The newlines on both sides make each text match whole lines, so "S1 = 10" can't be satisfied
  // by "S1 = 10.5". The numbers follow from σx 10, σy 5, τxy 0: S = 10, 5, 0, T13 = (10 - 0) / 2 =
  // 5, Seq(III) = 10 - 0 = 10 and n(III) = 20 / 10 = 2.
  for (const char* line : {"\nS1 = 10\n", "\nS2 = 5\nS3 = 0\n", "\nT13 = 5\n", "\nSeq(III) = 10\n", "\nn(III) = 2\n",
                           "\nSeq(III) <= [B] - издържа (izdyrva)\n"}) {
    EXPECT_NE(sections.find(line), std::string::npos) << line;
  }
  // --space prints the same sections for the same state.
  const Result space = RunReport({"--space", "10", "5", "0", "0", "0", "0", "--allowable", "20"});
  EXPECT_EQ(space.status, 0);
  // After a report the sections open with a blank line that --space alone does not print, hence
  // the added newline. The statuses differ although the text agrees: 1 comes from the report's
  // fault, and --space runs no such report.
  EXPECT_EQ("\n" + space.out, sections);
}

// ν and k left at their defaults read under any decimal separator: with ","
// the default ν is 0,3, as a comma separator writes it.
TEST(VeltaraReport, StrengthDefaultsFollowTheDecimalSeparator) {
  for (const char* separator : {".", ","}) {
    // The typed value has to use the separator under test, since "12.6" is not a number when the
    // separator is a comma.
    const std::string worked = std::string("12") + separator + "6";
    const Result strength = RunReport({"--decimal-separator", separator, "--strength", "8", worked.c_str(), "4", "37"});
    EXPECT_EQ(strength.status, 0) << separator << ": " << strength.err;
    EXPECT_NE(strength.out.find(std::string("ni = 0") + separator + "3   k = 1\n"), std::string::npos) << strength.out;
    // The values here are whole numbers, so the default constants are the only decimals in the
    // call. A default that was kept as "0.3" would fail to parse under the comma and show up as a
    // non-zero status.
    const Result space = RunReport({"--decimal-separator", separator, "--space", "1", "2", "3", "0", "0", "0"});
    EXPECT_EQ(space.status, 0) << separator << ": " << space.err;
  }
}

// The state in space's answers beside the report's, in the order given:
// σx 100, σy 50, τxy 0 has S = 100, 50, 0, and T13 = 50, not T(max/min) = 25.
TEST(VeltaraReport, CheckTakesTheStateInSpacesAnswers) {
  // Two wrong answers are chosen for their explanations. T13=25 is (100 - 50) / 2, the exercise's
  // own circle, where the largest circle gives (100 - 0) / 2 = 50. Seq(III)=50 is T13 itself, half
  // of 100 - 0. A single wrong answer is enough for status 1.
  const Result result = RunReport({"--check", "100", "50", "0", "37", "T13=25", "B1=100", "S2=50", "Seq(III)=50"});
  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_EQ(result.out,
            "T13: wrong — T13 is the radius of the largest of the three circles: with B1 and B2 of one sign it is "
            "not T(max/min)\n"
            "B1: right\n"
            "S2: right\n"
            "Seq(III): wrong — Seq(III) is S1 - S3, twice T13\n");
  // One unreadable answer spoils the call even though B1 is right: status 2 rather than 1. The
  // message starts with the answer's name, so a student who typed several knows which one to
  // correct.
  const Result bad = RunReport({"--check", "100", "50", "0", "37", "B1=100", "S1=x"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "S1: 'x' is not a valid floating point value\n");
}

TEST(VeltaraReport, AnswerKeyWithStrengthAddsTheSpaceColumns) {
  // The second number is too short to be valid. It gets a row of its own with empty value columns,
  // so status stays the last column, and the run still ends with 0. In the valid row S3 is 0, so
  // T13 = 14.9141 / 2 = 7.457.
  const Result key = RunReport({"--answer-key", "--strength"}, "30861\n12\n");
  EXPECT_EQ(key.status, 0);
  EXPECT_EQ(key.out,
            "faculty_number,sigma_x,sigma_y,tau_xy,alpha,Bn,Tn,B1,B2,alfa1,alfa2,T_max_min,Bsr,"
            "S1,S2,S3,T13,Seq_III,Seq_IV,status\r\n"
            "30861,8,12.6,4,37,13.5110808653742,-3.31345132392613,14.9141087980237,5.68589120197627,"
            "59.9494509193073,-30.0505490806927,4.61410879802373,10.3,"
            "14.9141087980237,5.68589120197627,0,7.45705439901187,14.9141087980237,13.0368707901858,ok\r\n"
            "12,,,,,,,,,,,,,,,,,,,invalid faculty number\r\n");
}

bool HoldsCyrillic(const std::string& text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0xD0 && byte <= 0xD3) return true;  // U+0400 … U+04FF
  }
  return false;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// --language en: the report, its sections and the sections alone in English,
// line for line beside the default, with the same exit statuses; --check
// says its verdicts in English either way, in Bulgarian with --language bg.
TEST(VeltaraReport, LanguageEnWritesTheReportInEnglish) {
  const Result english = RunReport({"--language", "en", "8", "12.6", "4", "37"});
  EXPECT_EQ(english.status, 0);
  EXPECT_EQ(english.err, "");
  const std::vector<std::string> lines = LinesOf(english.out);
  ASSERT_EQ(lines.size(), LinesOf(kWorkedExample).size());
  EXPECT_EQ(lines[0], "1. Stresses on the plane whose normal makes the angle 37 ° with the x axis.");
  EXPECT_TRUE(lines[1].starts_with("(Sign convention: τn here is the negative of Gere's and Hibbeler's τx′y′"));
  EXPECT_EQ(lines[3], "σn(37) = 13.5110808653742");
  EXPECT_EQ(lines[4], "τn(37) = -3.31345132392613");
  EXPECT_EQ(lines[12], "tan(θp1) = 1.72852719950593    => θp1 = 59.9494509193073");
  EXPECT_EQ(lines[25], "τmax = 4.61410879802373");
  EXPECT_EQ(lines[26], "σavg = 10.3");
  EXPECT_FALSE(HoldsCyrillic(english.out));

  const Result number = RunReport({"--faculty-number", "30861", "--language", "en"});
  EXPECT_EQ(number.out, "σx = 8\nσy = 12.6\nτxy = 4\nα = 37\n\n" + english.out);

  const Result strength = RunReport({"--language", "en", "--strength", "--allowable", "20", "10", "5", "0", "37"});
  const Result bilingual = RunReport({"--strength", "--allowable", "20", "10", "5", "0", "37"});
  EXPECT_EQ(strength.status, 1);
  EXPECT_EQ(strength.status, bilingual.status);
  EXPECT_EQ(LinesOf(strength.out).size(), LinesOf(bilingual.out).size());
  EXPECT_FALSE(HoldsCyrillic(strength.out));
  EXPECT_NE(strength.out.find("The initial values are not valid !!!\n"), std::string::npos);
  EXPECT_NE(strength.out.find("\n4. Stress state in space.\n"), std::string::npos);
  EXPECT_NE(strength.out.find("\nSeq(III) <= [σ] - holds\n"), std::string::npos);

  const Result space = RunReport({"--space", "1e2000", "1e2000", "1e2000", "0", "0", "1", "--language", "en"});
  EXPECT_EQ(space.status, 1);
  EXPECT_FALSE(HoldsCyrillic(space.out));
  EXPECT_TRUE(space.out.ends_with(
      "The initial values are not valid !!!\n"
      "The calculation stopped at a fault: an overflow, a division by zero or an invalid operation.\n"));

  const std::vector<std::string> check = {"--check", "8", "12.6", "4", "37", "Bn=13.51", "Tn=3.313"};
  EXPECT_EQ(RunReport(check).out, "Bn: right\nTn: wrong — the sign of Tn is reversed\n");
  std::vector<std::string> english_check = check;
  english_check.insert(english_check.begin() + 1, {"--language", "en"});
  EXPECT_EQ(RunReport(english_check).out, RunReport(check).out);
  std::vector<std::string> bulgarian_check = check;
  bulgarian_check.insert(bulgarian_check.begin() + 1, {"--language", "bg"});
  EXPECT_TRUE(RunReport(bulgarian_check).out.starts_with("Bn: [+] вярно (vqrno)\n"));

  // The English report's names, typed as it prints them or in ASCII, beside the course's.
  const Result names = RunReport({"--check", "--language", "en", "8", "12.6", "4", "37", "sn=13.51", "τn=-3.313",
                                  "s1=14.91", "thetap2=-30.05", "tmax=4.614", "σavg=10.3", "S1=14.91"});
  EXPECT_EQ(names.status, 0) << names.err;
  EXPECT_EQ(names.out, "sn: right\nτn: right\ns1: right\nthetap2: right\ntmax: right\nσavg: right\nS1: right\n");

  const Result key = RunReport({"--answer-key", "--language", "en"}, "30861\n");
  EXPECT_EQ(key.status, 64);
  EXPECT_EQ(key.out, "");
  EXPECT_TRUE(key.err.starts_with("veltara-report: --language goes with a report or --space or --check or --sheets or --solutions or --grade"))
      << key.err;
}

TEST(VeltaraReport, UsageErrorSaysWhatIsWrongAndHowToCall) {
  const Result result = RunReport({"1", "2"});
  // Only fragments are checked, so the rest of the usage text can be reworded without touching
  // this test.
  EXPECT_NE(result.err.find("expected four values"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("usage: veltara-report"), std::string::npos) << result.err;
}

TEST(VeltaraReport, SeparatorFromOptionThenLocale) {
  // The separator governs both directions: "12,6" must be read as a number and the results must be
  // printed with a comma.
  const Result comma = RunReport({"--decimal-separator", ",", "8", "12,6", "4", "37"});
  EXPECT_EQ(comma.status, 0);
  EXPECT_NE(comma.out.find("Bn(37) = 13,5110808653742\n"), std::string::npos);

  // The proof is that "12.6" is accepted: a separator that is not a single character is neither
  // used as given nor refused as a wrong call.
  const Result longer = RunReport({"--decimal-separator", ",,", "8", "12.6", "4", "37"});
  EXPECT_EQ(longer.status, 0) << "a separator of two characters gives '.'";

  // No option: the locale decides; C gives '.', so "12,6" is not a number.
  const Result c = RunReport({"8", "12,6", "4", "37"});
  EXPECT_EQ(c.status, 2);
  EXPECT_EQ(c.err, "'12,6' is not a valid floating point value\n");
}

TEST(VeltaraReport, AnswerKeyFromStandardInput) {
  // The blank line between the two numbers must produce no row, so the output is the header and
  // two rows, and the last getline has to fail.
  const Result result = RunReport({"--answer-key"}, "30861\n\n12ab\n");
  EXPECT_EQ(result.status, 0);
  std::istringstream rows(result.out);
  std::string header, first, second, extra;
  std::getline(rows, header);
  std::getline(rows, first);
  std::getline(rows, second);
  // The rows end in CRLF and getline removes only the LF, so the \r stays and is part of what is
  // compared.
  EXPECT_EQ(header, "faculty_number,sigma_x,sigma_y,tau_xy,alpha,Bn,Tn,B1,B2,alfa1,alfa2,T_max_min,Bsr,status\r");
  EXPECT_TRUE(first.starts_with("30861,8,12.6,4,37,13.5110808653742,")) << first;
  EXPECT_TRUE(first.ends_with(",ok\r")) << first;
  EXPECT_EQ(second, "12ab,,,,,,,,,,,,,invalid faculty number\r");
  EXPECT_FALSE(std::getline(rows, extra));
}

// A line that a spreadsheet would run is written with its "'" and named.
TEST(VeltaraReport, AnswerKeyNamesALineThatWouldRunAsAFormula) {
  const Result result = RunReport({"--answer-key"}, "30861\n=1+1\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.out.find("\r\n'=1+1,,,,,,,,,,,,,invalid faculty number\r\n"), std::string::npos) << result.out;
  EXPECT_EQ(result.err, "veltara-report: line 2: '=1+1' would run as a formula in a spreadsheet; the answer key "
                        "writes it as \"'=1+1\"\n");
}

// Every four-digit number, in one run: all rows ok.
TEST(VeltaraReport, AnswerKeyForAllFourDigitNumbersIsOk) {
  std::string numbers;
  char buffer[8];
  for (int n = 0; n <= 9999; ++n) {
    // The padding matters, since a number needs four digits: 0 is written as "0000". With the
    // newline and the terminating zero that is 6 bytes, which fit in the buffer of 8.
    std::snprintf(buffer, sizeof buffer, "%04d\n", n);
    numbers += buffer;
  }
  const Result result = RunReport({"--answer-key", "-"}, numbers);
  ASSERT_EQ(result.status, 0) << result.err;
  std::istringstream rows(result.out);
  std::string row;
  std::getline(rows, row);  // header
  int count = 0;
  while (std::getline(rows, row)) {
    ++count;
    // ASSERT stops at the first bad row; a general fault would otherwise print thousands of
    // failures.
    ASSERT_TRUE(row.ends_with(",ok\r")) << row;
  }
  // Without this count, output that held only the header would pass, because the loop would have
  // nothing to check.
  EXPECT_EQ(count, 10000);
}

// ---- --check: a student's own answers ------------------------------------------

// Answer by answer, with the status and streams of every other call.
// 30861 gives σx 8, σy 12.6, τxy 4, α 37: Bn 13.5110808653742, Tn
// -3.31345132392613, B1 14.9141087980237, T(max/min) 4.61410879802373.
INSTANTIATE_TEST_SUITE_P(
    Check, VeltaraReportExits,
    ::testing::Values(
        ExitRow{"FlippedTauInBnIsToldSo", {"--check", "--faculty-number", "30861", "Bn=5.821"}, 1,
                "Bn: wrong — the sign of τxy is flipped\n", ""},
        ExitRow{"AllRight", {"--check", "8", "12.6", "4", "37", "Bn=13.51", "Bsr=10.3", "alfa2=-30.05"}, 0,
                "Bn: right\nBsr: right\nalfa2: right\n", ""},
        ExitRow{"InTheOrderGivenUnderTheNamesTyped",
                {"--check", "T(max/min)=9.228", "Tn=3.313", "--faculty-number", "30861", "B1=14"}, 1,
                "T(max/min): wrong — T(max/min) is the radius of Mohr's circle, not its diameter\n"
                "Tn: wrong — the sign of Tn is reversed\n"
                "B1: wrong\n",
                ""},
        ExitRow{"AfterAFaultNotDefined", {"--check", "10", "5", "0", "30", "B1=10", "Bsr=7.5"}, 1,
                "B1: right\nBsr: not defined for this exercise\n", ""},
        ExitRow{"CommaSeparator", {"--decimal-separator", ",", "--check", "8", "12,6", "4", "37", "Bn=13,51"}, 0,
                "Bn: right\n", ""},
        ExitRow{"AnswerNotANumber", {"--check", "8", "12.6", "4", "37", "Bn=13.5", "alfa1=sixty"}, 2, "",
                "alfa1: 'sixty' is not a valid floating point value\n"},
        ExitRow{"PointWhereTheCommaBelongs", {"--decimal-separator", ",", "--check", "8", "12,6", "4", "37", "T=4.6"},
                2, "", "T: '4.6' is not a valid floating point value\n"},
        ExitRow{"ExerciseNotANumber", {"--check", "8", "x", "4", "37", "Bn=1"}, 2, "",
                "'x' is not a valid floating point value\n"},
        ExitRow{"BadFacultyNumber", {"--check", "--faculty-number", "12ab", "Bn=1"}, 2, "",
                "Некоректно въведен факултетен номер !!!\nNekorektno vyveden fakulteten nomer !!!\n"},
        ExitRow{"UnknownName", {"--check", "8", "12.6", "4", "37", "sigma1=3"}, 64, "", nullptr},
        ExitRow{"NoAnswers", {"--check", "8", "12.6", "4", "37"}, 64, "", nullptr},
        ExitRow{"NoExercise", {"--check", "Bn=1"}, 64, "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VeltaraReport, HelpStatesTheCheckAndItsRule) {
  // The help promises the tolerances and phrases that a student relies on, so when the rule
  // changes in the program, this list and the help text have to change with it.
  const std::string help = RunReport({"--help"}).out;
  for (const char* part : {"--check", "NAME=VALUE", "at least 3", "0.5 %", "0.05 degrees", "in English",
                           "not defined for this exercise"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
}

// ---- --grade: a class's answers ------------------------------------------------

// Each failure with its status, and what is left behind: nothing, or the
// grades alone.
TEST(VeltaraReportGrade, StatusesAndFiles) {
  const fs::path folder = fs::temp_directory_path() / ("veltara-grade-cli-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const auto path = [&](const char* name) { return (folder / name).string(); };
  auto write = [&](const char* name, const std::string& text) { std::ofstream(folder / name, std::ios::binary) << text; };
  write("class.csv", "fn;Name;Bn;T\n30861;Ivan;13,51;4,61\n12ab;Mara;1;2\n");
  write("nobody.csv", "fn,Bn\n12ab,1\n");
  write("nokey.csv", "Name,Bn\nIvan,1\n");
  write("cloze.csv", "ID number,Response 1\n30861,\"part 1: 13.51; part 2: -3.313\"\n");
  write("twice.csv", "fn,Name,Bn\n30861,=1+2,1\n30861,Ivan,13.51\n");
  write("keys.csv", "fn,Name\n30861,Ivan\n");
  write("formula.csv", "fn,Name,Bn\n30861,\t=1+2,13.51\n");

  struct Row {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* out;  // stdout exactly
    const char* err;  // a part of stderr
    bool grades;      // whether grades.csv is there afterwards
  };
  const std::vector<Row> rows{
      {"graded", {"--grade", path("class.csv"), "--grades", path("grades.csv"), "--unmatched", path("un.csv")}, 0,
       "graded: 1, unmatched: 1\n", "line 3: '12ab' is not a valid faculty number", true},
      {"mapped cloze", {"--grade", path("cloze.csv"), "--grades", path("grades.csv"), "--map",
                        "ID number=faculty_number,Response 1=Bn+Tn"}, 0, "graded: 1, unmatched: 0\n", "", true},
      {"no row gives an exercise", {"--grade", path("nobody.csv"), "--grades", path("grades.csv")}, 2, "",
       "nothing written", false},
      {"no faculty number column", {"--grade", path("nokey.csv"), "--grades", path("grades.csv")}, 2, "",
       "no faculty number column", false},
      {"answers missing", {"--grade", path("gone.csv"), "--grades", path("grades.csv")}, 66, "", "cannot read", false},
      {"grades folder missing", {"--grade", path("class.csv"), "--grades", path("gone/grades.csv")}, 73, "",
       "Cannot create file", false},
      {"no --grades", {"--grade", path("class.csv")}, 64, "", "--grades", false},
      {"credit above 1", {"--grade", path("class.csv"), "--grades", path("grades.csv"), "--follow-on-credit", "2"},
       64, "", "--follow-on-credit", false},
      {"unknown map name", {"--grade", path("class.csv"), "--grades", path("grades.csv"), "--map", "Name=sigma9"}, 64,
       "", "sigma9", false},
      {"unknown language", {"--grade", path("class.csv"), "--grades", path("grades.csv"), "--language", "de"}, 64, "",
       "--language", false},
      {"points on a report", {"--points", "Bn=2", "8", "12.6", "4", "37"}, 64, "", "--points goes with --grade", false},
      {"a faculty number twice", {"--grade", path("twice.csv"), "--grades", path("grades.csv")}, 0,
       "graded: 1, unmatched: 1\n", "line 2: the faculty number is given again on line 3, which is graded", true},
      {"a key that would run", {"--grade", path("formula.csv"), "--grades", path("grades.csv")}, 0,
       "graded: 1, unmatched: 0\n",
       "line 2, column 'Name': '\\t=1+2' would run as a formula in a spreadsheet; the grades file writes it as "
       "\"'\\t=1+2\", which a gradebook matching on this column will not find", true},
      {"points adding up to 0", {"--grade", path("class.csv"), "--grades", path("grades.csv"), "--points", "Bn=0,T=0"},
       64, "", "the points add up to 0 (Bn=0, T=0)", false},
      {"every point 0", {"--grade", path("class.csv"), "--grades", path("grades.csv"), "--points",
                         "Bn=0,Tn=0,B1=0,B2=0,alfa1=0,alfa2=0,T=0,Bsr=0"}, 64, "", "the points add up to 0", false},
      {"no answer column", {"--grade", path("keys.csv"), "--grades", path("grades.csv")}, 2, "",
       "no answer column", false},
  };
  for (const Row& row : rows) {
    fs::remove(folder / "grades.csv");
    const Result result = RunReport(row.args);
    EXPECT_EQ(result.status, row.status) << row.name << ": " << result.err;
    EXPECT_EQ(result.out, row.out) << row.name;
    EXPECT_NE(result.err.find(row.err), std::string::npos) << row.name << ": " << result.err;
    EXPECT_EQ(fs::exists(folder / "grades.csv"), row.grades) << row.name;
  }
  // The unmatched file speaks the feedback's language, as the grades file
  // does; the terminal above kept the English.
  EXPECT_EQ(ReadFile(folder / "un.csv"),
            "\xEF\xBB\xBF"
            "line;reason;text\r\n"
            "3;\"„12ab“ не е валиден факултетен номер (трябват му четири цифри в началото) (\"\"12ab\"\" ne e validen "
            "fakulteten nomer (trqbvat mu 4etiri cifri v na4aloto))\";\"12ab;Mara;1;2\"\r\n");
  RunReport({"--grade", path("class.csv"), "--grades", path("grades.csv"), "--unmatched", path("un.csv"),
             "--language", "en"});
  EXPECT_EQ(ReadFile(folder / "un.csv"), "\xEF\xBB\xBF"
                                         "line;reason;text\r\n"
                                         "3;'12ab' is not a valid faculty number (it needs four leading digits);"
                                         "\"12ab;Mara;1;2\"\r\n");
  fs::remove_all(folder);
}

// The answers as office machines save them: Windows-1251 read and said so on
// standard error, UTF-16 refused with what to do, a cell of two lines kept
// in its row.
TEST(VeltaraReportGrade, FilesOfAnOfficeMachine) {
  const fs::path folder = fs::temp_directory_path() / ("veltara-grade-office-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const auto path = [&](const char* name) { return (folder / name).string(); };
  auto write = [&](const char* name, const std::string& text) { std::ofstream(folder / name, std::ios::binary) << text; };
  // "Факултетен номер;Име;Bn" and "30861;Иван;13,51" in Windows-1251.
  write("windows.csv", "\xD4\xE0\xEA\xF3\xEB\xF2\xE5\xF2\xE5\xED \xED\xEE\xEC\xE5\xF0;\xC8\xEC\xE5;Bn\r\n"
                       "30861;\xC8\xE2\xE0\xED;13,51\r\n");
  std::string wide;
  for (const char c : std::string("faculty_number,Bn\r\n30861,13.51\r\n")) wide += std::string{c, '\0'};
  write("utf16.csv", "\xFF\xFE" + wide);
  write("utf16-no-mark.csv", wide);
  write("two-lines.csv", "faculty_number,name,comment,Bn\n30861,Ivan,\"line one\n2345 second line\",13.51\n");

  struct Row {
    const char* file;
    int status;
    const char* out;
    const char* err;  // a part of stderr; "" for none at all
  };
  const std::vector<Row> rows{
      {"windows.csv", 0, "graded: 1, unmatched: 0\n", "windows.csv: not UTF-8: read as Windows-1251 (Cyrillic)"},
      {"utf16.csv", 2, "", "utf16.csv: UTF-16 text (it starts with UTF-16's byte-order mark); save it as UTF-8"},
      {"utf16-no-mark.csv", 2, "", "utf16-no-mark.csv: UTF-16 text (every other byte is NUL); save it as UTF-8"},
      {"two-lines.csv", 0, "graded: 1, unmatched: 0\n", ""},
  };
  for (const Row& row : rows) {
    fs::remove(folder / "grades.csv");
    const Result result = RunReport({"--grade", path(row.file), "--grades", path("grades.csv")});
    EXPECT_EQ(result.status, row.status) << row.file << ": " << result.err;
    EXPECT_EQ(result.out, row.out) << row.file;
    if (*row.err == '\0') {
      EXPECT_EQ(result.err, "") << row.file;
    } else {
      EXPECT_NE(result.err.find(row.err), std::string::npos) << row.file << ": " << result.err;
    }
    EXPECT_EQ(fs::exists(folder / "grades.csv"), row.status == 0) << row.file;
  }
  fs::remove_all(folder);
}

// ---- --diagram: the picture beside the report ---------------------------------

class DiagramFolder : public ::testing::Test {
 protected:
  // Unlike RunReport's own folder, this one lasts for the whole test, so the pictures can be
  // examined after the program has ended.
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("veltara-diagram-cli-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // GoogleTest calls TearDown even when SetUp skipped the test. The path is then still empty, as
    // no folder was made.
    if (!folder_.empty()) fs::remove_all(folder_);
  }
  std::string path(const char* name) const { return (folder_ / name).string(); }
  fs::path folder_;
};

// The pictures come from the drawing module, which is built with the windows
// (VELTARA_BUILD_GUI): a build without them has nothing to draw with, and
// what the program does then is VeltaraReportWithoutItsModule's to check.
class VeltaraReportDiagram : public DiagramFolder {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp at once, so the line below is not reached and no folder is
    // created for a skipped test.
    if (!VELTARA_RENDER_MODULE_BUILT) GTEST_SKIP() << "built without the windows, so without the drawing module";
    // The override hides the base version, so it has to be called by name; without it folder_
    // stays empty and path() gives names relative to the working directory.
    DiagramFolder::SetUp();
  }
};

// Each format by its extension, the report on stdout exactly as without it.
TEST_F(VeltaraReportDiagram, WritesEachFormatBesideTheSameReport) {
  struct Row {
    const char* name;
    const char* magic;
  };
  // The magic bytes show that the content really has the format, not only the extension. The
  // capitals in mohr.PDF check that the extension is matched without regard to case.
  for (const Row& row : {Row{"mohr.svg", "<?xml"}, Row{"mohr.PDF", "%PDF-"}, Row{"mohr.png", "\x89PNG"}}) {
    const Result result = RunReport({"--diagram", path(row.name), "8", "12.6", "4", "37"});
    EXPECT_EQ(result.status, 0) << row.name << ": " << result.err;
    EXPECT_EQ(result.out, kWorkedExample) << row.name;
    EXPECT_EQ(result.err, "") << row.name;
    EXPECT_TRUE(ReadFile(path(row.name)).starts_with(row.magic)) << row.name;
  }
  // The same exercise given by its faculty number: the SVG must carry the Bn of the worked example
  // with all its printed digits.
  EXPECT_EQ(RunReport({"--faculty-number", "30861", "--diagram", path("fn.svg")}).status, 0);
  EXPECT_NE(ReadFile(path("fn.svg")).find("13.5110808653742"), std::string::npos);
}

TEST_F(VeltaraReportDiagram, PngHasTheSizeAsked) {
  ASSERT_EQ(RunReport({"--diagram", path("small.png"), "--diagram-size", "640x480", "8", "12.6", "4", "37"}).status, 0);
  const std::string png = ReadFile(path("small.png"));
  // The reads below go up to byte 23, so a shorter file has to stop the test here instead of being
  // read past its end.
  ASSERT_GE(png.size(), 24u);
  // PNG stores its integers with the highest byte first. The casts to unsigned char matter where
  // char is signed: a byte of 0x80 or more would otherwise turn negative and spoil the other bits.
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  // Byte 16 follows from the format: 8 bytes of signature, then 4 for the chunk's length and 4 for
  // its type. The width comes next and the height 4 bytes later.
  EXPECT_EQ(be32(16), 640u);  // the IHDR chunk's width and height
  EXPECT_EQ(be32(20), 480u);
}

TEST_F(VeltaraReportDiagram, FailuresExitWithTheirStatusAndLeaveNoFile) {
  // On Linux /dev/full can be opened but refuses writes as if the disk were full. The link gives
  // it a .png name, so the program accepts the format and fails only when it saves.
  fs::create_symlink("/dev/full", folder_ / "full.png");
  struct Row {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* err;   // a part of stderr
    const char* file;  // what must not be there afterwards
  };
  // The rows separate a folder that is missing (73, the file can't be created) from a write that
  // fails later (74). The last row names no file, because the link is there before the run and
  // must still be there after it.
  const std::vector<Row> rows{
      {"unknown extension", {"--diagram", path("mohr.jpg"), "8", "12.6", "4", "37"}, 64, "mohr.jpg", "mohr.jpg"},
      {"no extension", {"--diagram", path("mohr"), "8", "12.6", "4", "37"}, 64, ".svg, .pdf or .png", "mohr"},
      {"size not WxH", {"--diagram", path("a.png"), "--diagram-size", "640", "8", "12.6", "4", "37"}, 64, "640", "a.png"},
      {"side too large", {"--diagram", path("a.png"), "--diagram-size", "9000x10", "8", "12.6", "4", "37"}, 64, "9000",
       "a.png"},
      {"size without diagram", {"--diagram-size", "640x480", "8", "12.6", "4", "37"}, 64, "--diagram", "a.png"},
      {"with the answer key", {"--answer-key", "--diagram", path("a.svg")}, 64, "--diagram", "a.svg"},
      {"value not a number", {"--diagram", path("a.svg"), "8", "x", "4", "37"}, 2, "'x' is not", "a.svg"},
      {"bad faculty number", {"--diagram", path("a.svg"), "--faculty-number", "12ab"}, 2, "Nekorektno", "a.svg"},
      {"folder missing", {"--diagram", path("gone/a.svg"), "8", "12.6", "4", "37"}, 73, "Cannot create file", "gone"},
      {"write fails", {"--diagram", path("full.png"), "8", "12.6", "4", "37"}, 74, "Failed to Save Stream", nullptr},
  };
  for (const Row& row : rows) {
    const Result result = RunReport(row.args);
    EXPECT_EQ(result.status, row.status) << row.name << ": " << result.err;
    EXPECT_NE(result.err.find(row.err), std::string::npos) << row.name << ": " << result.err;
    // For "folder missing" the name is the folder itself: the program must not create it on the
    // way.
    EXPECT_TRUE(row.file == nullptr || !fs::exists(folder_ / row.file)) << row.name;
  }
  // This also catches leftovers under names the table does not list, such as a temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1) << "only the link is left";
}

// A report that ends with its error lines still gets the picture of what it computed.
TEST_F(VeltaraReportDiagram, AFaultingReportIsDrawnAndExitsOne) {
  // Equal normal stresses without shear shrink the circle to a point: R = sqrt(0² + 0²) = 0. The
  // principal directions are then undefined and the report faults, but the drawing still has a
  // centre and a radius to show.
  const Result result = RunReport({"--diagram", path("fault.svg"), "7", "7", "0", "37"});
  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_NE(result.out.find("Nekorektno vyvedeni na4alni stoinosti !!!"), std::string::npos);
  const std::string svg = ReadFile(path("fault.svg"));
  EXPECT_NE(svg.find("R = 0"), std::string::npos);
}

// --step and --at in the SVG, which needs no module: the construction up to
// a step, answers still hidden, and the explorer with the report's values at
// THETA, THETA read as ALPHA is.
using VeltaraReportStepsAndAngle = DiagramFolder;
TEST_F(VeltaraReportStepsAndAngle, DrawTheStepOrTheAngleAsked) {
  struct Row {
    const char* name;
    std::vector<std::string> options;  // before the values 8 12.6 4 37 (8 12,6 4 37 with a comma)
    std::vector<std::string> shown, hidden;
  };
  // The hidden texts are what later steps would give away: step 4 shows the radius but not B1, and
  // step 1 not yet the point (8; -4). For θ = 23.5°, Bn = 10.3 - 2.3·cos 47° + 4·sin 47° =
  // 11.6568, and the point for 37° must be gone.
  const std::vector<Row> rows{
      {"step4", {"--step", "4"}, {"4. Радиус (Radius)", "T(max/min) = 4.61410879802373"}, {"14.9141087980237", "5. "}},
      {"step1", {"--step=1"}, {"1. Елементът (Elementyt): σx = 8, σy = 12.6, τxy = 4"}, {"(8; -4)"}},
      {"at23.5",
       {"--at", "23.5"},
       {"Bn(23.5) = 11.6568185783329", "Tn(23.5) = ", "θ = 23.5°"},
       {"N (Bn(37)"}},
      {"atWithComma", {"--decimal-separator", ",", "--at", "23,5"}, {"Bn(23,5) = 11,6568185783329"}, {}},
  };
  for (const Row& row : rows) {
    // The name is made a std::string because == between two const char* would compare addresses,
    // not text.
    const bool comma = row.name == std::string("atWithComma");
    std::vector<std::string> args{"--diagram", path("m.svg")};
    args.insert(args.end(), row.options.begin(), row.options.end());
    for (const char* value : {"8", comma ? "12,6" : "12.6", "4", "37"}) args.push_back(value);
    const Result result = RunReport(args);
    EXPECT_EQ(result.status, 0) << row.name << ": " << result.err;
    const std::string svg = ReadFile(path("m.svg"));
    for (const std::string& text : row.shown) EXPECT_NE(svg.find(text), std::string::npos) << row.name << ": " << text;
    for (const std::string& text : row.hidden) EXPECT_EQ(svg.find(text), std::string::npos) << row.name << ": " << text;
  }
  // THETA that ALPHA could not be: refused before anything is written.
  const Result refused = RunReport({"--diagram", path("no.svg"), "--at", "abc", "8", "12.6", "4", "37"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("'abc' is not a valid floating point value"), std::string::npos) << refused.err;
  EXPECT_EQ(refused.out, "");
  EXPECT_FALSE(fs::exists(folder_ / "no.svg"));
}

// The three circles of the state in space, in the SVG that needs no module:
// beside the exercise's circle with --strength, alone for --space; the
// printed lines as without the picture, T13 at the top of the largest circle
// with the sections' own digits.
using VeltaraReportSpaceCircles = DiagramFolder;
TEST_F(VeltaraReportSpaceCircles, StrengthAndSpaceDrawTheThreeCircles) {
  // The stroke colour identifies the largest circle in the SVG, so a row can demand it or forbid
  // it. A change of that colour in the drawing has to be repeated here.
  const std::string kLargestStroke = "stroke=\"#a81c6c\"";  // the circle through S1 and S3
  struct Row {
    const char* name;
    std::vector<std::string> args;  // without --diagram
    int status;
    std::vector<std::string> shown, hidden;
  };
  // For "strength", R = sqrt(40² + 20²) = 44.72 about the centre 60, so S1 = 104.72 and S3 = 0,
  // and T13 = 52.36 is larger than R. The "space" row forbids the labels X, Y and C of the
  // exercise's own circle. In "spaceHydrostatic" the three stresses are equal, so T13 is 0 and no
  // largest circle is drawn.
  const std::vector<Row> rows{
      {"strength", {"--strength", "100", "20", "-20", "0"}, 0,
       {"<title>Кръговете на Мор (Krygovete na Mor)</title>", "T13 = 52.3606797749979", ">S3<", "B1 = S1", "R: T12 = 44.7213595499958",
        kLargestStroke},
       {}},
      {"space", {"--space", "100", "50", "30", "20", "10", "5"}, 0,
       {"<title>Кръговете на Мор (Krygovete na Mor)</title>", "T13 = 41.0749738137767", ">S1<", ">S2<", ">S3<", kLargestStroke},
       {">X<", ">Y<", ">C<"}},
      {"spaceHydrostatic", {"--space", "7", "7", "7", "0", "0", "0"}, 0, {"S1 = S2 = S3 = T13 = 0"}, {kLargestStroke}},
      // Products of three such stresses overflow: the sections' fault lines, and a picture that says so.
      {"spaceFault", {"--space", "1e2000", "3e2000", "-1e2000", "1e2000", "1e2000", "0"}, 1,
       {"Обемното състояние спря с грешка"}, {kLargestStroke}},
  };
  for (const Row& row : rows) {
    // The same call without the picture sets the expected stdout, for the faulted state too, so
    // the table needs no copy of the printed sections.
    const Result plain = RunReport(row.args);
    std::vector<std::string> args{"--diagram", path("c.svg")};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const Result result = RunReport(args);
    EXPECT_EQ(result.status, row.status) << row.name << ": " << result.err;
    EXPECT_EQ(result.out, plain.out) << row.name;
    const std::string svg = ReadFile(path("c.svg"));
    for (const std::string& text : row.shown) EXPECT_NE(svg.find(text), std::string::npos) << row.name << ": " << text;
    for (const std::string& text : row.hidden) EXPECT_EQ(svg.find(text), std::string::npos) << row.name << ": " << text;
    // Removing the picture ensures that the next row can't pass on the drawing this one left.
    fs::remove(path("c.svg"));
  }
}

// Without its module the program still reports and still writes SVG, which
// is plain C++; only the pictures that need Qt (PNG, PDF) fail, and say why.
using VeltaraReportWithoutItsModule = DiagramFolder;
TEST_F(VeltaraReportWithoutItsModule, SvgIsWrittenAndPngFails) {
  const fs::path alone = folder_ / "veltara-report";
  // The copy stands in a folder of its own, without the drawing module next to it, which
  // reproduces an installation that lacks the module whether or not this build made one.
  fs::copy_file(VELTARA_REPORT_BINARY, alone);
  // RunReport can't be used here, as it starts the built binary and not the copy. Both streams go
  // into the test's folder, and the next call overwrites them.
  auto run = [&](const char* picture) {
    const std::string command = "LC_ALL=C " + Quote(alone.string()) + " --diagram " + Quote(path(picture)) +
                                " 8 12.6 4 37 >" + Quote(path("out")) + " 2>" + Quote(path("err"));
    return WEXITSTATUS(std::system(command.c_str()));
  };
  EXPECT_EQ(run("a.svg"), 0) << ReadFile(path("err"));
  EXPECT_EQ(ReadFile(path("out")), kWorkedExample);
  const std::string svg = ReadFile(path("a.svg"));
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find(">B1 = 14.9141087980237</text>"), std::string::npos);

  // The missing module has a status of its own, 69, and costs only the picture: the full report
  // must still reach stdout, and stderr must name the library that was not found.
  EXPECT_EQ(run("a.png"), 69);
  EXPECT_EQ(ReadFile(path("out")), kWorkedExample);
  EXPECT_NE(ReadFile(path("err")).find("libveltara-render.so"), std::string::npos);
  EXPECT_FALSE(fs::exists(path("a.png")));
  EXPECT_EQ(RunReport({"8", "12.6", "4", "37"}).status, 0);
}

// ---- The teacher's files: never lost, bounded, named ------------------------

class TeacherFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/veltara-teacher-files-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(folder_ / name, std::ios::binary) << text;
  }
  // Every name in the folder with its bytes: what a run left behind.
  std::map<std::string, std::string> listing() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      files[entry.path().filename().string()] = fs::is_regular_file(entry) ? ReadFile(entry.path()) : "";
    }
    return files;
  }
  // A command line through the shell, for redirections RunReport does not make.
  static Result RunShell(const std::string& arguments) {
    const std::string command = "LC_ALL=C " + Quote(VELTARA_REPORT_BINARY) + " " + arguments;
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, "", ""};
  }
  fs::path folder_;
};

constexpr const char* kClass = "fn,name,Bn\n30861,Ivan,13.51\n12ab,Mara,1\n";

// Each pair of a mode's inputs and outputs that would lose a file: refused
// with exit 64, naming both options and the path, before anything is written.
TEST_F(TeacherFiles, AnOutputThatIsAnInputOrAnotherOutputIsRefused) {
  write("answers.csv", kClass);
  write("roster.txt", "30861,Ivan\n");
  fs::create_hard_link(folder_ / "answers.csv", folder_ / "second name.csv");
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string message;
  };
  const std::string answers = path("answers.csv");
  const std::vector<Row> rows{
      {"grades over the answers", {"--grade", answers, "--grades", answers},
       "--grade and --grades name one file: '" + answers + "'"},
      {"grades over a hard link of the answers", {"--grade", answers, "--grades", path("second name.csv")},
       "--grade and --grades name one file"},
      {"unmatched over the answers", {"--grade", answers, "--grades", path("g.csv"), "--unmatched", answers},
       "--grade and --unmatched name one file"},
      {"grades and unmatched in one file",
       {"--grade", answers, "--grades", path("g.csv"), "--unmatched", folder_.string() + "/./g.csv"},
       "--grades and --unmatched name one file"},
      {"grades and the class report in one file", {"--grade", answers, "--grades", path("g.csv"), "--pdf", path("g.csv")},
       "--grades and --pdf name one file: '" + path("g.csv") + "'"},
      {"grades and unmatched both on standard output", {"--grade", answers, "--grades", "-", "--unmatched", "-"},
       "--grades and --unmatched name one file: '-'"},
      {"the sheets over the roster", {"--sheets", path("roster.txt"), "--pdf", path("roster.txt")},
       "--sheets and --pdf name one file: '" + path("roster.txt") + "'"},
      {"the solutions over the roster", {"--solutions", path("roster.txt"), "--pdf", path("../" + folder_.filename().string() + "/roster.txt")},
       "--solutions and --pdf name one file"},
  };
  const auto before = listing();
  for (const Row& row : rows) {
    const Result result = RunReport(row.args);
    EXPECT_EQ(result.status, 64) << row.name << ": " << result.err;
    EXPECT_NE(result.err.find(row.message), std::string::npos) << row.name << ": " << result.err;
    EXPECT_EQ(result.out, "") << row.name;
    EXPECT_EQ(listing(), before) << row.name;
  }
  // The standard output sent into an input or an output: an answer key read
  // while it grows would never end, a diagram would take the report's place.
  EXPECT_EQ(RunShell("--answer-key " + Quote(path("roster.txt")) + " >>" + Quote(path("roster.txt")) + " 2>/dev/null")
                .status, 64);
  EXPECT_EQ(RunShell("--diagram " + Quote(path("m.svg")) + " 8 12.6 4 37 >" + Quote(path("m.svg")) + " 2>/dev/null")
                .status, 64);
  EXPECT_EQ(ReadFile(path("roster.txt")), "30861,Ivan\n");
  EXPECT_EQ(ReadFile(path("m.svg")), "");
}

// A class file larger than any class is refused before memory grows: files
// that never end, and standard input.
TEST_F(TeacherFiles, AClassFileHasABound) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string message;
  };
  const std::string tooLarge = " is larger than 64 MiB, the largest class file veltara-report reads\n";
  const std::vector<Row> rows{
      {"answers of zeros", {"--grade", "/dev/zero", "--grades", path("g.csv")}, "'/dev/zero'" + tooLarge},
      {"random answers", {"--grade", "/dev/urandom", "--grades", path("g.csv")}, "'/dev/urandom'" + tooLarge},
      {"a roster of zeros", {"--sheets", "/dev/zero", "--pdf", path("s.pdf")}, "'/dev/zero'" + tooLarge},
      {"faculty numbers of zeros", {"--answer-key", "/dev/zero"}, "'/dev/zero'" + tooLarge},
  };
  for (const Row& row : rows) {
    const Result result = RunReport(row.args);
    EXPECT_EQ(result.status, 65) << row.name << ": " << result.err;
    EXPECT_TRUE(result.err.ends_with("veltara-report: " + row.message)) << row.name << ": " << result.err;
    // No row of a text cut short: the answer key's header at most.
    EXPECT_LT(result.out.size(), 200u) << row.name;
  }
  EXPECT_EQ(RunShell("--grade - --grades " + Quote(path("g.csv")) + " </dev/zero 2>/dev/null").status, 65);
  EXPECT_TRUE(listing().empty());
}

// A machine short of memory for a class within the bound gets a message and
// a status, not an abort (134) with a core.
TEST_F(TeacherFiles, OutOfMemoryIsAMessageNotAnAbort) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
  // The limit would hold the emulator's own translation buffer, not the program.
  if (VELTARA_REPORT_EMULATED) GTEST_SKIP() << "under an emulator, ulimit -v limits the emulator";
  std::string answers = "fn,name,Bn,Tn\n";
  for (int i = 0; i < 60000; ++i) answers += std::to_string(30000 + i) + ",Student " + std::to_string(i) + ",13.51,-3.31\n";
  write("answers.csv", answers);
  const std::string command = "ulimit -v 40000; LC_ALL=C " + Quote(VELTARA_REPORT_BINARY) + " --grade " +
                              Quote(path("answers.csv")) + " --grades " + Quote(path("g.csv")) + " 2>" +
                              Quote(path("err"));
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 71);
  EXPECT_EQ(ReadFile(path("err")), "veltara-report: out of memory; nothing more is written\n");
  EXPECT_FALSE(fs::exists(path("g.csv")));
}

// Each failure says what and where in a line, and a name the system cannot
// hold is one that cannot be created, as a missing folder is.
TEST_F(TeacherFiles, FailuresNameTheFileAndTheReason) {
  write("answers.csv", kClass);
  fs::create_directory(folder_ / "folder");
  const std::string longName = path(std::string(300, 'g') + ".csv");
  struct Row {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const std::vector<Row> rows{
      {"a device that fills up", {"--grade", path("answers.csv"), "--grades", "/dev/full"}, 74,
       "veltara-report: Failed to Save Stream: \"/dev/full\": No space left on device\n"},
      {"a name too long", {"--grade", path("answers.csv"), "--grades", longName}, 73,
       "veltara-report: Cannot create file \"" + longName + "\". File name too long\n"},
      {"a folder as the answers", {"--grade", path("folder"), "--grades", path("g.csv")}, 66,
       "veltara-report: '" + path("folder") + "' is a directory\n"},
      {"a folder as the faculty numbers", {"--answer-key", path("folder")}, 66,
       "veltara-report: '" + path("folder") + "' is a directory\n"},
  };
  for (const Row& row : rows) {
    const Result result = RunReport(row.args);
    EXPECT_EQ(result.status, row.status) << row.name << ": " << result.err;
    EXPECT_TRUE(result.err.ends_with(row.message)) << row.name << ": " << result.err;
  }
  EXPECT_EQ(listing().size(), 2u);  // the answers and the folder
}

TEST_F(TeacherFiles, GradesToStandardOutputPutTheSummaryAside) {
  write("answers.csv", kClass);
  const Result result = RunReport({"--grade", path("answers.csv"), "--grades", "-"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(result.out.starts_with("\xEF\xBB\xBF" "fn,name,Grade,Percent,Feedback\r\n30861,Ivan,1,100,")) << result.out;
  EXPECT_TRUE(result.err.ends_with("graded: 1, unmatched: 1\n")) << result.err;
  EXPECT_EQ(result.out.find("graded:"), std::string::npos);
}

// The grades replace a hard-linked file whole: the grades' name gets the new
// file, the other name keeps the earlier one.
TEST_F(TeacherFiles, AHardLinkedOutputIsReplacedWhole) {
  write("answers.csv", kClass);
  write("grades.csv", "the earlier grades");
  fs::create_hard_link(folder_ / "grades.csv", folder_ / "gradebook copy.csv");
  const Result result = RunReport({"--grade", path("answers.csv"), "--grades", path("grades.csv")});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(ReadFile(path("grades.csv")).starts_with("\xEF\xBB\xBF" "fn,name,Grade")) << ReadFile(path("grades.csv"));
  EXPECT_EQ(ReadFile(path("gradebook copy.csv")), "the earlier grades");
  EXPECT_EQ(listing().size(), 3u);
  // The drawing module stores by the report's rule; the program hands it a new file beside the target.
  if (!VELTARA_RENDER_MODULE_BUILT) return;
  write("class.pdf", "the earlier report");
  fs::create_hard_link(folder_ / "class.pdf", folder_ / "shared.pdf");
  write("roster.txt", "30861,Ivan\n");
  write("sheets.pdf", "the earlier sheets");
  fs::create_hard_link(folder_ / "sheets.pdf", folder_ / "shared sheets.pdf");
  EXPECT_EQ(RunReport({"--grade", path("answers.csv"), "--grades", path("grades.csv"), "--pdf", path("class.pdf")})
                .status, 0);
  EXPECT_EQ(RunReport({"--sheets", path("roster.txt"), "--pdf", path("sheets.pdf")}).status, 0);
  EXPECT_TRUE(ReadFile(path("class.pdf")).starts_with("%PDF-"));
  EXPECT_EQ(ReadFile(path("shared.pdf")), "the earlier report");
  EXPECT_TRUE(ReadFile(path("sheets.pdf")).starts_with("%PDF-"));
  EXPECT_EQ(ReadFile(path("shared sheets.pdf")), "the earlier sheets");
  EXPECT_EQ(listing().size(), 8u);  // nothing beside them
}

// veltara-report ended by a signal while it writes a large grades file (a
// hard-linked one, which used to be written in place): no partial file with
// the students' names is left, the earlier grades are whole, and the program
// ends by that signal. SIGXFSZ comes from the file size limit of a shell.
TEST_F(TeacherFiles, ASignalMidWriteLeavesNoPartialFile) {
  std::string answers = "fn,name,Bn,Tn,B1,B2\n";
  for (int i = 0; i < 60000; ++i) {
    answers += std::to_string(30000 + i % 60000) + ",Student " + std::to_string(i) + ",13.51,-3.31,14.9,5.69\n";
  }
  write("answers.csv", answers);
  const auto partialThere = [&] {  // names only: the test must not slow the child it waits on
    for (const auto& entry : fs::directory_iterator(folder_)) {
      if (entry.path().filename().string().ends_with(".part")) return true;
    }
    return false;
  };
  const std::map<std::string, std::string> before = [&] {
    write("grades.csv", "the earlier grades");
    fs::remove(folder_ / "gradebook copy.csv");
    fs::create_hard_link(folder_ / "grades.csv", folder_ / "gradebook copy.csv");
    return listing();
  }();
  const std::string grade = Quote(VELTARA_REPORT_BINARY) + " --grade " + Quote(path("answers.csv")) + " --grades " +
                            Quote(path("grades.csv")) + " >/dev/null 2>&1";
  struct Row {
    const char* name;
    int signal;
    std::string shell;  // the command the shell child runs
    bool sent;          // sent by the test once the partial file shows, else raised by the limit
  };
  const std::vector<Row> rows{
      {"TERM", SIGTERM, "exec " + grade, true},
      {"HUP", SIGHUP, "exec " + grade, true},
      {"INT", SIGINT, "exec " + grade, true},
      // 1024-byte blocks: the limit falls in the middle of the grades.
      {"XFSZ", SIGXFSZ, "ulimit -f 2048; exec " + grade, false},
  };
  for (const Row& row : rows) {
    int status = 0;
    bool caught = !row.sent;
    for (int attempt = 0; attempt < 5; ++attempt) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::execl("/bin/sh", "sh", "-c", row.shell.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
      }
      if (row.sent) {
        for (int poll = 0; poll < 400000 && !partialThere(); ++poll) ::usleep(50);
        // Stopped mid-write: its partial file is still there when the signal comes.
        ::kill(child, SIGSTOP);
        ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
        caught = WIFSTOPPED(status) && partialThere();
        if (caught) ::kill(child, row.signal);
        ::kill(child, SIGCONT);
      }
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      if (caught) break;
      write("grades.csv", "the earlier grades");  // it finished first: again
    }
    ASSERT_TRUE(caught) << row.name << ": the write was never caught before its rename";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == row.signal) << row.name << ": status " << status;
    EXPECT_EQ(listing(), before) << row.name;
  }
}

TEST(VeltaraReport, FailedWriteIsReported) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // The command is built by hand because RunReport sends stdout to a regular file, where the write
  // would succeed.
  const std::string command = "LC_ALL=C " + Quote(VELTARA_REPORT_BINARY) + " 8 12.6 4 37 >/dev/full 2>/dev/null";
  const int raw = std::system(command.c_str());
  // A report this short may sit in the output buffer until it is flushed, so the error may appear
  // only at the very end. The program has to notice it there too, or a script would take a lost
  // report for a success.
  EXPECT_EQ(WEXITSTATUS(raw), 74);
}

}  // namespace
