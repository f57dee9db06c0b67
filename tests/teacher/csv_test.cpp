// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/csv.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace veltara::teacher {

// Checks both directions of the CSV code: splitting a line into cells, cutting a text into
// numbered lines, and quoting a field so that it reads back the same. The splitting cases are a
// table run by one parameterized test. PrintTo stands outside the unnamed namespace because
// GoogleTest finds it through the namespace of CsvCell.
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

// A quote opens a quoted cell only at the cell's start, blanks aside; later, as in Ivan "Vanko",
// it is plain text. Blanks around a quoted cell are dropped, while those of an unquoted one stay.
// After a closing quote only blanks or the separator may follow, so "a",b fails when ';'
// separates.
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
        SplitCase{"UnclosedQuote", "30861,\"Ivan", ',', {}, "a quote is opened and not closed"},
        SplitCase{"TextAfterClosingQuote", "30861,\"Ivan\" Petrov", ',', {}, "text follows a closing quote"},
        SplitCase{"CommaAfterQuoteWhenSemicolonSeparates", "\"a\",b", ';', {}, "text follows a closing quote"}));

TEST(CsvLines, NumberedFromOneWithBlankLinesCountedAndSkipped) {
  const std::vector<TextLine> lines = LinesWithText("\xEF\xBB\xBF" "a\r\n\r\n \t\nb\nc");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].number, 1);
  EXPECT_EQ(lines[0].text, "a");
  EXPECT_EQ(lines[1].number, 4);
  EXPECT_EQ(lines[1].text, "b");
  EXPECT_EQ(lines[2].number, 5);
  EXPECT_EQ(lines[2].text, "c");
  EXPECT_TRUE(LinesWithText("").empty());
  EXPECT_TRUE(LinesWithText("\xEF\xBB\xBF\n\r\n").empty());
}

TEST(CsvField, QuotedOnlyWhenItMustBe) {
  EXPECT_EQ(CsvField("plain"), "plain");
  EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
  // A semicolon needs quotes only when it is the separator.
  EXPECT_EQ(CsvField("a;b"), "a;b");
  EXPECT_EQ(CsvField("a;b", ';'), "\"a;b\"");
  EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(CsvField("two\nlines"), "\"two\nlines\"");
  // What is written reads back as the same text.
  for (const char* text : {"a,b", "say \"hi\"", "", " x "}) {
    // The extra cell z shows that the written field ends where it should, even when it is empty.
    const CsvLine line = SplitCsvLine(CsvField(text) + ",z");
    ASSERT_EQ(line.cells.size(), 2u) << text;
    EXPECT_EQ(line.cells[0].text, text);
  }
}

}  // namespace
}  // namespace veltara::teacher
