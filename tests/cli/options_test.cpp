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

}  // namespace
}  // namespace veltara::cli
