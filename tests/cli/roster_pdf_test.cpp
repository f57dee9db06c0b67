// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's PDFs through the real veltara-report binary, read back with
// poppler (pdfinfo, pdftotext, pdffonts, pdfimages) as a teacher's viewer
// would read them: page by page, text as text.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/initial_values.h"
#include "core/stress_report.h"
#include "shell.h"

namespace {

namespace fs = std::filesystem;

using veltara::testing::Quote;
using veltara::testing::Shell;
using Ran = veltara::testing::ShellResult;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string WithoutBlanks(std::string text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\f'; }),
             text.end());
  return text;
}

// Line 2 is not a faculty number, line 3 cannot be read as CSV, and a blank
// line stands between them and the rest: page n must still be line n.
constexpr const char* kRoster =
    "30861,Иван Петров\r\n"
    "12ab,Мария Иванова\r\n"
    "1234,\"Petrova, Ana\n"
    "\n"
    "   \n"
    "0000,\"Doe, John\"\n"
    "9999\n";

struct SheetPage {
  const char* heading;  // the name, or the faculty number when there is none
  const char* facultyNumber;
  std::vector<const char*> values;  // empty: the page of a line that gives no exercise
};

const std::vector<SheetPage> kSheetPages = {
    {"Иван Петров", "30861", {"σx = 8", "σy = 12.6", "τxy = 4", "α = 37"}},
    {"Мария Иванова", "12ab", {}},
    {"1234,\"Petrova, Ana", "1234,\"Petrova, Ana", {}},
    {"Doe, John", "0000", {"σx = 2", "σy = 5", "τxy = 4", "α = 20"}},
    {"9999", "9999", {"σx = -11", "σy = -15.8", "τxy = -13", "α = -56"}},
};

class RosterPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("veltara-roster-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    roster_ = write("roster.txt", kRoster);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string write(const char* name, const std::string& text) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // veltara-report with `args`; stderr goes to err_.
  int run(const std::vector<std::string>& args, const std::string& stdinFile = "/dev/null") {
    std::string command = "env -u LC_ALL -u LC_NUMERIC -u LANG LC_ALL=C " + Quote(VELTARA_REPORT_BINARY);
    for (const std::string& arg : args) command += " " + Quote(arg);
    const std::string errFile = (folder_ / "err").string();
    command += " <" + Quote(stdinFile) + " 2>" + Quote(errFile);
    const int status = Shell(command).status;
    std::ifstream in(errFile);
    std::ostringstream err;
    err << in.rdbuf();
    err_ = err.str();
    fs::remove(errFile);
    return status;
  }

  static void needs(const char* tool) {
    if (Shell(std::string("command -v ") + tool + " >/dev/null").status != 0) {
      FAIL() << tool << " is not installed: ./dev test installs it";
    }
  }

  static std::string page(const std::string& pdf, int n) {
    return Shell("pdftotext -enc UTF-8 -f " + std::to_string(n) + " -l " + std::to_string(n) + " " + Quote(pdf) + " -")
        .out;
  }

  static int pages(const std::string& pdf) {
    const std::string info = Shell("pdfinfo " + Quote(pdf)).out;
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
  }

  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
  std::string roster_;
  std::string err_;
};

TEST_F(RosterPdf, SheetsHaveOnePagePerRosterLine) {
  needs("pdftotext");
  const std::string pdf = (folder_ / "sheets.pdf").string();
  ASSERT_EQ(run({"--sheets", roster_, "--pdf", pdf}), 0) << err_;
  ASSERT_EQ(pages(pdf), static_cast<int>(kSheetPages.size()));

  for (std::size_t i = 0; i < kSheetPages.size(); ++i) {
    const SheetPage& expected = kSheetPages[i];
    const std::string text = page(pdf, static_cast<int>(i + 1));
    SCOPED_TRACE("page " + std::to_string(i + 1) + ":\n" + text);
    EXPECT_TRUE(text.starts_with(expected.heading));
    EXPECT_TRUE(Contains(text, std::string("Факултетен номер (Fakulteten nomer): ") + expected.facultyNumber));
    EXPECT_TRUE(Contains(WithoutBlanks(text), std::to_string(i + 1) + "/" + std::to_string(kSheetPages.size())));
    if (expected.values.empty()) {
      EXPECT_TRUE(Contains(text, veltara::kFacultyNumberFaultCyrillic));
      EXPECT_TRUE(Contains(text, veltara::kFacultyNumberFaultLatin));
      EXPECT_FALSE(Contains(text, "σx"));
      continue;
    }
    for (const char* value : expected.values) EXPECT_TRUE(Contains(text, value)) << value;
    // The three tasks as the report heads its sections, with this α.
    const std::string alpha = std::string(expected.values[3]).substr(std::string("α = ").size());
    for (const veltara::SectionHeading& task : veltara::ReportSectionHeadings(alpha)) {
      EXPECT_TRUE(Contains(WithoutBlanks(text), WithoutBlanks(task.cyrillic))) << task.cyrillic;
      EXPECT_TRUE(Contains(WithoutBlanks(text), WithoutBlanks(task.latin))) << task.latin;
    }
    EXPECT_TRUE(Contains(text, "Решение (Re6enie):"));
  }
  // Each line that gives no exercise is named on stderr.
  EXPECT_TRUE(Contains(err_, "line 2: '12ab' is not a valid faculty number")) << err_;
  EXPECT_TRUE(Contains(err_, "line 3: cannot be read: a quote is opened and not closed")) << err_;
}

