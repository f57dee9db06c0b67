// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/class_answers.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "teacher/grading.h"

namespace veltara::teacher {
namespace {

using Texts = std::vector<std::string>;
using Answers = std::vector<std::optional<std::string>>;
using Quantities = std::vector<Quantity>;

// Copies each answer out of its view into a string of its own, so that a whole row compares with a
// literal list and a failure prints readable text.
Answers AnswersOf(const RowAnswers& row) {
  Answers answers;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (const std::optional<std::string_view> answer = row[i]) {
      answers.emplace_back(*answer);
    } else {
      // An unanswered quantity still takes its place in the list; without it every later answer
      // would stand beside the wrong quantity.
      answers.emplace_back();
    }
  }
  return answers;
}

// One file and what its first student row must give.
struct FileCase {
  const char* title;
  std::string text;
  // Found by the parser from the text alone: the semicolon cases hold decimal commas too, and
  // those must not be taken for the separator.
  char separator;
  Texts keyHeaders;
  // In the report's order, not the file's: columns written sigma_mean, τmax, Α1, σ1 come out as
  // B1, Alfa1, TauExtreme, Bsr.
  Quantities quantities;
  Texts keys;  // of the first row, exactly as written
  // The key cell without the blanks around it: the key " 30861 " gives the faculty number "30861".
  const char* facultyNumber;
  // One entry for each of the quantities, in the same order, with a decimal comma turned into a
  // point ("13,51" gives "13.51"); nullopt where the cell is blank or the row ends before it.
  Answers answers;
};
// GoogleTest finds this by argument-dependent lookup and names a failing case by its title; it has
// to stay in the namespace of FileCase.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.title; }

class AnswersFile : public testing::TestWithParam<FileCase> {};

TEST_P(AnswersFile, GivesItsColumnsAndCells) {
  const FileCase& c = GetParam();
  const ClassAnswers answers = ParseClassAnswers(c.text);
  EXPECT_EQ(answers.separator, c.separator);
  EXPECT_EQ(answers.keyHeaders, c.keyHeaders);
  EXPECT_EQ(answers.quantities, c.quantities);
  // Fatal, because front() of an empty vector is undefined.
  ASSERT_FALSE(answers.rows.empty());
  const StudentRow& row = answers.rows.front();
  // An empty problem text is what marks a row that was read without a fault.
  EXPECT_EQ(row.problem.english(), "");
  EXPECT_EQ(row.keys, c.keys);
  EXPECT_EQ(row.facultyNumber, c.facultyNumber);
  EXPECT_EQ(AnswersOf(row.answers), c.answers);
}

// A literal is split after a hex escape where a hex digit follows, as in "\x92" "3,31" and "\xBF"
// "FN": an escape takes in as many hex digits as it finds, so joining the pieces would change the
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnswersFile,
    testing::Values(
        FileCase{"EnglishCommaAnswerKeyNames",
                 "faculty_number,name,email,Bn,T(max/min)\n30861,Ivan Petrov,i@x.bg,13.5,4.61\n", ',',
                 {"faculty_number", "name", "email"}, {Quantity::Bn, Quantity::TauExtreme},
                 {"30861", "Ivan Petrov", "i@x.bg"}, "30861", {"13.5", "4.61"}},
        FileCase{"BulgarianSemicolonDecimalCommaMinusSign",
                 "Факултетен номер;Име;Bn;Tn\n30861;Иван;13,51;\xE2\x88\x92" "3,31\n", ';',
                 {"Факултетен номер", "Име"}, {Quantity::Bn, Quantity::Tn}, {"30861", "Иван"}, "30861",
                 {"13.51", "-3.31"}},
        FileCase{"TabByteOrderMarkCrlf", "\xEF\xBB\xBF" "FN\tID number\tB1\tB2\r\n 30861 \tA17\t14.9\t5.69\r\n", '\t',
                 {"FN", "ID number"}, {Quantity::B1, Quantity::B2}, {" 30861 ", "A17"}, "30861", {"14.9", "5.69"}},
        FileCase{"TransliteratedAndGreekInTheReportsOrder",
                 "sigma_mean,fakulteten nomer,τmax,Α1,σ1\n10.3,30861,4.61,59.9,14.9\n", ',', {"fakulteten nomer"},
                 {Quantity::B1, Quantity::Alfa1, Quantity::TauExtreme, Quantity::Bsr}, {"30861"}, "30861",
                 {"14.9", "59.9", "4.61", "10.3"}},
        FileCase{"EmptyAndMissingCellsAreNotAnswered", "faculty_number,Bn,Tn,B1\n30861,, 13.5 \n", ',',
                 {"faculty_number"}, {Quantity::Bn, Quantity::Tn, Quantity::B1}, {"30861"}, "30861",
                 {std::nullopt, "13.5", std::nullopt}},
        FileCase{"OtherColumnsLeftAlone", "Started on,faculty_number,Grade/10.00,Bsr\nyesterday,30861,8,10.3\n", ',',
                 {"faculty_number"}, {Quantity::Bsr}, {"30861"}, "30861", {"10.3"}},
        FileCase{"QuotedKeysKeepTheirText", "faculty_number,name,Bn\n\"30861\",\"Petrov, Ivan\",\"13,5\"\n", ',',
                 {"faculty_number", "name"}, {Quantity::Bn}, {"30861", "Petrov, Ivan"}, "30861", {"13.5"}}));

