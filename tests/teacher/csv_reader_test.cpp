// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "teacher/csv.h"

namespace veltara::teacher {
namespace {

// A row as the table writes it: its first line, its cells' texts or its problem.
struct Row {
  int line;
  std::vector<std::string> cells;
  std::string problem;

  bool operator==(const Row&) const = default;
};
void PrintTo(const Row& row, std::ostream* os) {
  *os << "{line " << row.line << ",";
  for (const std::string& cell : row.cells) *os << " '" << cell << "'";
  *os << (row.problem.empty() ? "" : " problem: " + row.problem) << "}";
}

std::vector<Row> ReadRows(std::string_view text, char separator) {
  std::vector<Row> rows;
  CsvReader reader(text);
  for (CsvRow row; reader.next(row, separator);) {
    Row read{row.line, {}, row.problem.english()};
    for (const CsvCell& cell : row.cells) read.cells.push_back(cell.text);
    rows.push_back(std::move(read));
  }
  return rows;
}

struct RowsCase {
  const char* title;
  const char* text;
  std::vector<Row> rows;
};
void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.title; }

class CsvRows : public testing::TestWithParam<RowsCase> {};

TEST_P(CsvRows, LineBreaksInQuotedCellsStayInTheirRow) {
  EXPECT_EQ(ReadRows(GetParam().text, ','), GetParam().rows);
}

constexpr const char* kUnclosed = "a quote is opened and not closed";

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvRows,
    testing::Values(
        // A spreadsheet's cell of two lines: one row, and the next row keeps its number.
        RowsCase{"CellOfTwoLines",
                 "30861,Ivan,\"line one\n2345 second line\",13.51\n30862,Maria,x,1\n",
                 {{1, {"30861", "Ivan", "line one\n2345 second line", "13.51"}, ""},
                  {3, {"30862", "Maria", "x", "1"}, ""}}},
        RowsCase{"CrlfInsideACellBecomesLf", "a,\"one\r\ntwo\"\r\nb,c\r\n",
                 {{1, {"a", "one\ntwo"}, ""}, {3, {"b", "c"}, ""}}},
        RowsCase{"BlankLinesInsideACellAreKept", "a,\"one\n\n  \nfour\"\nb\n",
                 {{1, {"a", "one\n\n  \nfour"}, ""}, {5, {"b"}, ""}}},
        // Every CR before the LF goes, so that the cell written back reads the same.
        RowsCase{"CarriageReturnsBeforeALineBreakDropped", "a,\"one\r\r\ntwo\r\"\n",
                 {{1, {"a", "one\ntwo\r"}, ""}}},
        RowsCase{"DoubledQuoteAcrossALineBreak", "\"say \"\"hi\n\"\"\",x\n", {{1, {"say \"hi\n\"", "x"}, ""}}},
        RowsCase{"CellEndingAtTheFilesEnd", "a,\"b\nc\"", {{1, {"a", "b\nc"}, ""}}},
        // A quote still open at the end: a fault of its line alone, and every
        // line after it read as a line again.
        RowsCase{"UnclosedQuoteAtTheEnd", "30861,\"Ivan\n30862,Maria\n30863,Ana\n",
                 {{1, {}, kUnclosed}, {2, {"30862", "Maria"}, ""}, {3, {"30863", "Ana"}, ""}}},
        RowsCase{"UnclosedQuoteOnTheLastLine", "30861,Ivan\n30862,\"Maria", {{1, {"30861", "Ivan"}, ""}, {2, {}, kUnclosed}}},
        // A stray quote whose partner lies lines below, followed by text: the
        // same, rather than a row that swallows the lines between.
        RowsCase{"StrayQuoteClosedWhereTextFollows", "30861,\"Ivan\n30862,Maria\n30863,\"Ana\" Petrova\n",
                 {{1, {}, kUnclosed}, {2, {"30862", "Maria"}, ""}, {3, {}, "text follows a closing quote"}}},
        RowsCase{"TwoStrayQuotesEachAFaultOfItsLine", "\"a\n\"b\nc\n",
                 {{1, {}, kUnclosed}, {2, {}, kUnclosed}, {3, {"c"}, ""}}}));

TEST(CsvRows, RowTextIsTheRowAsWritten) {
  CsvReader reader("h\n30861,\"one\r\ntwo\"\r\n30862,\"x\n");
  CsvRow row;
  ASSERT_TRUE(reader.next(row, ','));
  ASSERT_TRUE(reader.next(row, ','));
  EXPECT_EQ(row.text, "30861,\"one\r\ntwo\"");
  ASSERT_TRUE(reader.next(row, ','));
  EXPECT_EQ(row.line, 4);
  EXPECT_EQ(row.text, "30862,\"x");
  EXPECT_FALSE(reader.next(row, ','));
}

// A roster has no header: each row's separator is the first of them after its
// first cell.
TEST(CsvRows, AnyOfSeveralSeparatorsTheFirstAfterTheFirstCell) {
  struct Case {
    const char* text;
    char separator;
    std::vector<std::string> cells;
  };
  const Case cases[] = {
      {"30861;Иван Петров", ';', {"30861", "Иван Петров"}},
      {"30861;Петров, Иван", ';', {"30861", "Петров, Иван"}},
      {"30861,Ivan;Petrov", ',', {"30861", "Ivan;Petrov"}},
      {"30861\tIvan Petrov", '\t', {"30861", "Ivan Petrov"}},
      {"30861 ; Ivan", ';', {"30861 ", " Ivan"}},
      {"\"30861\" ;\"Ivan, P\"", ';', {"30861", "Ivan, P"}},
      {"\"30861\"\t\"Ivan\"", '\t', {"30861", "Ivan"}},
      {"30861", 0, {"30861"}},
      {"30861  ", 0, {"30861  "}},
  };
  for (const Case& c : cases) {
    CsvReader reader(c.text);
    CsvRow row;
    ASSERT_TRUE(reader.nextWithAnyOf(row, ",;\t")) << c.text;
    EXPECT_EQ(row.problem.english(), "") << c.text;
    EXPECT_EQ(row.separator, c.separator) << c.text;
    std::vector<std::string> cells;
    for (const CsvCell& cell : row.cells) cells.push_back(cell.text);
    EXPECT_EQ(cells, c.cells) << c.text;
  }
}

}  // namespace
}  // namespace veltara::teacher
