// SPDX-License-Identifier: GPL-3.0-or-later
// The class report of --grade through the real veltara-report binary, read
// back with poppler (pdfinfo, pdftotext, pdfimages) as a teacher's viewer
// reads it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "shell.h"

namespace {

namespace fs = std::filesystem;

using veltara::testing::Quote;
using veltara::testing::Shell;

class ClassReportPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("veltara-class-pdf-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string path(const char* name) const { return (folder_ / name).string(); }
  fs::path folder_;
};

// 30861…30864, one exercise: Bn 13.51…, Tn -3.313…, T 4.614…. Four students: one all right, three
// with Tn's sign reversed, one of them with τxy's sign flipped in Bn too; one
// row that gives no exercise.
TEST_F(ClassReportPdf, FiguresFirstThenAPagePerStudent) {
  std::ofstream(path("answers.csv"), std::ios::binary)
      << "faculty_number;Име;Bn;Tn;T\n"
         "30861;Иван Петров;13,51;−3,313;4,614\n"
         "30862;Мария Иванова;5,821;3,313;4,614\n"
         "30863;Ана Михова;13,51;3,313;\n"
         "30864;Петър Колев;13,51;3,313;4,61\n"
         "12ab;Никой;1;2;3\n";
  const auto run = Shell("LC_ALL=C " + Quote(VELTARA_REPORT_BINARY) + " --grade " + Quote(path("answers.csv")) +
                         " --grades " + Quote(path("grades.csv")) + " --pdf " + Quote(path("class.pdf")) + " 2>&1");
  ASSERT_EQ(run.status, 0) << run.out;

  // pdfinfo pads its labels; the values alone are compared.
  const std::string info = Shell("pdfinfo " + Quote(path("class.pdf")) + " | sed 's/:  */: /'").out;
  EXPECT_NE(info.find("Pages: 5\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Title: Резултати (Rezultati): answers.csv\n"), std::string::npos) << info;

  const std::string summary = Shell("pdftotext -f 1 -l 1 " + Quote(path("class.pdf")) + " -").out;
  for (const char* part : {"Оценени студенти (Oceneni studenti): 4", "Редове без задача (Redove bez zada4a): 1",
                           "Bn: 75 % (3 / 4)", "Tn: 25 % (1 / 4)", "T: 75 % (3 / 4)", "90–100"}) {
    EXPECT_NE(summary.find(part), std::string::npos) << part << "\n" << summary;
  }
  // The most common mistake first.
  const std::size_t reversed = summary.find("3 × знакът на Tn е обратен");
  const std::size_t flipped = summary.find("1 × знакът на Txy е обърнат");
  EXPECT_NE(reversed, std::string::npos) << summary;
  EXPECT_LT(reversed, flipped) << summary;

  const std::string second = Shell("pdftotext -f 3 -l 3 " + Quote(path("class.pdf")) + " -").out;
  EXPECT_NE(second.find("Мария Иванова"), std::string::npos) << second;
  EXPECT_NE(second.find("Bn = 5.821: [X] грешно: знакът на Txy е обърнат"), std::string::npos) << second;
  EXPECT_EQ(Shell("pdftotext " + Quote(path("class.pdf")) + " -").out.find("Никой"), std::string::npos)
      << "an unmatched row has no page";

  // The histogram is drawn, not pasted in as a picture.
  const std::string images = Shell("pdfimages -list " + Quote(path("class.pdf"))).out;
  EXPECT_EQ(images.find("image"), std::string::npos) << images;
}

// With --language en the class report is in English throughout, the
// students' names aside: its title, figures, mistakes and each verdict.
TEST_F(ClassReportPdf, InEnglishEveryWordIsEnglishButTheNames) {
  std::ofstream(path("answers.csv"), std::ios::binary)
      << "faculty_number;Име;Bn;Tn;T\n"
         "30861;Иван Петров;13,51;−3,313;4,614\n"
         "30862;Мария Иванова;5,821;3,313;4,614\n"
         "12ab;Никой;1;2;3\n";
  const auto run = Shell("LC_ALL=C " + Quote(VELTARA_REPORT_BINARY) + " --grade " + Quote(path("answers.csv")) +
                         " --grades " + Quote(path("grades.csv")) + " --unmatched " + Quote(path("un.csv")) +
                         " --pdf " + Quote(path("class.pdf")) + " --language en 2>&1");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string info = Shell("pdfinfo " + Quote(path("class.pdf")) + " | sed 's/:  */: /'").out;
  EXPECT_NE(info.find("Title: Results: answers.csv\n"), std::string::npos) << info;

  const std::string text = Shell("pdftotext " + Quote(path("class.pdf")) + " -").out;
  for (const char* part : {"Graded students: 2", "Bn: 50 % (1 / 2)", "Tn: 50 % (1 / 2)",
                           "Bn = 5.821: wrong — the sign of τxy is flipped"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  }
  // Line by line: a Cyrillic letter only in a student's name or in the
  // answers' own header (the key column "Име", as the teacher named it).
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with('\f')) line.erase(0, 1);  // a new page
    const bool cyrillic = std::any_of(line.begin(), line.end(), [](char c) {
      return static_cast<unsigned char>(c) >= 0xD0 && static_cast<unsigned char>(c) <= 0xD3;
    });
    if (!cyrillic) continue;
    const bool theirs = line == "Иван Петров" || line == "Мария Иванова" || line.starts_with("Име: ");
    EXPECT_TRUE(theirs) << line;
  }
  // The grades' feedback and the unmatched reasons too: the Cyrillic left in
  // those files is the teacher's own (the header, the names, the row quoted).
  std::string files = Shell("cut -d';' -f5 " + Quote(path("grades.csv")) + "; cut -d';' -f2 " + Quote(path("un.csv"))).out;
  EXPECT_NE(files.find("Bn: wrong — the sign of τxy is flipped"), std::string::npos) << files;
  EXPECT_NE(files.find("'12ab' is not a valid faculty number"), std::string::npos) << files;
  EXPECT_EQ(std::count_if(files.begin(), files.end(),
                          [](char c) { return static_cast<unsigned char>(c) >= 0xD0 && static_cast<unsigned char>(c) <= 0xD3; }),
            0)
      << files;
}

}  // namespace
