// SPDX-License-Identifier: GPL-3.0-or-later
// veltara-report's strain modes, run as the real binary: section 6 on
// standard output, the report of the measured stresses after it, the rosette
// exercise and its answer key, and the errors with their exit statuses.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell.h"

namespace {

namespace fs = std::filesystem;

// Runs the report binary through the shell and compares its exit status, standard output and
// standard error with expected text. RunCommand passes the input and both outputs through files in
// a scratch folder and returns them as one Result. Several tests run the binary twice and demand
// that one mode's output reappear inside another's, which ties the modes together without copying
// whole reports into the test.
struct Result {
  int status;
  std::string out;
  std::string err;
};

// Binary mode keeps the "\r\n" line ends that the answer key is compared with. A file that can't
// be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The scratch folder is named after the process, so test programs running side by side don't share
// it. Within one process the calls must follow one another, because each writes the same three
// files and then removes the folder.
Result RunCommand(const std::vector<std::string>& args, const std::string& input = "") {
  const fs::path dir = fs::temp_directory_path() / ("veltara-strain-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  { std::ofstream(dir / "in", std::ios::binary) << input; }
  // The caller's locale settings are dropped and C is set, so the expected texts don't depend on
  // the machine's language or decimal separator.
  std::string command = "env -u LC_ALL -u LC_NUMERIC -u LANG LC_ALL=C " +
                        veltara::testing::Quote(VELTARA_REPORT_BINARY);
  for (const std::string& arg : args) command += " " + veltara::testing::Quote(arg);
  command += " <" + veltara::testing::Quote((dir / "in").string()) + " >" +
             veltara::testing::Quote((dir / "out").string()) + " 2>" + veltara::testing::Quote((dir / "err").string());
  // std::system returns a wait status, not the exit code, so it has to be unpacked; -1 stands for
  // a shell that did not exit normally.
  const int raw = std::system(command.c_str());
  // The outputs are read here, before the next statement deletes the folder.
  Result result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir / "out"), ReadFile(dir / "err")};
  fs::remove_all(dir);
  return result;
}

// Matches a whole line: "ex = 770" is not found in "ex = 7700". The very first line of a text has
// no newline before it and can't match, which is why the section's title is compared separately.
bool Has(const std::string& text, const std::string& line) { return text.find("\n" + line + "\n") != std::string::npos; }

