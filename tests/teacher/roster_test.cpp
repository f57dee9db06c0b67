// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/roster.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace veltara::teacher {

// Pins how roster text becomes student entries, and how entries become exercises with values,
// solutions or a named fault. ParseRosterLine is tested on single lines for fields, quotes,
// separators and variants, ParseRoster on whole texts for line counting, encodings and names that
// run over a line end. Their entries then go through PrepareExercises, which derives the values,
// and EntryFault, which words what went wrong with the line number in front. Parsing lets a bad
// faculty number such as 12ab pass without a problem; it is refused only when the exercise is
// prepared.
void PrintTo(const RosterEntry& e, std::ostream* os) {
  *os << "{line " << e.line << ", number '" << e.facultyNumber << "', name '" << e.name << "', problem '" << e.problem.english()
      << "', repaired " << e.repaired << "}";
}

namespace {

// For a malformed line facultyNumber holds the whole line as written and name is empty, so nothing
// half-read is passed on.
struct LineCase {
  const char* title;
  const char* line;
  const char* facultyNumber;
  const char* name;
  bool malformed;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.title; }

class RosterLine : public testing::TestWithParam<LineCase> {};

// The line number 7 is handed in and must come back unchanged, since a single line cannot know its
// place in the roster. All cases are valid UTF-8, so none may be marked as repaired.
TEST_P(RosterLine, GivesNumberNameOrProblem) {
  const LineCase& c = GetParam();
  const RosterEntry entry = ParseRosterLine(c.line, 7);
  EXPECT_EQ(entry.line, 7);
  EXPECT_EQ(entry.facultyNumber, c.facultyNumber);
  EXPECT_EQ(entry.name, c.name);
  // Only whether there is a problem is compared here; the wording is pinned by the tests further
  // down.
  EXPECT_EQ(!entry.problem.empty(), c.malformed) << entry.problem.english();
  EXPECT_FALSE(entry.repaired);
}

// The separator is settled for each line: 30861;Петров, Иван splits at the semicolon and keeps the
// comma in the name, while 30861,Ivan;Petrov does the reverse. Blanks around a name are dropped
// unless they stand inside its quotes, but blanks of the number are kept, as in "30862 ". A quote
// opens a quoted field only at the field's start; later in an unquoted name it is plain text.
INSTANTIATE_TEST_SUITE_P(
    Cases, RosterLine,
    testing::Values(
        LineCase{"NumberAlone", "30861", "30861", "", false},
        LineCase{"CyrillicName", "30861,Иван Петров", "30861", "Иван Петров", false},
        LineCase{"BlanksAroundTheNameDropped", "30861,  Ana Mihova\t", "30861", "Ana Mihova", false},
        LineCase{"QuotedNameHoldsAComma", "30862,\"Petrov, Ivan\"", "30862", "Petrov, Ivan", false},
        LineCase{"BlanksAroundAQuotedName", "30862 , \"Petrov, Ivan\"  ", "30862 ", "Petrov, Ivan", false},
        LineCase{"QuotedBlanksKept", "30862,\" Ivan \"", "30862", " Ivan ", false},
        LineCase{"DoubledQuoteIsOneQuote", "\"3086\",\"say \"\"hi\"\"\"", "3086", "say \"hi\"", false},
        LineCase{"QuotedNumberWithComma", "\"30,61\",x", "30,61", "x", false},
        LineCase{"EmptyNameAfterComma", "30861,", "30861", "", false},
        LineCase{"EmptyNumberKeptForTheDerivationToRefuse", ",Ivan", "", "Ivan", false},
        LineCase{"LeadingBlankOfTheNumberKept", " 1234,x", " 1234", "x", false},
        LineCase{"QuoteInsideAnUnquotedNameIsText", "30861,Ivan \"Vanko\"", "30861", "Ivan \"Vanko\"", false},
        LineCase{"UnclosedQuote", "30861,\"Ivan", "30861,\"Ivan", "", true},
        LineCase{"TextAfterClosingQuote", "30861,\"Ivan\" Petrov", "30861,\"Ivan\" Petrov", "", true},
        LineCase{"ThreeFields", "30861,Ivan,Petrov", "30861,Ivan,Petrov", "", true},
        LineCase{"SemicolonSeparates", "30861;Иван Петров", "30861", "Иван Петров", false},
        LineCase{"SemicolonNameHoldsAComma", "30861;Петров, Иван", "30861", "Петров, Иван", false},
        LineCase{"CommaNameHoldsASemicolon", "30861,Ivan;Petrov", "30861", "Ivan;Petrov", false},
        LineCase{"TabSeparates", "30861\tIvan Petrov", "30861", "Ivan Petrov", false},
        LineCase{"ThreeFieldsBySemicolon", "30861;Ivan;Petrov", "30861;Ivan;Petrov", "", true}));

TEST(Roster, LinesCountedBlankSkippedCrlfAndBomAccepted) {
  const std::vector<RosterEntry> entries =
      ParseRoster("\xEF\xBB\xBF" "30861,Иван\r\n\r\n   \n12ab\r\n\t\n\"0000\",\"Doe, J\"").entries;
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0], (RosterEntry{1, "30861", "Иван", {}, false, {}}));
  EXPECT_EQ(entries[1], (RosterEntry{4, "12ab", "", {}, false, {}}));
  EXPECT_EQ(entries[2], (RosterEntry{6, "0000", "Doe, J", {}, false, {}}));
}