TEST_F(RosterPdf, AnyLineStaysOnePageOfTheSheets) {
  needs("pdftotext");
  std::string longName;
  for (int i = 0; i < 300; ++i) longName += "Иванова-Петрова ";
  const std::string roster = write("long.txt", "30861," + longName + "\n" + std::string(3000, '7') + "\n0000,Ана\n");
  const std::string pdf = (folder_ / "long.pdf").string();
  ASSERT_EQ(run({"--sheets", roster, "--pdf", pdf}), 0) << err_;
  EXPECT_EQ(pages(pdf), 3);
  EXPECT_TRUE(page(pdf, 1).starts_with("Иванова-Петрова"));
  EXPECT_TRUE(Contains(page(pdf, 1), "σy = 12.6"));
  EXPECT_TRUE(Contains(page(pdf, 2), "σx = -9"));  // digits after the fourth do not matter
  EXPECT_TRUE(page(pdf, 3).starts_with("Ана"));
}

TEST_F(RosterPdf, BothDocumentsAreA4WithTitleAndEmbeddedFonts) {
  needs("pdffonts");
  for (const char* option : {"--sheets", "--solutions"}) {
    SCOPED_TRACE(option);
    const std::string pdf = (folder_ / "doc.pdf").string();
    ASSERT_EQ(run({option, roster_, "--pdf", pdf}), 0) << err_;
    const std::string info = Shell("pdfinfo " + Quote(pdf)).out;
    EXPECT_TRUE(Contains(info, "(A4)")) << info;
    EXPECT_TRUE(Contains(info, std::string("Title:           ") +
                                   (option == std::string("--sheets") ? "Задачи (Zada4i): roster.txt"
                                                                      : "Решения (Re6eniq): roster.txt")))
        << info;
    // Every font embedded: below the two header lines, each row says "yes" under "emb".
    const std::string fonts = Shell("pdffonts " + Quote(pdf) + " | tail -n +3").out;
    ASSERT_FALSE(fonts.empty());
    std::istringstream rows(fonts);
    for (std::string row; std::getline(rows, row);) {
      EXPECT_TRUE(Contains(row, "Liberation")) << row;
      EXPECT_TRUE(Contains(row, " yes ")) << row;
    }
  }
}

TEST_F(RosterPdf, BookletHoldsEachReportAndOneDiagramPerValidStudent) {
  needs("pdfimages");
  const std::string pdf = (folder_ / "booklet.pdf").string();
  ASSERT_EQ(run({"--solutions", roster_, "--pdf", pdf}), 0) << err_;

  // The page where each entry starts: its heading is the first text there.
  std::vector<int> firstPage;
  const int count = pages(pdf);
  for (const SheetPage& entry : kSheetPages) {
    int found = 0;
    for (int n = firstPage.empty() ? 1 : firstPage.back() + 1; n <= count && found == 0; ++n) {
      if (page(pdf, n).starts_with(entry.heading)) found = n;
    }
    ASSERT_NE(found, 0) << entry.heading << " does not start a page";
    firstPage.push_back(found);
  }

  // pdfimages -list: two header lines, then "page num type …" per image.
  std::vector<int> imagePages;
  std::istringstream list(Shell("pdfimages -list " + Quote(pdf) + " | tail -n +3").out);
  for (std::string row; std::getline(list, row);) imagePages.push_back(std::stoi(row));

  std::size_t valid = 0;
  for (std::size_t i = 0; i < kSheetPages.size(); ++i) {
    const SheetPage& entry = kSheetPages[i];
    const int last = i + 1 < kSheetPages.size() ? firstPage[i + 1] - 1 : count;
    std::string text;
    for (int n = firstPage[i]; n <= last; ++n) text += page(pdf, n);
    SCOPED_TRACE(entry.heading + std::string(":\n") + text);
    const int images = static_cast<int>(
        std::count_if(imagePages.begin(), imagePages.end(), [&](int p) { return p >= firstPage[i] && p <= last; }));
    if (entry.values.empty()) {
      EXPECT_TRUE(Contains(text, veltara::kFacultyNumberFaultCyrillic));
      EXPECT_EQ(images, 0);
      continue;
    }
    ++valid;
    EXPECT_EQ(images, 1);
    for (const char* value : entry.values) EXPECT_TRUE(Contains(text, value)) << value;
    const veltara::Derivation derivation = veltara::DeriveInitialValues(entry.facultyNumber);
    const veltara::StressSolution solution = veltara::SolveStressReport(derivation.values);
    // Every line of the report, in order (pdftotext joins runs of blanks).
    std::size_t from = 0;
    for (const veltara::ReportEvent& event : solution.report) {
      if (!event.isLine() || event.text.empty()) continue;
      const std::size_t at = WithoutBlanks(text).find(WithoutBlanks(event.text), from);
      EXPECT_NE(at, std::string::npos) << event.text;
      if (at != std::string::npos) from = at;
    }
    EXPECT_TRUE(Contains(text, "Bn(" + derivation.values.alpha + ") = " + *solution.figures[veltara::Quantity::Bn]));
    EXPECT_TRUE(Contains(text, "B1 = " + *solution.figures[veltara::Quantity::B1]));
  }
  EXPECT_EQ(imagePages.size(), valid);
  EXPECT_TRUE(Contains(page(pdf, 1), "Bn(37) = 13.5110808653742"));
  EXPECT_TRUE(Contains(page(pdf, 1), "B1 = 14.9141087980237"));
}