TEST(StrainModes, StrainsPrintSection6) {
  const Result result = RunCommand({"--strain", "770", "-350", "1940", "--E", "70000", "--nu", "0.33", "--theta", "0"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.substr(0, result.out.find('\n')), "6. Деформирано състояние в точка.");
  // By hand: tg(2beta1) = 1940 / (770 + 350) = 1.73214, and e1 = 210 + sqrt(560² + 970²) =
  // 1330.04. The strains are in millionths, so Txy = 70000 / (2 · 1.33) · 1940 / 1000000 =
  // 51.0526.
  for (const char* line : {"ex = 770", "gxy = 1940", "en(0) = 770", "gnt(0) = -1940", "tg(2beta1) = 1.73214285714286",
                           "e1 = 1330.04464196745", "Txy = 51.0526315789474", "By = -7.53338570306363"}) {
    EXPECT_TRUE(Has(result.out, line)) << line;
  }
  const Result english = RunCommand({"--strain", "770", "-350", "1940", "--language", "en"});
  EXPECT_EQ(english.status, 0);
  EXPECT_TRUE(Has(english.out, "ε1 = 1330.04464196745"));
  EXPECT_EQ(english.out.find("Деформ"), std::string::npos);
}

// With E and ν a rosette's section is followed by the report of the
// stresses the gauges measured: the very report of those texts typed.
TEST(StrainModes, RosetteWithMaterialAddsTheMeasuredStressesReport) {
  const Result result = RunCommand({"--rosette", "delta", "800", "-200", "625", "--E", "70000", "--nu", "0.33", "--alpha", "30"});
  ASSERT_EQ(result.status, 0) << result.err;
  // Cuts out the printed text of a value, from after "name = " to the line's end; the 4 counts the
  // leading newline and " = ". Keeping it as text hands the second run exactly the digits shown.
  const auto value = [&](const std::string& name) {
    const std::size_t at = result.out.find("\n" + name + " = ") + name.size() + 4;
    return result.out.substr(at, result.out.find('\n', at) - at);
  };
  const Result typed = RunCommand({value("Bx"), value("By"), value("Txy"), "30"});
  ASSERT_EQ(typed.status, 0);
  const std::string heading = "Напреженията, измерени с тензодатчиците, в отчета при ъгъл 30 °:\n"
                              "(Napreveniqta, izmereni s tenzoda4icite, v ot4eta pri ygyl 30 °:)\n\n";
  EXPECT_NE(result.out.find("\n\n" + heading + typed.out), std::string::npos);
  EXPECT_TRUE(result.out.ends_with(typed.out));
  // α defaults to 0; without E and ν there is no report.
  EXPECT_NE(RunCommand({"--rosette", "delta", "800", "-200", "625", "--E", "70000", "--nu", "0.33"}).out.find("Bn(0) = "),
            std::string::npos);
  EXPECT_EQ(RunCommand({"--rosette", "delta", "800", "-200", "625"}).out.find("Bn("), std::string::npos);
  // Three equal readings end normally.
  const Result equal = RunCommand({"--rosette", "rectangular", "100", "100", "100"});
  // Here gxy = 2 · 100 - 100 - 100 = 0 and both normal strains are 100, so no direction stands out
  // as principal; that must not count as a fault.
  EXPECT_EQ(equal.status, 0);
  EXPECT_TRUE(equal.out.ends_with("esr = 100\n"));
}

TEST(StrainModes, ExerciseAndItsAnswerKey) {
  const Result exercise = RunCommand({"--strain-exercise", "--faculty-number", "30861"});
  ASSERT_EQ(exercise.status, 0) << exercise.err;
  const std::string head = "rosette = rectangular\nea = -300\neb = 1270\nec = 1150\nE = 200000\nni = 0.3\n\n";
  // The rosette run also appends the stresses report, so its output is cut to the length left
  // after the exercise's head before comparing.
  EXPECT_EQ(exercise.out, head + RunCommand({"--rosette", "rectangular", "-300", "1270", "1150", "--E", "200000", "--nu", "0.3"})
                                     .out.substr(0, exercise.out.size() - head.size()));
  EXPECT_EQ(exercise.out.find("Bn("), std::string::npos);
  const Result key = RunCommand({"--answer-key", "--kind", "strain"}, "30861\n\n12ab\n");
  ASSERT_EQ(key.status, 0) << key.err;
  // The blank input line yields no row, while the bad number keeps its row with empty columns and
  // the status stays 0. In the good row gxy = 2 · 1270 + 300 - 1150 = 1690 and Txy = 200000 / 2.6
  // · 1690 / 1000000 = 130.
  EXPECT_EQ(key.out,
            "faculty_number,rosette,ea,eb,ec,E,ni,ex,ey,gxy,e1,e2,beta1,gmax,Bx,By,Txy,status\r\n"
            "30861,rectangular,-300,1270,1150,200000,0.3,-300,1150,1690,1538.39570683562,-688.395706835625,"
            "65.3146014810463,2226.79141367125,9.89010989010989,232.967032967033,130,ok\r\n"
            "12ab,,,,,,,,,,,,,,,,,invalid faculty number\r\n");
  // --kind plane is today's key.
  EXPECT_EQ(RunCommand({"--answer-key", "--kind", "plane"}, "30861\n").out, RunCommand({"--answer-key"}, "30861\n").out);
  // Under a decimal comma ν is written and read with it, and the key quotes its numbers.
  const Result comma = RunCommand({"--decimal-separator", ",", "--strain-exercise", "--faculty-number", "30861"});
  EXPECT_EQ(comma.status, 0) << comma.err;
  EXPECT_NE(comma.out.find("\nni = 0,3\n"), std::string::npos);
  EXPECT_NE(comma.out.find("\ne1 = 1538,39570683562\n"), std::string::npos);
  // The comma still separates the columns, so a number containing one must stand in quotes.
  EXPECT_NE(RunCommand({"--decimal-separator", ",", "--answer-key", "--kind", "strain"}, "30861\n").out.find(",\"0,3\","),
            std::string::npos);
  // Each number of the key is the section's.
  EXPECT_NE(exercise.out.find("\ne1 = 1538.39570683562\n"), std::string::npos);
}

// Wrong usage is 64 and a reading that is no number 2, with a message naming
// it and nothing on standard output.
TEST(StrainModes, ErrorsNameTheInput) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* said;
  };
  // Where a row tests one rule, its other arguments satisfy the rest: the --alpha z row gives E
  // and ν, so the pairing rule (64) is met and the unreadable text (2) is reached. 0/90/180 fails
  // because 0° and 180° lie along the same line.
  const std::vector<Case> cases = {
      {{"--rosette", "0/0/90", "1", "2", "3"}, 64, "rosette '0/0/90': the angles must differ, and not by 180°"},
      {{"--rosette", "0/90/180", "1", "2", "3"}, 64, "the angles must differ"},
      {{"--rosette", "star", "1", "2", "3"}, 64, "rosette 'star': expected rectangular, delta or three angles"},
      {{"--strain", "1", "2", "3", "--E", "70000", "--nu", "0.7"}, 64, "ν '0.7': Poisson's ratio must be from 0 to 0.5"},
      {{"--strain", "1", "2", "3", "--E", "-1", "--nu", "0.3"}, 64, "E '-1': the modulus of elasticity must be above 0"},
      {{"--strain", "1", "2", "3", "--E", "70000"}, 64, "--E and --nu go together"},
      {{"--strain", "1", "2"}, 64, "--strain expects three values"},
      {{"--rosette", "delta", "1", "2", "3", "--alpha", "10"}, 64, "--alpha goes with --E and --nu"},
      {{"--strain", "1", "2", "3", "--alpha", "10"}, 64, "--alpha goes with --rosette"},
      {{"--answer-key", "--kind", "shear"}, 64, "--kind is plane or strain, not 'shear'"},
      {{"--answer-key", "--kind", "strain", "--variant", "2"}, 64, "--variant goes with --kind plane"},
      {{"--strain-exercise"}, 64, "--strain-exercise needs --faculty-number N"},
      {{"--strain", "1", "x", "3"}, 2, "'x' is not a valid floating point value"},
      {{"--strain", "1", "2", "3", "--theta", "y"}, 2, "'y' is not a valid floating point value"},
      {{"--rosette", "delta", "1", "2", "3", "--E", "1", "--nu", "0.3", "--alpha", "z"}, 2,
       "'z' is not a valid floating point value"},
      {{"--strain-exercise", "--faculty-number", "12"}, 2, "Nekorektno vyveden fakulteten nomer !!!"},
  };
  for (const Case& c : cases) {
    const Result result = RunCommand(c.args);
    EXPECT_EQ(result.status, c.status) << c.args[0] << " " << result.err;
    EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "") << c.said;
  }
  // A fault in the calculation ends the section with the two fault lines, status 1.
  const Result fault = RunCommand({"--strain", "1e4932", "-1e4932", "1"});
  // Each reading fits an 80-bit long double, whose largest value is about 1.19e4932, but their
  // difference, 2e4932, does not. The texts are therefore accepted as numbers and the failure
  // comes later, with status 1 and not 2.
  EXPECT_EQ(fault.status, 1);
  EXPECT_TRUE(fault.out.ends_with("Nekorektno vyvedeni na4alni stoinosti !!!\n"));
}

}  // namespace