// The same class as three office machines save it: each gives the UTF-8
// comma roster's entries, and says how it was read.
TEST(Roster, Windows1251AndSemicolonsGiveTheUtf8CommaEntries) {
  // The name with a comma needs its quotes here; the semicolon and tab rosters below write it
  // without them and must still give equal entries.
  const Roster utf8 = ParseRoster("30861,Иван Петров\r\n30862,\"Петрова, Мария\"\r\n30863\r\n");
  ASSERT_EQ(utf8.entries.size(), 3u);
  EXPECT_EQ(utf8.entries[0], (RosterEntry{1, "30861", "Иван Петров", {}, false, {}}));
  EXPECT_EQ(utf8.entries[1], (RosterEntry{2, "30862", "Петрова, Мария", {}, false, {}}));
  EXPECT_EQ(utf8.entries[2], (RosterEntry{3, "30863", "", {}, false, {}})) << "a number alone: a student without a name";
  EXPECT_EQ(utf8.encoding, TextEncoding::kUtf8);
  const Roster windows = ParseRoster(
      "30861,\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2\r\n"
      "30862,\"\xCF\xE5\xF2\xF0\xEE\xE2\xE0, \xCC\xE0\xF0\xE8\xFF\"\r\n30863\r\n");
  // Whole entries are compared, so the repaired flag must be false here too: bytes converted from
  // Windows-1251 are not replaced ones.
  EXPECT_EQ(windows.entries, utf8.entries);
  EXPECT_EQ(windows.encoding, TextEncoding::kWindows1251);
  const Roster semicolons = ParseRoster("30861;Иван Петров\r\n30862;Петрова, Мария\r\n30863\r\n");
  EXPECT_EQ(semicolons.entries, utf8.entries);
  const Roster tabs = ParseRoster("\xEF\xBB\xBF" "30861\tИван Петров\n30862\tПетрова, Мария\n30863\n");
  EXPECT_EQ(tabs.entries, utf8.entries);
}

TEST(Roster, AFacultyNumberWithANulByteIsNone) {
  using namespace std::string_literals;
  // The s suffix keeps the NUL bytes; as a plain C string the roster would end after the first
  // 30861. The literal is split before the 1 because \01 would be read as one octal escape.
  const Roster roster = ParseRoster("30861\0,Ivan\n3086\0" "1,Maria\n30862,Ana\0x\n"s);
  ASSERT_EQ(roster.entries.size(), 3u);
  EXPECT_EQ(roster.entries[0].problem.english(), "the faculty number holds a NUL byte");
  EXPECT_EQ(roster.entries[1].problem.english(), "the faculty number holds a NUL byte");
  EXPECT_EQ(roster.entries[2].problem.english(), "") << "a name is no number";
}

TEST(Roster, Utf16IsRefusedWithWhatToDo) {
  std::string wide = "\xFF\xFE";
  // Each ASCII character is followed by a NUL byte, which is its little-endian UTF-16 form and
  // matches the mark FF FE above.
  for (const char c : std::string("30861,Ivan\r\n")) wide += std::string{c, '\0'};
  EXPECT_THROW(ParseRoster(wide), EncodingError);
  EXPECT_THROW(ParseRoster(wide.substr(2)), EncodingError) << "without its mark, by its NUL bytes";
}

// A name of two lines is one student, and the next keeps its line's number;
// a quote open to the end costs its one line.
TEST(Roster, ANameOfTwoLinesIsOneRow) {
  const Roster roster = ParseRoster("30861,\"Иван\nПетров\"\n30862,\"Maria\n30863,Ana\n");
  ASSERT_EQ(roster.entries.size(), 3u);
  EXPECT_EQ(roster.entries[0], (RosterEntry{1, "30861", "Иван Петров", {}, false, {}})) << "on one line, as a heading";
  EXPECT_EQ(roster.entries[1].line, 3);
  EXPECT_EQ(roster.entries[1].problem.english(), "a quote is opened and not closed");
  EXPECT_EQ(roster.entries[2], (RosterEntry{4, "30863", "Ana", {}, false, {}}));
}