// A course system's quiz export: its own headers, one cloze cell for several answers.
TEST(ClassAnswers, MapNamesColumnsAndSplitsClozeCells) {
  // The map gives Response 1 two quantities, Bn+Tn, so its cell is cut into parts and part 1 goes
  // to Bn, part 2 to Tn. Surname and First name are not in the map and do not become key columns.
  const ClassAnswers answers = ParseClassAnswers(
      "Surname,First name,ID number,Response 1,Response 2\n"
      "Petrov,Ivan,30861,\"part 1: 13,51; part 2: \xE2\x88\x92" "3,31\",4.61\n"
      "Mihova,Ana,30862,part 2: 7,\n",
      ParseColumnMap("ID number=faculty_number, Response 1=Bn+Tn,Response 2=T(max/min)"));
  EXPECT_EQ(answers.keyHeaders, (Texts{"ID number"}));
  EXPECT_EQ(answers.quantities, (Quantities{Quantity::Bn, Quantity::Tn, Quantity::TauExtreme}));
  ASSERT_EQ(answers.rows.size(), 2u);
  EXPECT_EQ(AnswersOf(answers.rows[0].answers), (Answers{"13.51", "-3.31", "4.61"}));
  EXPECT_EQ(answers.rows[1].facultyNumber, "30862");
  // "part 2: 7" alone fills Tn and leaves Bn unanswered; the empty last cell leaves T unanswered.
  EXPECT_EQ(AnswersOf(answers.rows[1].answers), (Answers{std::nullopt, "7", std::nullopt}));
}

TEST(ClassAnswers, ClozeParts) {
  struct Row {
    const char* cell;
    Texts parts;
  };
  // Labelled parts go by their number, not their position, and a skipped number leaves an empty
  // part: "part 1: ; part 3: 1" gives three. Without labels the cell is cut at semicolons and
  // keeps its commas. An empty cell is one empty part, and "partial: 5" is no label, so it stays
  // whole.
  for (const Row& row : {Row{"part 1: 12.5; part 2: -40", {"12.5", "-40"}}, Row{"Part 2: 7; part 1: 3", {"3", "7"}},
                         Row{"12,5; -40", {"12,5", "-40"}}, Row{"part 1: ; part 3: 1", {"", "", "1"}},
                         Row{"", {""}}, Row{"partial: 5", {"partial: 5"}}}) {
    EXPECT_EQ(ClozeParts(row.cell), row.parts) << row.cell;
  }
}

TEST(ClassAnswers, RowsThatCannotBeReadKeepTheirPlaceAndReason) {
  // The byte-order mark says UTF-8, so a row that is not stays not.
  const ClassAnswers answers = ParseClassAnswers(
      "\xEF\xBB\xBF" "faculty_number,name,Bn\n"
      "30861,\"Ivan,13.5\n"
      "30862,\xC8\xE2\xE0\xED,13.5\n"
      "30863,Ana,13.5,extra\n"
      "30864,Eva,13.5,,\n"
      "\n"
      "12ab,Mara,1\n");
  // Six lines follow the header, but the blank one makes no row.
  ASSERT_EQ(answers.rows.size(), 5u);
  EXPECT_EQ(answers.rows[0].problem.english(), "cannot be read: a quote is opened and not closed");
  // The open quote costs its own line and no more; the rows below are still read.
  EXPECT_EQ(answers.rows[0].text, "30861,\"Ivan,13.5");
  EXPECT_EQ(answers.rows[1].problem.english(), "not UTF-8 (save the file as UTF-8 text)");
  EXPECT_EQ(answers.rows[2].problem.english(), "more cells than the header has columns");
  EXPECT_EQ(answers.rows[3].problem.english(), "") << "empty cells past the header are a spreadsheet's habit";
  // A faculty number that gives no exercise is the grading's to refuse.
  EXPECT_EQ(answers.rows[4].problem.english(), "");
  EXPECT_EQ(answers.rows[4].line, 7);
}

