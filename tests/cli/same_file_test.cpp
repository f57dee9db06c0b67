// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/same_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace veltara::cli {
namespace {

namespace fs = std::filesystem;

// Checks which lists of files SameFileConflict refuses and what FilesOf lists for a mode's
// arguments. Before each test a fresh temporary folder receives two plain files, a hard link, and
// symbolic links to a file, to a missing name and to a folder; path() turns such names into the
// strings the rows pass on. The folder is deleted after each test, so no result depends on what an
// earlier one left behind.
class SameFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's final name over the X's, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/veltara-same-file-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is linked to. Both files hold the same text: a comparison by content would report
    // a conflict in the "distinct files" row.
    std::ofstream(folder_ / "answers.csv") << "fn,Bn\n";
    std::ofstream(folder_ / "other.csv") << "fn,Bn\n";
    fs::create_hard_link(folder_ / "answers.csv", folder_ / "hard.csv");
    // A relative target is resolved from the link's own folder, so this reaches answers.csv
    // whatever the working directory is.
    fs::create_symlink("answers.csv", folder_ / "soft.csv");
    fs::create_symlink("not-yet.csv", folder_ / "dangling.csv");
    fs::create_directory(folder_ / "sub");
    fs::create_directory_symlink(folder_ / "sub", folder_ / "sublink");
  }
  void TearDown() override { fs::remove_all(folder_); }
  // Joins without normalising: "sub/../answers.csv" keeps its dots, which the rows need both as a
  // second spelling and as the text quoted in the message.
  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  fs::path folder_;
};

ModeFile In(const char* option, std::string path) { return {option, std::move(path), false}; }
ModeFile Out(const char* option, std::string path) { return {option, std::move(path), true}; }

// Every way two names reach one file, and the pairs that are safe.
TEST_F(SameFileTest, RefusesEveryPairThatWouldLoseAFile) {
  struct Row {
    const char* name;
    std::vector<ModeFile> files;
    std::optional<std::string> conflict;  // the whole message; none when safe
  };
  const std::string answers = path("answers.csv");
  // A message gives the two options in list order and the path as the later one spells it:
  // soft.csv followed by answers.csv quotes answers.csv. In the row of four files the second and
  // the fourth share g.csv, so the search must go past neighbouring pairs.
  const std::vector<Row> rows{
      {"grades over the answers", {In("--grade", answers), Out("--grades", answers)},
       "--grade and --grades name one file: '" + answers + "'"},
      {"the same file spelt otherwise", {In("--grade", answers), Out("--grades", path("sub/../answers.csv"))},
       "--grade and --grades name one file: '" + path("sub/../answers.csv") + "'"},
      {"through a hard link", {In("--grade", answers), Out("--unmatched", path("hard.csv"))},
       "--grade and --unmatched name one file: '" + path("hard.csv") + "'"},
      {"through a symbolic link", {In("--sheets", path("soft.csv")), Out("--pdf", answers)},
       "--sheets and --pdf name one file: '" + answers + "'"},
      {"two outputs not made yet", {Out("--grades", path("g.csv")), Out("--unmatched", path("sub/../g.csv"))},
       "--grades and --unmatched name one file: '" + path("sub/../g.csv") + "'"},
      {"not made yet, through a linked folder", {Out("--grades", path("sub/g.csv")), Out("--pdf", path("sublink/g.csv"))},
       "--grades and --pdf name one file: '" + path("sublink/g.csv") + "'"},
      {"a dangling link to an output", {Out("--grades", path("dangling.csv")), Out("--pdf", path("not-yet.csv"))},
       "--grades and --pdf name one file: '" + path("not-yet.csv") + "'"},
      {"the third pair of four",
       {In("--grade", answers), Out("--grades", path("g.csv")), Out("--unmatched", path("u.csv")),
        Out("--pdf", path("g.csv"))},
       "--grades and --pdf name one file: '" + path("g.csv") + "'"},
      {"two standard outputs", {Out("--grades", "-"), Out("--unmatched", "-")},
       "--grades and --unmatched name one file: '-'"},
      {"distinct files", {In("--grade", answers), Out("--grades", path("other.csv")), Out("--pdf", path("c.pdf"))},
       std::nullopt},
      {"two inputs may be one", {In("--sheets", answers), In("--grade", path("hard.csv"))}, std::nullopt},
      {"standard input and output are two streams", {In("--grade", "-"), Out("--grades", "-")}, std::nullopt},
      {"a device is shared by nature", {Out("--grades", "/dev/null"), Out("--unmatched", "/dev/null")}, std::nullopt},
      {"the same name in two folders", {Out("--grades", path("g.csv")), Out("--unmatched", path("sub/g.csv"))},
       std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(SameFileConflict(row.files), row.conflict) << row.name;
  }
}

// The modes name their files, the standard output among them where their
// results go there: --grades - takes it from the summary.
TEST_F(SameFileTest, ModesNameTheirFilesAndTheStandardOutput) {
  GradeArguments grade;
  grade.answersFile = "a.csv";
  grade.gradesFile = "-";
  grade.pdfFile = "c.pdf";
  const std::vector<ModeFile> files = FilesOf(grade);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].option, "--grade");
  EXPECT_FALSE(files[0].output);
  EXPECT_EQ(files[1].path, "-");
  EXPECT_EQ(files[2].option, "--pdf");
  // Once the grades go to a file, the standard output is free for the summary and appears as the
  // last entry.
  grade.gradesFile = "g.csv";
  EXPECT_EQ(FilesOf(grade).back().option, "the standard output");

  ReportArguments report;
  report.diagram = DiagramArguments{};
  report.diagram->file = "m.svg";
  const std::vector<ModeFile> reportFiles = FilesOf(report);
  ASSERT_EQ(reportFiles.size(), 2u);
  EXPECT_EQ(reportFiles[0].option, "--diagram");
  EXPECT_EQ(reportFiles[1].option, "the standard output");
  EXPECT_EQ(FilesOf(AnswerKeyArguments{}).front().path, "-");  // no FILE reads standard input
  EXPECT_TRUE(FilesOf(HelpArguments{}).empty());
}

}  // namespace
}  // namespace veltara::cli