TEST(Roster, EmptyTextHasNoEntries) {
  EXPECT_TRUE(ParseRoster("").entries.empty());
  EXPECT_TRUE(ParseRoster("\n\r\n  \n").entries.empty());
}

TEST(Roster, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  // "Ivan" in Windows-1251 (as an old spreadsheet might export it), a lone
  // continuation byte, an overlong slash and a surrogate: none is UTF-8.
  const RosterEntry entry = ParseRosterLine("30861,\xC8\xE2\xE0\xED \x80 \xC0\xAF \xED\xA0\x80", 1);
  // The line is parsed directly because ParseRoster would first decide the encoding of the whole
  // text, and without a mark these bytes would make it Windows-1251.
  EXPECT_TRUE(entry.repaired);
  // Each bad byte gives one replacement character: four for the name, one for the lone byte, two
  // for the overlong slash and three for the surrogate.
  EXPECT_EQ(entry.name, "\uFFFD\uFFFD\uFFFD\uFFFD \uFFFD \uFFFD\uFFFD \uFFFD\uFFFD\uFFFD");
  // Characters of two, three and four bytes are valid and must pass untouched.
  EXPECT_FALSE(ParseRosterLine("30861,Ж € 𝛔", 1).repaired);
}

TEST(Roster, ExercisesAndTheirFaults) {
  // The flag true asks for solutions as well as values. Faulty entries stay in the result at their
  // own place, so the three exercises match the three lines by index.
  const std::vector<RosterExercise> exercises =
      PrepareExercises(ParseRoster("30861,Ivan\n12ab,Maria\n30861,\"Ivan\n").entries, true);
  ASSERT_EQ(exercises.size(), 3u);
  EXPECT_TRUE(exercises[0].valid);
  EXPECT_EQ(exercises[0].values, (InitialValues{"8", "12.6", "4", "37"}));
  EXPECT_EQ(exercises[0].solution.report.at(3).text, "Bn(37) = 13.5110808653742");
  EXPECT_EQ(exercises[0].solution.figures[Quantity::B1], "14.9141087980237");
  EXPECT_EQ(EntryFault(exercises[0]), "");
  EXPECT_FALSE(exercises[1].valid);
  // A line that could be read but has a bad number gets the derivation's reason alone; one that
  // could not be parsed gets "cannot be read" in front, as below.
  EXPECT_EQ(EntryFault(exercises[1]), "line 2: '12ab' is not a valid faculty number (it needs four leading digits)");
  EXPECT_FALSE(exercises[2].valid);
  EXPECT_EQ(EntryFault(exercises[2]), "line 3: cannot be read: a quote is opened and not closed");
  // Sheets need no solution: the values alone.
  EXPECT_TRUE(PrepareExercises(ParseRoster("30861\n").entries, false)[0].solution.report.empty());
}

// A line's third field is the variant of its student's exercise.
struct VariantCase {
  const char* title;
  const char* line;
  std::optional<int> variant;
  const char* name;
  const char* problem;  // the reason in English; empty when the line can be read
};

void PrintTo(const VariantCase& c, std::ostream* os) { *os << c.title; }

class RosterVariant : public testing::TestWithParam<VariantCase> {};

// Number and name are compared only for a line that can be read. The variant is compared in both
// cases and must be unset when there is a problem.
TEST_P(RosterVariant, IsTheThirdFieldOrANamedProblem) {
  const VariantCase& c = GetParam();
  const RosterEntry entry = ParseRosterLine(c.line, 3);
  EXPECT_EQ(entry.variant, c.variant);
  EXPECT_EQ(entry.problem.english(), c.problem);
  if (entry.problem.empty()) {
    EXPECT_EQ(entry.facultyNumber, "30861");
    EXPECT_EQ(entry.name, c.name);
  }
}