// A spreadsheet's cell of two lines stays in its row: the real student is
// graded and no phantom "2345 second line" appears.
TEST(ClassAnswers, ACellOfTwoLinesStaysInItsRow) {
  const ClassAnswers answers = ParseClassAnswers(
      "faculty_number,name,comment,Bn\n"
      "30861,Ivan,\"line one\n2345 second line\",13.51\n"
      "30862,Maria,,13.5\n");
  ASSERT_EQ(answers.rows.size(), 2u);
  EXPECT_EQ(answers.rows[0].facultyNumber, "30861");
  EXPECT_EQ(answers.rows[0].line, 2);
  EXPECT_EQ(AnswersOf(answers.rows[0].answers), (Answers{"13.51"}));
  EXPECT_EQ(answers.rows[0].text, "30861,Ivan,\"line one\n2345 second line\",13.51");
  EXPECT_EQ(answers.rows[1].line, 4);
  const ClassGrades grades = GradeClass(answers, {}, U'.');
  // The phantom would show here: "2345" has the four leading digits a faculty number needs, so a
  // split row could be graded as a third student.
  ASSERT_EQ(grades.graded.size(), 2u);
  EXPECT_TRUE(grades.unmatched.empty());
  EXPECT_EQ(grades.graded[0].answers[0].outcome, Outcome::kRight);
}

TEST(ClassAnswers, EncodingsAndSeparatorsOfAnOfficeMachine) {
  const ClassAnswers windows =
      ParseClassAnswers("\xD4\xE0\xEA\xF3\xEB\xF2\xE5\xF2\xE5\xED \xED\xEE\xEC\xE5\xF0;\xC8\xEC\xE5;Bn\r\n"
                        "30861;\xC8\xE2\xE0\xED;13,51\r\n");
  // No byte-order mark here, so bytes that are not UTF-8 are read as Windows-1251, and headers and
  // keys come out as UTF-8.
  EXPECT_EQ(windows.encoding, TextEncoding::kWindows1251);
  EXPECT_EQ(windows.keyHeaders, (Texts{"Факултетен номер", "Име"}));
  ASSERT_EQ(windows.rows.size(), 1u);
  EXPECT_EQ(windows.rows[0].keys, (Texts{"30861", "Иван"}));
  EXPECT_EQ(AnswersOf(windows.rows[0].answers), (Answers{"13.51"}));
  // Today's "the header names no faculty number column" for UTF-16 was the
  // wrong fault: it is the encoding, and the message says what to do.
  std::string wide = "\xFF\xFE";
  // Each ASCII character followed by a zero byte is UTF-16, low byte first. The braces matter:
  // std::string(c, '\0') would mean c copies of NUL.
  for (const char c : std::string("faculty_number,Bn\r\n30861,13.51\r\n")) wide += std::string{c, '\0'};
  // Once with the byte-order mark and once without its two bytes, so the encoding has to be
  // noticed from the zero bytes as well.
  for (const std::string& file : {wide, wide.substr(2)}) {
    try {
      ParseClassAnswers(file);
      // Not fatal, so the second file is still tried when the first one fails.
      ADD_FAILURE() << "a UTF-16 file was read";
    } catch (const EncodingError& error) {
      EXPECT_NE(std::string(error.what()).find("save it as UTF-8"), std::string::npos) << error.what();
    }
  }
}

// A cell is a number only as a whole: what the report's own reading would
// cut short or fill in is no number in a teacher's file.
TEST(ClassAnswers, OnlyAWholeNumberIsAnAnswer) {
  for (const char* number : {"13.51", "-4.6", "+4.6", "1.", ".5", "1.2E-3", "1e5", "0"}) {
    EXPECT_TRUE(IsAnswerNumber(number)) << number;
  }
  using namespace std::string_literals;
  // The s suffix keeps the bytes after a NUL; as a plain C string "13.51\0junk" would end at 13.51
  // and pass. "1,5" is refused because this check knows the point alone: a comma in a file's cell
  // is turned into a point before.
  for (const std::string& text : {""s, "."s, "-."s, "1e"s, "1e+"s, "1E-"s, "e5"s, "13.51\0junk"s, "1.2.3"s, "12 3"s,
                                  "--1"s, "0x10"s, "$10"s, "1,5"s, "inf"s}) {
    EXPECT_FALSE(IsAnswerNumber(text)) << text;
  }
  const ClassAnswers answers = ParseClassAnswers(
      "faculty_number;Bn;Tn;B1;B2;Bsr\n30861;13.51\0junk;1e;1e+;.;10,3\n"s);
  ASSERT_EQ(answers.rows.size(), 1u);
  const ClassGrades grades = GradeClass(answers, {}, U'.');
  ASSERT_EQ(grades.graded.size(), 1u);
  const std::vector<AnswerGrade>& graded = grades.graded[0].answers;
  ASSERT_EQ(graded.size(), 5u);
  // The first four cells are refused as numbers rather than marked wrong; the fifth, "10,3", shows
  // that a decimal comma in the same row still counts.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(graded[i].outcome, Outcome::kNotANumber) << graded[i].text;
  EXPECT_EQ(graded[4].outcome, Outcome::kRight) << "Bsr 10.3 of 30861";
  // Nor is a faculty number cut at a NUL the student's.
  const ClassAnswers cut = ParseClassAnswers("faculty_number;Bn\n30861\0x;13.51\n"s);
  ASSERT_EQ(cut.rows.size(), 1u);
  EXPECT_EQ(cut.rows[0].problem.english(), "the faculty number holds a NUL byte");
}

