// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltara::cli {
namespace {

using Args = std::vector<std::string>;

TEST(ParseOptions, NegativeNumbersAreValues) {
  const Options options = ParseOptions({"-9.6", "-.5", "-1e3", "-37"});
  EXPECT_EQ(options.mode, Mode::Report);
  EXPECT_EQ(options.values, (Args{"-9.6", "-.5", "-1e3", "-37"}));
}

TEST(ParseOptions, DoubleDashEndsTheOptions) {
  const Options options = ParseOptions({"--decimal-separator", ",", "--", "--help", "1", "2", "3"});
  EXPECT_EQ(options.mode, Mode::Report);
  EXPECT_EQ(options.values, (Args{"--help", "1", "2", "3"}));
  EXPECT_EQ(options.separator, ",");
}

TEST(ParseOptions, EveryModeWithItsValues) {
  EXPECT_EQ(ParseOptions({"--faculty-number", "30861"}).facultyNumber, "30861");
  EXPECT_EQ(ParseOptions({"--faculty-number=-123"}).facultyNumber, "-123");
  EXPECT_EQ(ParseOptions({"--faculty-number", "--x"}).facultyNumber, "--x");  // a value, whatever it looks like
  EXPECT_EQ(ParseOptions({"--answer-key"}).answerKeyFile, std::nullopt);
  EXPECT_EQ(ParseOptions({"--answer-key", "numbers.txt"}).answerKeyFile, "numbers.txt");
  EXPECT_EQ(ParseOptions({"numbers.txt", "--answer-key"}).answerKeyFile, "numbers.txt");
  EXPECT_EQ(ParseOptions({"1", "--help"}).mode, Mode::Help);
  EXPECT_EQ(ParseOptions({"--decimal-separator=,", "1", "2", "3", "4"}).separator, ",");
}

TEST(ParseOptions, RejectsWhatItCannotUse) {
  for (const Args& args : {Args{}, Args{"1", "2", "3"}, Args{"1", "2", "3", "4", "5"}, Args{"--verbose", "1", "2", "3", "4"},
                           Args{"--faculty-number"}, Args{"--faculty-number", "1", "2"},
                           Args{"--answer-key", "a", "b"}, Args{"--faculty-number", "1", "--answer-key"},
                           Args{"--decimal-separator"}}) {
    EXPECT_THROW(ParseOptions(args), UsageError) << ::testing::PrintToString(args);
  }
}

TEST(ParseOptions, CheckSortsAnswersFromTheExercise) {
  const Options values = ParseOptions({"--check", "Bn=13.5", "8", "12.6", "Tn=-3.3", "4", "37", "T(max/min)=4.6"});
  EXPECT_EQ(values.mode, Mode::Check);
  EXPECT_FALSE(values.facultyNumberGiven);
  EXPECT_EQ(values.values, (Args{"8", "12.6", "4", "37"}));
  EXPECT_EQ(values.answers, (std::vector<AnswerArgument>{{"Bn", Quantity::Bn, "13.5"},
                                                          {"Tn", Quantity::Tn, "-3.3"},
                                                          {"T(max/min)", Quantity::TauExtreme, "4.6"}}));

  const Options number = ParseOptions({"--faculty-number=30861", "alfa1=", "--check"});
  EXPECT_EQ(number.mode, Mode::Check);
  EXPECT_TRUE(number.facultyNumberGiven);
  EXPECT_EQ(number.facultyNumber, "30861");
  EXPECT_EQ(number.answers, (std::vector<AnswerArgument>{{"alfa1", Quantity::Alfa1, ""}}));
}

TEST(ParseOptions, CheckRejectsWhatItCannotUse) {
  for (const Args& args : {Args{"--check", "8", "12.6", "4", "37"}, Args{"--check", "8", "12.6", "4", "37", "bn=1"},
                           Args{"--check", "8", "12.6", "4", "37", "=1"}, Args{"--check", "Bn=1"},
                           Args{"--check", "1", "2", "3", "Bn=1"}, Args{"--check", "--faculty-number", "1", "8", "Bn=1"},
                           Args{"--check", "--answer-key", "Bn=1"}, Args{"--check", "--faculty-number"}}) {
    EXPECT_THROW(ParseOptions(args), UsageError) << ::testing::PrintToString(args);
  }
}

TEST(ParseOptions, RosterDocumentsTakeARosterAndAPdf) {
  const Options sheets = ParseOptions({"--sheets", "class.txt", "--pdf", "sheets.pdf"});
  EXPECT_EQ(sheets.mode, Mode::Sheets);
  EXPECT_EQ(sheets.rosterFile, "class.txt");
  EXPECT_EQ(sheets.pdfFile, "sheets.pdf");
  const Options solutions = ParseOptions({"--pdf=b.pdf", "--decimal-separator", ",", "--solutions=-"});
  EXPECT_EQ(solutions.mode, Mode::Solutions);
  EXPECT_EQ(solutions.rosterFile, "-");
  EXPECT_EQ(solutions.pdfFile, "b.pdf");
  EXPECT_EQ(solutions.separator, ",");

  for (const Args& args : {Args{"--sheets", "r"}, Args{"--pdf", "x.pdf"}, Args{"--sheets", "r", "--pdf"},
                           Args{"--sheets", "r", "--solutions", "r", "--pdf", "x.pdf"},
                           Args{"--sheets", "r", "--pdf", "x.pdf", "extra"},
                           Args{"--sheets", "r", "--pdf", "x.pdf", "--faculty-number", "30861"},
                           Args{"--solutions", "r", "--pdf", "x.pdf", "--diagram", "d.svg"},
                           Args{"--solutions", "r", "--pdf", "x.pdf", "--answer-key"},
                           Args{"--pdf", "x.pdf", "8", "12.6", "4", "37"}}) {
    EXPECT_THROW(ParseOptions(args), UsageError) << ::testing::PrintToString(args);
  }
}

}  // namespace
}  // namespace veltara::cli