// An empty or blank third field leaves the variant unset, which differs from a written 0. Unquoted
// blanks are dropped, so " 7 " gives 7, but a quoted " 3" keeps its blank and is refused. In
// 30861;Ivan;3,5 the comma does not separate, so 3,5 is one field and no whole number. The range
// ends at 999: 1000 and -1 are problems, not clamped.
INSTANTIATE_TEST_SUITE_P(
    Cases, RosterVariant,
    testing::Values(
        VariantCase{"ByComma", "30861,Иван Петров,3", 3, "Иван Петров", ""},
        VariantCase{"BySemicolon", "30861;Петров, Иван;12", 12, "Петров, Иван", ""},
        VariantCase{"ByTab", "30861\tIvan\t999", 999, "Ivan", ""},
        VariantCase{"BlanksAround", "30861, Ivan , 7 ", 7, "Ivan", ""},
        VariantCase{"Quoted", "30861,\"Petrov, Ivan\",\"42\"", 42, "Petrov, Ivan", ""},
        VariantCase{"WithoutAName", "30861,,5", 5, "", ""},
        VariantCase{"Zero", "30861,Ivan,0", 0, "Ivan", ""},
        VariantCase{"EmptyIsTheDocuments", "30861,Ivan,", std::nullopt, "Ivan", ""},
        VariantCase{"BlankIsTheDocuments", "30861,Ivan,  ", std::nullopt, "Ivan", ""},
        VariantCase{"TwoFieldsHaveNone", "30861,Ivan", std::nullopt, "Ivan", ""},
        VariantCase{"TheRestOfAName", "30861,Petrov, Ivan", std::nullopt, "",
                    "the third field 'Ivan' is no variant from 0 to 999 (put a name that holds the separator in double "
                    "quotes)"},
        VariantCase{"TooLarge", "30861,Ivan,1000", std::nullopt, "",
                    "the third field '1000' is no variant from 0 to 999 (put a name that holds the separator in double "
                    "quotes)"},
        VariantCase{"Negative", "30861,Ivan,-1", std::nullopt, "",
                    "the third field '-1' is no variant from 0 to 999 (put a name that holds the separator in double "
                    "quotes)"},
        VariantCase{"Decimal", "30861;Ivan;3,5", std::nullopt, "",
                    "the third field '3,5' is no variant from 0 to 999 (put a name that holds the separator in double "
                    "quotes)"},
        VariantCase{"QuotedBlanksAreNoVariant", "30861,Ivan,\" 3\"", std::nullopt, "",
                    "the third field ' 3' is no variant from 0 to 999 (put a name that holds the separator in double "
                    "quotes)"},
        VariantCase{"FourFields", "30861,Ivan,3,x", std::nullopt, "",
                    "more than three fields: number, name and variant (put a name that holds the separator in double "
                    "quotes)"}));

TEST(Roster, EachLineIsOfItsOwnVariantElseTheDocuments) {
  // The last argument, 1, is the document's variant. Only Maria's line takes it; the others name
  // their own.
  const std::vector<RosterExercise> exercises =
      PrepareExercises(ParseRoster("30861,Ivan,2\n30861,Maria\n30861,Ana,0\n12ab,Petar,2\n").entries, true, 1);
  ASSERT_EQ(exercises.size(), 4u);
  EXPECT_EQ(exercises[0].variant, 2);
  EXPECT_EQ(exercises[0].values, DeriveInitialValues("30861", 2).values);
  EXPECT_EQ(exercises[0].solution.figures[Quantity::B1], SolveStressFigures(exercises[0].values)[Quantity::B1]);
  EXPECT_EQ(exercises[1].variant, 1);
  EXPECT_EQ(exercises[1].values, DeriveInitialValues("30861", 1).values);
  // A written 0 must win over the document's 1. Testing the variant for zero instead of for
  // presence would give this line the wrong values.
  EXPECT_EQ(exercises[2].variant, 0);
  EXPECT_EQ(exercises[2].values, (InitialValues{"8", "12.6", "4", "37"}));
  EXPECT_FALSE(exercises[3].valid);
  EXPECT_EQ(EntryFault(exercises[3]), "line 4: '12ab' is not a valid faculty number (it needs four leading digits)");
  // The number is valid, yet the line is refused: a third field that is no variant must not
  // quietly fall back to the document's.
  const RosterExercise badVariant = PrepareExercises(ParseRoster("30861,Ivan,x\n").entries, false)[0];
  EXPECT_FALSE(badVariant.valid);
  EXPECT_EQ(EntryFault(badVariant), "line 1: cannot be read: the third field 'x' is no variant from 0 to 999 (put a "
                                    "name that holds the separator in double quotes)");
}

// Variant 0 gives no line at all, so a caller can test for an empty text. Bulgarian adds the Latin
// form in brackets; English has one form only.
TEST(VariantLine, SaysTheVariantOtherThan0) {
  EXPECT_EQ(VariantLine(0, Language::kBulgarian), "");
  EXPECT_EQ(VariantLine(3, Language::kBulgarian), "Вариант 3 (Variant 3)");
  EXPECT_EQ(VariantLine(999, Language::kEnglish), "Variant 999");
}

}  // namespace
}  // namespace veltara::teacher