TEST_F(RosterPdf, RosterFromStandardInputWithTheDecimalSeparator) {
  needs("pdftotext");
  const std::string input = write("stdin.txt", "30861,Иван\n");
  for (const char* option : {"--sheets", "--solutions"}) {
    SCOPED_TRACE(option);
    const std::string pdf = (folder_ / "comma.pdf").string();
    ASSERT_EQ(run({"--decimal-separator", ",", option, "-", "--pdf", pdf}, input), 0) << err_;
    EXPECT_EQ(pages(pdf), 1);
    const std::string text = page(pdf, 1);
    EXPECT_TRUE(Contains(text, "σy = 12,6")) << text;
    if (option == std::string("--solutions")) {
      EXPECT_TRUE(Contains(text, "Bn(37) = 13,5110808653742")) << text;
    }
    const std::string info = Shell("pdfinfo " + Quote(pdf)).out;
    EXPECT_TRUE(Contains(info, option == std::string("--sheets") ? "Title:           Задачи (Zada4i)\n"
                                                                 : "Title:           Решения (Re6eniq)\n"))
        << info;
  }
}

struct FailureRow {
  const char* name;
  std::vector<std::string> args;  // ROSTER, GOOD_ROSTER, TARGET, BLOCKED_TARGET stand for paths of the fixture
  const char* roster;             // the roster's text
  int status;
  const char* message;            // part of stderr
};
void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.name; }

class RosterPdfFails : public RosterPdf, public ::testing::WithParamInterface<FailureRow> {};

// A failed run leaves no file behind: neither the target nor a part of it.
TEST_P(RosterPdfFails, WithItsStatusAndNoFile) {
  const FailureRow& row = GetParam();
  write("roster.txt", row.roster);
  write("blocker", "a file where a folder should be");
  std::vector<std::string> args;
  for (const std::string& arg : row.args) {
    if (arg == "ROSTER") args.push_back(roster_);
    else if (arg == "MISSING_ROSTER") args.push_back((folder_ / "missing.txt").string());
    else if (arg == "FOLDER") args.push_back(folder_.string());
    else if (arg == "TARGET") args.push_back((folder_ / "out.pdf").string());
    else if (arg == "BLOCKED_TARGET") args.push_back((folder_ / "blocker" / "out.pdf").string());
    else args.push_back(arg);
  }
  EXPECT_EQ(run(args), row.status) << err_;
  EXPECT_TRUE(Contains(err_, row.message)) << err_;
  EXPECT_EQ(files(), (std::vector<std::string>{"blocker", "roster.txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RosterPdfFails,
    ::testing::Values(
        FailureRow{"UnreadableRoster", {"--sheets", "MISSING_ROSTER", "--pdf", "TARGET"}, "30861\n", 66,
                   "cannot read"},
        FailureRow{"FolderAsRoster", {"--solutions", "FOLDER", "--pdf", "TARGET"}, "30861\n", 66,
                   "reading the roster failed"},
        FailureRow{"TargetCannotBeCreated", {"--solutions", "ROSTER", "--pdf", "BLOCKED_TARGET"}, "30861\n", 73,
                   "Cannot create file"},
        FailureRow{"NoValidLine", {"--sheets", "ROSTER", "--pdf", "TARGET"}, "12ab\n\n123\n30861,\"x\n", 2,
                   "no line of the roster gives an exercise"},
        FailureRow{"EmptyRoster", {"--solutions", "ROSTER", "--pdf", "TARGET"}, "\n  \n", 2,
                   "no line of the roster gives an exercise"},
        FailureRow{"NoPdfFile", {"--sheets", "ROSTER"}, "30861\n", 64, "--sheets needs --pdf FILE"},
        FailureRow{"PdfWithoutRoster", {"--pdf", "TARGET", "8", "12.6", "4", "37"}, "30861\n", 64,
                   "--pdf goes with --sheets or --solutions"},
        FailureRow{"BothDocuments", {"--sheets", "ROSTER", "--solutions", "ROSTER", "--pdf", "TARGET"}, "30861\n", 64,
                   "exclude each other"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RosterPdf, FailedWriteIsReported) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(run({"--sheets", roster_, "--pdf", "/dev/full"}), 74) << err_;
  EXPECT_TRUE(Contains(err_, "Failed to Save Stream")) << err_;
}

}  // namespace
