// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/csv.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltara::teacher {

void PrintTo(const CsvCell& cell, std::ostream* os) { *os << (cell.quoted ? "quoted '" : "'") << cell.text << "'"; }

namespace {

using Cells = std::vector<CsvCell>;

struct SplitCase {
  const char* title;
  const char* line;
  char separator;
  Cells cells;          // empty when the line cannot be read
  const char* problem;  // "" when it can
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.title; }

class CsvSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(CsvSplit, GivesCellsOrAProblem) {
  const SplitCase& c = GetParam();
  const CsvLine line = SplitCsvLine(c.line, c.separator);
  EXPECT_EQ(line.cells, c.cells);
  EXPECT_EQ(line.problem, c.problem);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvSplit,
    testing::Values(
        SplitCase{"OneCell", "30861", ',', {{"30861"}}, ""},
        SplitCase{"EmptyCellsKept", "a,,b,", ',', {{"a"}, {""}, {"b"}, {""}}, ""},
        SplitCase{"UnquotedBlanksKept", " a , b", ',', {{" a "}, {" b"}}, ""},
        SplitCase{"QuotedHoldsTheSeparator", "30862, \"Petrov, Ivan\"  ", ',', {{"30862"}, {"Petrov, Ivan", true}}, ""},
        SplitCase{"DoubledQuote", "\"say \"\"hi\"\"\",x", ',', {{"say \"hi\"", true}, {"x"}}, ""},
        SplitCase{"EmptyQuoted", "\"\",x", ',', {{"", true}, {"x"}}, ""},
        SplitCase{"QuoteInsideUnquotedIsText", "Ivan \"Vanko\",x", ',', {{"Ivan \"Vanko\""}, {"x"}}, ""},
        SplitCase{"SemicolonKeepsDecimalCommas", "30861;13,5;\"a;b\"", ';', {{"30861"}, {"13,5"}, {"a;b", true}}, ""},
        SplitCase{"Tab", "30861\t13.5\t\t-3", '\t', {{"30861"}, {"13.5"}, {""}, {"-3"}}, ""},
        // A tab that separates is no blank beside a quoted cell.
        SplitCase{"TabBeforeAQuotedCell", "a\t\t\"b\tc\" \tx", '\t', {{"a"}, {""}, {"b\tc", true}, {"x"}}, ""},
        SplitCase{"UnclosedQuote", "30861,\"Ivan", ',', {}, "a quote is opened and not closed"},
        SplitCase{"TextAfterClosingQuote", "30861,\"Ivan\" Petrov", ',', {}, "text follows a closing quote"},
        SplitCase{"CommaAfterQuoteWhenSemicolonSeparates", "\"a\",b", ';', {}, "text follows a closing quote"}));

TEST(CsvLines, NumberedFromOneWithBlankLinesCountedAndSkipped) {
  const auto rows = [](std::string_view text) {
    std::vector<std::pair<int, std::string>> read;
    CsvReader reader(text);
    for (CsvRow row; reader.next(row, ',');) read.emplace_back(row.line, std::string(row.text));
    return read;
  };
  using Rows = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(rows("a\r\n\r\n \t\nb\nc"), (Rows{{1, "a"}, {4, "b"}, {5, "c"}}));
  EXPECT_TRUE(rows("").empty());
  EXPECT_TRUE(rows("\n\r\n").empty());
}

TEST(CsvField, QuotedOnlyWhenItMustBe) {
  EXPECT_EQ(CsvField("plain"), "plain");
  EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
  EXPECT_EQ(CsvField("a;b"), "a;b");
  EXPECT_EQ(CsvField("a;b", ';'), "\"a;b\"");
  EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(CsvField("two\nlines"), "\"two\nlines\"");
  // What is written reads back as the same text.
  for (const char* text : {"a,b", "say \"hi\"", "", " x "}) {
    const CsvLine line = SplitCsvLine(CsvField(text) + ",z");
    ASSERT_EQ(line.cells.size(), 2u) << text;
    EXPECT_EQ(line.cells[0].text, text);
  }
}

}  // namespace
}  // namespace veltara::teacher