// The variant column, under any of its names: each good cell its variant, an
// empty one the class's, anything else the row's named problem; a key column,
// so the grades carry it as given.
TEST(ClassAnswers, TheVariantColumnGivesEachRowsVariant) {
  struct Row {
    const char* cell;
    // Empty both for a blank cell and for a bad one; the problem text tells the two apart.
    std::optional<int> variant;
    const char* problem;
  };
  const Row rows[] = {
      {"3", 3, ""},       {" 12 ", 12, ""},   {"999", 999, ""},  {"0", 0, ""},
      {"", std::nullopt, ""},  {"   ", std::nullopt, ""},
      {"1000", std::nullopt, "the variant '1000' is no whole number from 0 to 999"},
      {"3a", std::nullopt, "the variant '3a' is no whole number from 0 to 999"},
      {"-1", std::nullopt, "the variant '-1' is no whole number from 0 to 999"},
      {"3.5", std::nullopt, "the variant '3.5' is no whole number from 0 to 999"},
  };
  for (const char* header : {"variant", "Variant", "Вариант", "Variant No.", "nomer na variant"}) {
    std::string text = std::string("faculty_number;") + header + ";Bn\n";
    // One faculty number serves for all the rows, since repeats are not merged: row i of the
    // result is rows[i] of the table.
    for (const Row& row : rows) text += std::string("30861;") + row.cell + ";13.5\n";
    const ClassAnswers answers = ParseClassAnswers(text);
    ASSERT_EQ(answers.keyKinds, (std::vector<KeyColumn>{KeyColumn::kFacultyNumber, KeyColumn::kVariant})) << header;
    ASSERT_EQ(answers.rows.size(), std::size(rows)) << header;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      EXPECT_EQ(answers.rows[i].variant, rows[i].variant) << header << " '" << rows[i].cell << "'";
      EXPECT_EQ(answers.rows[i].problem.english(), rows[i].problem) << header << " '" << rows[i].cell << "'";
      // The variant is the second key column, hence index 1; " 12 " is read as 12 but keeps its
      // blanks here.
      EXPECT_EQ(answers.rows[i].keys.at(1), rows[i].cell) << "kept as written";
    }
  }
  EXPECT_EQ(ParseClassAnswers("faculty_number,Bn\n30861,1\n").rows[0].variant, std::nullopt);
  const ClassAnswers mapped = ParseClassAnswers("ID number,Re-issue,Bn\n30861,4,1\n",
                                                ParseColumnMap("ID number=faculty_number,Re-issue=variant"));
  EXPECT_EQ(mapped.rows[0].variant, 4);
  try {
    // The two headers differ in spelling but name the same thing, so neither can be preferred.
    ParseClassAnswers("faculty_number,variant,Вариант,Bn\n30861,1,2,3\n");
    FAIL() << "two variant columns must be refused";
  } catch (const AnswersError& error) {
    EXPECT_STREQ(error.what(), "two columns give the variant");
  }
}

TEST(ClassAnswers, FileProblemsThrow) {
  // In turn: nothing at all, blank lines alone, no faculty number column, Bn given twice (sigma_n
  // is another name for it), the faculty number given twice, and a header whose quote is not
  // closed.
  for (const char* text : {"", "\n\n", "name,Bn\nIvan,1\n", "faculty_number,Bn,sigma_n\n30861,1,2\n",
                           "faculty_number,fn\n30861,30861\n", "\"faculty_number,Bn\n"}) {
    EXPECT_THROW(ParseClassAnswers(text), AnswersError) << text;
  }
  // The map names Response 2, which this header does not have.
  EXPECT_THROW(ParseClassAnswers("faculty_number,Response 1\n", ParseColumnMap("Response 2=Bn")), AnswersError);
  // No equals sign, an unknown quantity, no header before the sign, and a plus with nothing after
  // it.
  for (const char* map : {"Response 1", "Response 1=sigma9", "=Bn", "Response 1=Bn+"}) {
    EXPECT_THROW(ParseColumnMap(map), AnswersError) << map;
  }
}

}  // namespace
}  // namespace veltara::teacher
