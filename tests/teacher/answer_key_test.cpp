// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/answer_key.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "separator_guard.h"

namespace veltara::teacher {
namespace {

// Checks the answer key as exact CSV text: its header, the row for each faculty number, and its
// quoting. Key runs WriteAnswerKey over a whole input and joins the chunks handed to the callback,
// so those tests see what a reader of the finished file would. The row tests call AnswerKeyRow
// directly.
std::string Key(const std::string& input) {
  std::istringstream in(input);
  std::string out, all;
  WriteAnswerKey(in, out, [&](const std::string& chunk) { all += chunk; });
  return all;
}

TEST(AnswerKey, RowsForEveryStatus) {
  // The empty line and the line of blanks give no row, while 12ab keeps one with its reason.
  EXPECT_EQ(Key("30861\n"
                "12ab\n"
                "\n"
                "   \n"
                "3086\r\n"),
            std::string(kAnswerKeyHeader) + "\r\n" +
                "30861,8,12.6,4,37,13.5110808653742,-3.31345132392613,14.9141087980237,5.68589120197627,"
                "59.9494509193073,-30.0505490806927,4.61410879802373,10.3,ok\r\n"
                "12ab,,,,,,,,,,,,,invalid faculty number\r\n"
                "3086,8,12.6,4,37,13.5110808653742,-3.31345132392613,14.9141087980237,5.68589120197627,"
                "59.9494509193073,-30.0505490806927,4.61410879802373,10.3,ok\r\n");
}

TEST(AnswerKey, HeaderAloneForNoInput) { EXPECT_EQ(Key(""), std::string(kAnswerKeyHeader) + "\r\n"); }

TEST(AnswerKey, FieldsWithCommasOrQuotesAreQuoted) {
  EXPECT_EQ(AnswerKeyRow("1,2\"3"), "\"1,2\"\"3\",,,,,,,,,,,,,invalid faculty number\r\n");
}

TEST(AnswerKey, CommaSeparatorQuotesTheNumbers) {
  testing::SeparatorGuard comma(U',');
  const std::string row = AnswerKeyRow("30861");
  // The first 32 characters end inside the quoted 13,51108086…, so the cut shows the opening quote
  // only.
  EXPECT_EQ(row.substr(0, 32), "30861,8,\"12,6\",4,37,\"13,51108086");
}

TEST(AnswerKey, EveryFieldCountIsFourteen) {
  for (const char* number : {"30861", "", "1x34", "0000", "9999"}) {
    const std::string row = AnswerKeyRow(number);
    // Thirteen commas part fourteen fields; counting them works because no field of these rows
    // holds a comma itself.
    EXPECT_EQ(std::count(row.begin(), row.end(), ','), 13) << row;
  }
}

}  // namespace
}  // namespace veltara::teacher
