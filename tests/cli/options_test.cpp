// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace veltara::cli {
namespace {

using Args = std::vector<std::string>;

// The mode's arguments, or a test failure when the words chose another mode.
template <class Arguments>
Arguments Parsed(const Args& args) {
  // ParseOptions throws UsageError for words it refuses, and nothing here catches it. A refused
  // row therefore ends the calling test as an uncaught exception instead of reaching the mode
  // check below.
  const Options options = ParseOptions(args);
  // A successful parse must set `run` as well as `mode`. The expectation is non-fatal, so a null
  // `run` is recorded and the mode is still examined.
  EXPECT_NE(options.run, nullptr);
  // get_if gives a null pointer for another alternative, where std::get would throw. The pointer
  // refers into the local `options`, so the function has to return a copy of the arguments, not a
  // pointer or reference.
  const auto* arguments = std::get_if<Arguments>(&options.mode);
  // The index is the zero-based place of the chosen alternative in the variant, the only thing
  // about it that can be printed without knowing its type. FAIL() cannot be used here because it
  // returns void. The failure is recorded and a value-initialised result goes back, so the
  // caller's own comparisons may report further failures after this one.
  if (arguments == nullptr) {
    ADD_FAILURE() << ::testing::PrintToString(args) << " chose mode #" << options.mode.index();
    return {};
  }
  return *arguments;
}

// A leading '-' does not make a word an option when a number follows it, including one that starts
// with a point or has an exponent. The four words fill the report's four values in the order typed
// and stay text: "-1e3" is not rewritten as -1000.
TEST(ParseOptions, NegativeNumbersAreValues) {
  EXPECT_EQ(Parsed<ReportArguments>({"-9.6", "-.5", "-1e3", "-37"}).values, (Args{"-9.6", "-.5", "-1e3", "-37"}));
}

// After "--" the word "--help" is the first of the report's four values, although before it the
// same word would choose the help mode. The separator pair stands before "--" and still takes
// effect. ParseOptions is called directly because the separator belongs to Options and not to the
// mode's arguments, which are all that Parsed returns.
TEST(ParseOptions, DoubleDashEndsTheOptions) {
  const Options options = ParseOptions({"--decimal-separator", ",", "--", "--help", "1", "2", "3"});
  EXPECT_EQ(std::get<ReportArguments>(options.mode).values, (Args{"--help", "1", "2", "3"}));
  EXPECT_EQ(options.separator, ",");
}

TEST(ParseOptions, EveryModeWithItsValues) {
  // An option's value may be the next word or may be joined with '='. With the next word there is
  // no look at its first characters, so "-123" and "--x" are both taken as faculty numbers and
  // kept as text.
  EXPECT_EQ(Parsed<ReportArguments>({"--faculty-number", "30861"}).facultyNumber, "30861");
  EXPECT_EQ(Parsed<ReportArguments>({"--faculty-number=-123"}).facultyNumber, "-123");
  EXPECT_EQ(Parsed<ReportArguments>({"--faculty-number", "--x"}).facultyNumber, "--x");  // a value, whatever it looks like
  // The file of --answer-key is optional: nullopt records that none was named. It may follow the
  // option, be joined to it, or stand before it as a bare word, and "-" is stored like a name.
  EXPECT_EQ(Parsed<AnswerKeyArguments>({"--answer-key"}).file, std::nullopt);
  EXPECT_EQ(Parsed<AnswerKeyArguments>({"--answer-key", "numbers.txt"}).file, "numbers.txt");
  EXPECT_EQ(Parsed<AnswerKeyArguments>({"numbers.txt", "--answer-key"}).file, "numbers.txt");
  EXPECT_EQ(Parsed<AnswerKeyArguments>({"--answer-key=-"}).file, "-");
  // The result is dropped because the check is inside Parsed, which records a failure if another
  // mode was chosen. In the second call --sheets lacks its --pdf and stands beside --check, which
  // would be refused without --help.
  Parsed<HelpArguments>({"1", "--help"});
  Parsed<HelpArguments>({"--help", "--sheets", "r", "--check"});  // help answers whatever else is there
  EXPECT_EQ(ParseOptions({"--decimal-separator=,", "1", "2", "3", "4"}).separator, ",");
}

TEST(ParseOptions, DiagramBesideAReport) {
  // The expected fields are the file, the two sizes, the step and the angle text. Without
  // --diagram-size the picture is 1200 by 880. Step 0 stands for no --step, which is unambiguous
  // because a typed 0 is refused.
  EXPECT_EQ(Parsed<ReportArguments>({"--diagram", "m.svg", "8", "12.6", "4", "37"}).diagram,
            (DiagramArguments{"m.svg", 1200, 880, 0, std::nullopt}));
  // The size is split at an 'x' of either case, so "640X480" gives 640 and 480 just as the
  // lower-case form does.
  EXPECT_EQ(Parsed<ReportArguments>({"--faculty-number", "30861", "--diagram=m.png", "--diagram-size", "640X480"}).diagram,
            (DiagramArguments{"m.png", 640, 480, 0, std::nullopt}));
  // Without --diagram the optional is empty, not filled with the default size, so a report with no
  // picture can be told from one with a default picture.
  EXPECT_EQ(Parsed<ReportArguments>({"8", "12.6", "4", "37"}).diagram, std::nullopt);
  // The picture at a step of the construction, or the explorer at an angle
  // (its text kept as typed: the separator is not known yet).
  EXPECT_EQ(Parsed<ReportArguments>({"--diagram", "m.svg", "--step", "4", "8", "12.6", "4", "37"}).diagram,
            (DiagramArguments{"m.svg", 1200, 880, 4, std::nullopt}));
  EXPECT_EQ(Parsed<ReportArguments>({"--faculty-number", "30861", "--diagram", "m.svg", "--at=23,5"}).diagram,
            (DiagramArguments{"m.svg", 1200, 880, 0, "23,5"}));
  EXPECT_EQ(Parsed<ReportArguments>({"--diagram", "m.svg", "--at", "-45", "8", "12.6", "4", "37"}).diagram->at, "-45");
  // A general state's three circles: the file and its size, never a step or an angle.
  EXPECT_EQ(Parsed<SpaceArguments>({"--space", "1", "2", "3", "0", "0", "0", "--diagram", "c.png", "--diagram-size",
                                    "640x480"}).diagram,
            (DiagramArguments{"c.png", 640, 480, 0, std::nullopt}));
  EXPECT_EQ(Parsed<SpaceArguments>({"--space", "1", "2", "3", "0", "0", "0"}).diagram, std::nullopt);
}

TEST(ParseOptions, RejectsWhatItCannotUse) {
  // The report rows surround the one count that works: none, three and five values are refused
  // where four are taken. Others leave out a needed value, add a stray one, join a value to a
  // flag, or give --diagram-size with no diagram. Each element names its type because the
  // range-for has to deduce one initializer_list from the braces.
  for (const Args& args : {Args{}, Args{"1", "2", "3"}, Args{"1", "2", "3", "4", "5"}, Args{"--verbose", "1", "2", "3", "4"},
                           Args{"--faculty-number"}, Args{"--faculty-number", "1", "2"},
                           Args{"--answer-key", "a", "b"}, Args{"--answer-key=a", "b"},
                           Args{"--faculty-number", "1", "--answer-key"}, Args{"--decimal-separator"},
                           Args{"--help=x"}, Args{"--check=x", "8", "12.6", "4", "37", "Bn=1"},
                           Args{"--diagram", "m.jpg", "8", "12.6", "4", "37"},
                           Args{"--diagram-size", "640x480", "8", "12.6", "4", "37"}}) {
    // Only a UsageError passes: a return without a throw fails, and so does an exception of an
    // unrelated type. The words are printed because the loop would not otherwise show which row
    // failed.
    EXPECT_THROW(ParseOptions(args), UsageError) << ::testing::PrintToString(args);
  }
}

// The messages name what is wrong: a value dropped without a word, or an
// option in a mode that does not take it, would leave the user guessing.
TEST(ParseOptions, UsageErrorsSayWhy) {
  // `message` is a part of the expected text, not the whole of it, so a row can hold just the
  // words that matter to it. The fields are filled by position, so their order must match the
  // rows.
  struct Row {
    Args args;
    const char* message;
  };
  // Some rows break more than one rule, and the message fixes which one is reported. "--check=yes
  // Bn=1" also lacks the exercise's values, yet the joined value is what must be named. Steps 0
  // and 8 sit just outside 1 to 7. In "--step 8 8 12.6 4 37" the first 8 belongs to --step and the
  // other four words form a complete report, so the step alone is at fault.
  for (const Row& row : {Row{{"--help=x"}, "--help takes no value"},
                         Row{{"--check=yes", "Bn=1"}, "--check takes no value"},
                         Row{{"--pdf", "x.pdf", "8", "12.6", "4", "37"}, "--pdf goes with --sheets or --solutions"},
                         Row{{"--answer-key", "--diagram", "a.svg"}, "--diagram goes with a report"},
                         Row{{"--check", "--answer-key", "Bn=1"}, "exclude each other"},
                         Row{{"--frobnicate"}, "unknown option --frobnicate"},
                         Row{{"--step", "4", "8", "12.6", "4", "37"}, "--step goes with --diagram"},
                         Row{{"--at", "4", "8", "12.6", "4", "37"}, "--at goes with --diagram"},
                         Row{{"--diagram", "a.svg", "--step", "8", "8", "12.6", "4", "37"}, "--step takes 1 to 7, not '8'"},
                         Row{{"--diagram", "a.svg", "--step", "0", "8", "12.6", "4", "37"}, "--step takes 1 to 7"},
                         Row{{"--diagram", "a.svg", "--step", "4", "--at", "5", "8", "12.6", "4", "37"},
                             "--step and --at exclude each other"},
                         Row{{"--check", "--diagram", "a.svg", "--step", "2", "Bn=1", "8", "12.6", "4", "37"},
                             "goes with a report"},
                         Row{{"--space", "1", "2", "3"}, "--space expects six values"},
                         Row{{"--sigma-z", "3", "8", "12.6", "4", "37"}, "--sigma-z goes with --strength"},
                         Row{{"--allowable", "3", "8", "12.6", "4", "37"}, "--allowable goes with --strength"},
                         Row{{"--space", "1", "2", "3", "4", "5", "6", "--sigma-z", "1"}, "not with --space"},
                         // A general state has no construction and no plane to turn.
                         Row{{"--space", "1", "2", "3", "4", "5", "6", "--diagram", "c.svg", "--step", "2"},
                             "--step goes with a report, not with --space"},
                         Row{{"--space", "1", "2", "3", "4", "5", "6", "--diagram", "c.svg", "--at", "30"},
                             "--at goes with a report, not with --space"},
                         Row{{"--space", "1", "2", "3", "4", "5", "6", "--diagram", "c.jpg"}, "does not end in .svg"},
                         Row{{"--check", "--strength", "Bn=1", "8", "12.6", "4", "37"}, "not with --check"}}) {
    // EXPECT_THROW would check the type but not the text, so the exception is caught by hand. The
    // ADD_FAILURE after the call is reached only if the parser accepted the row. An exception of
    // another type leaves the loop, and the remaining rows are not tried.
    try {
      ParseOptions(row.args);
      ADD_FAILURE() << ::testing::PrintToString(row.args) << " was accepted";
    } catch (const UsageError& error) {
      EXPECT_NE(std::string(error.what()).find(row.message), std::string::npos)
          << ::testing::PrintToString(row.args) << ": " << error.what();
    }
  }
}

// --variant with every mode that derives an exercise from a faculty number;
// refused, naming the text, for anything but 0 … 999, and where no faculty
// number is derived.
TEST(ParseOptions, VariantGoesWithEveryFacultyNumber) {
  // Variant 0 is what a mode holds when --variant is not given, so typing 0 gives the same result.
  // The rows reach both ends of the range, 0 and 999, and place the option before or after the
  // faculty number. The grade mode keeps its variant inside `rules`, where the other modes have it
  // as a field of their own.
  EXPECT_EQ(Parsed<ReportArguments>({"--faculty-number", "30861"}).variant, 0);
  EXPECT_EQ(Parsed<ReportArguments>({"--faculty-number", "30861", "--variant", "3"}).variant, 3);
  EXPECT_EQ(Parsed<ReportArguments>({"--variant=999", "--faculty-number", "30861"}).variant, 999);
  EXPECT_EQ(Parsed<CheckArguments>({"--check", "--faculty-number", "30861", "--variant", "7", "Bn=1"}).variant, 7);
  EXPECT_EQ(Parsed<AnswerKeyArguments>({"--answer-key", "n.txt", "--variant", "12"}).variant, 12);
  EXPECT_EQ(Parsed<AnswerKeyArguments>({"--answer-key=-", "--variant=0"}).variant, 0);
  EXPECT_EQ(Parsed<RosterArguments>({"--sheets", "r.csv", "--pdf", "s.pdf", "--variant", "4"}).variant, 4);
  EXPECT_EQ(Parsed<RosterArguments>({"--solutions", "r.csv", "--pdf", "s.pdf", "--variant", "5"}).variant, 5);
  EXPECT_EQ(Parsed<GradeArguments>({"--grade", "a.csv", "--grades", "g.csv", "--variant", "6"}).rules.variant, 6);
  EXPECT_EQ(Parsed<GradeArguments>({"--grade", "a.csv", "--grades", "g.csv"}).rules.variant, 0);
  struct Row {
    Args args;
    const char* message;
  };
  // 1000 and -1 lie just past the two ends. "3.0" and " 3" show that the text must be plain
  // digits, not merely something that reads as 3. "--variant=" supplies an empty value and is
  // refused as '', while a final "--variant" supplies none and gets "needs a value". Four typed
  // values make a good report, but one with no faculty number to vary, so the option is refused
  // there too.
  for (const Row& row :
       {Row{{"--faculty-number", "30861", "--variant", "1000"}, "--variant takes a whole number from 0 to 999, not '1000'"},
        Row{{"--faculty-number", "30861", "--variant", "-1"}, "--variant takes a whole number from 0 to 999, not '-1'"},
        Row{{"--faculty-number", "30861", "--variant", "3.0"}, "not '3.0'"},
        Row{{"--faculty-number", "30861", "--variant="}, "not ''"},
        Row{{"--answer-key", "--variant", "x"}, "--variant takes a whole number from 0 to 999, not 'x'"},
        Row{{"--sheets", "r.csv", "--pdf", "s.pdf", "--variant", " 3"}, "not ' 3'"},
        Row{{"--grade", "a.csv", "--grades", "g.csv", "--variant", "three"}, "not 'three'"},
        Row{{"--faculty-number", "30861", "--variant"}, "--variant needs a value"},
        Row{{"--variant", "3", "8", "12.6", "4", "37"}, "--variant goes with --faculty-number"},
        Row{{"--check", "--variant", "3", "Bn=1", "8", "12.6", "4", "37"}, "--variant goes with --faculty-number"},
        Row{{"--space", "1", "2", "3", "4", "5", "6", "--variant", "3"}, "--variant goes with a report or"},
        Row{{"--faculty-number", "30861", "--variant", "3", "--variant", "4"}, "--variant is given twice"}}) {
    try {
      ParseOptions(row.args);
      ADD_FAILURE() << ::testing::PrintToString(row.args) << " was accepted";
    } catch (const UsageError& error) {
      // The quoted value is part of what is searched for, so the message must repeat it as typed:
      // ' 3' has to keep its blank.
      EXPECT_NE(std::string(error.what()).find(row.message), std::string::npos)
          << ::testing::PrintToString(row.args) << ": " << error.what();
    }
  }
}

// Every parameter the parser refuses on its own, whatever the mode: an option
// given twice (the later would win without a word), and a decimal separator
// that is part of a number's own writing. Each message names it.
TEST(ParseOptions, RefusedParametersNameThemselves) {
  // These four values are a complete report by themselves, so whatever a row adds to them is the
  // only reason it can be refused.
  const Args report{"8", "12.6", "4", "37"};
  // `args` is taken by value, so the insertion extends a copy and the shared `report` and `grade`
  // stay the same for the next row.
  const auto with = [](Args args, const Args& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  // --grade needs --grades, so the base holds both. A row that repeats one of them then fails for
  // the repetition and not for a missing file.
  const Args grade{"--grade", "a.csv", "--grades", "g.csv"};
  struct Row {
    Args args;
    // A std::string, unlike the pointer in the other tables, because the separator rows build
    // their message at run time and the row must own it.
    std::string message;
  };
  // Repeating the same value is refused as well, as with ',' twice or a credit of 0.5 twice. The
  // joined and the separate form count as one option, flags without a value are covered by
  // --strength, and --help, which overrides other options, may not be doubled either. The table is
  // a vector so that the loop below can append to it.
  std::vector<Row> rows{
      {with(grade, {"--points", "Bn=2", "--points", "T=1"}), "--points is given twice"},
      {with(grade, {"--map", "FN=faculty_number", "--map=Response 1=Bn"}), "--map is given twice"},
      {with(grade, {"--grades", "h.csv"}), "--grades is given twice"},
      {with(grade, {"--grade", "b.csv"}), "--grade is given twice"},
      {with(grade, {"--follow-on-credit", "0.5", "--follow-on-credit=0.5"}), "--follow-on-credit is given twice"},
      {{"--space", "1", "2", "3", "4", "5", "6", "--nu", "0.3", "--nu", "0.25"}, "--nu is given twice"},
      {with(report, {"--strength", "--k", "1", "--k", "2"}), "--k is given twice"},
      {with(report, {"--strength", "--strength"}), "--strength is given twice"},
      {{"--faculty-number", "1", "--faculty-number", "30861"}, "--faculty-number is given twice"},
      {with(report, {"--diagram", "a.svg", "--diagram", "b.svg"}), "--diagram is given twice"},
      {with(report, {"--decimal-separator", ",", "--decimal-separator", ","}), "--decimal-separator is given twice"},
      {{"--help", "--help"}, "--help is given twice"},
  };
  for (const char* separator : {"0", "1", "5", "9", "+", "-", "e", "E", " ", "\u2212", "="}) {
    rows.push_back({with({"--decimal-separator", separator}, report),
                    std::string("--decimal-separator cannot be '") + separator + "'"});
  }
  for (const Row& row : rows) {
    try {
      ParseOptions(row.args);
      ADD_FAILURE() << ::testing::PrintToString(row.args) << " was accepted";
    } catch (const UsageError& error) {
      EXPECT_NE(std::string(error.what()).find(row.message), std::string::npos)
          << ::testing::PrintToString(row.args) << ": " << error.what();
    }
  }
  // Separators that no number holds stay as they were; a longer text still gives '.'.
  for (const char* separator : {",", ".", "\u066B", ";", "12"}) {
    // The text comes back unchanged in `separator`. "12" is accepted although "1" alone is
    // refused, so the refusal applies to the whole text and not to each character in it.
    EXPECT_EQ(ParseOptions(with({"--decimal-separator", separator}, report)).separator, separator);
  }
}

TEST(ParseOptions, StateInSpaceAndStrengthTheories) {
  // --space is followed by six values, and "-20" among them is a number, not an option. The
  // strength settings are accepted here without --strength, which a report needs before it takes
  // --sigma-z or --allowable.
  const SpaceArguments space =
      Parsed<SpaceArguments>({"--space", "100", "20", "0", "-20", "0", "0", "--allowable", "160", "--nu=0.25"});
  EXPECT_EQ(space.values, (Args{"100", "20", "0", "-20", "0", "0"}));
  EXPECT_EQ(space.strength.allowable, "160");
  EXPECT_EQ(space.strength.nu, "0.25");
  EXPECT_EQ(space.strength.k, std::nullopt);  // the default, written when the mode runs

  // "-30" and "0.5" go to their options and must not be counted among the report's values, which
  // would otherwise be six instead of four. In the expected strength the first field is
  // --sigma-z's and the last is --k's; those between hold what they have when nothing was typed.
  const ReportArguments report =
      Parsed<ReportArguments>({"--strength", "--sigma-z", "-30", "--k", "0.5", "8", "12.6", "4", "37"});
  EXPECT_EQ(report.values, (Args{"8", "12.6", "4", "37"}));
  EXPECT_EQ(report.strength, (StrengthArguments{"-30", "0", "0", "", std::nullopt, "0.5"}));
  // --strength with no settings gives a default StrengthArguments, while leaving it out gives
  // nullopt. The two must stay distinct, since the first asks for the section and the second does
  // not.
  EXPECT_EQ(Parsed<ReportArguments>({"--faculty-number", "30861", "--strength"}).strength, StrengthArguments{});
  EXPECT_EQ(Parsed<ReportArguments>({"8", "12.6", "4", "37"}).strength, std::nullopt);

  EXPECT_TRUE(Parsed<AnswerKeyArguments>({"--answer-key", "--strength"}).strength);
  EXPECT_FALSE(Parsed<AnswerKeyArguments>({"--answer-key"}).strength);
}

TEST(ParseOptions, CheckSortsAnswersFromTheExercise) {
  // Answers and exercise values may be mixed freely. A word with '=' goes to the answers and a
  // bare number to the values, each list keeping the typed order: 8, 12.6, 4 and 37 come out
  // together although two answers stand between them. "-3.3" stays text, and "T(max/min)" keeps
  // its typed name beside the quantity it was matched to.
  const CheckArguments values =
      Parsed<CheckArguments>({"--check", "Bn=13.5", "8", "12.6", "Tn=-3.3", "4", "37", "T(max/min)=4.6"});
  EXPECT_EQ(values.facultyNumber, std::nullopt);
  EXPECT_EQ(values.values, (Args{"8", "12.6", "4", "37"}));
  EXPECT_EQ(values.answers, (std::vector<AnswerArgument>{{"Bn", Quantity::Bn, "13.5"},
                                                          {"Tn", Quantity::Tn, "-3.3"},
                                                          {"T(max/min)", Quantity::TauExtreme, "4.6"}}));

  // A faculty number can replace the four values, and --check may come last, so words cannot be
  // judged until the whole line is read. "alfa1=" is an answer with empty text, not an error; it
  // is an empty name, as in "=1", that is refused.
  const CheckArguments number = Parsed<CheckArguments>({"--faculty-number=30861", "alfa1=", "--check"});
  EXPECT_EQ(number.facultyNumber, "30861");
  EXPECT_EQ(number.answers, (std::vector<AnswerArgument>{{"alfa1", Quantity::Alfa1, ""}}));
}

TEST(ParseOptions, CheckRejectsWhatItCannotUse) {
  // A check needs at least one answer and exactly one source for the exercise. The rows leave out
  // the answers, leave out the exercise, give three values of four, or give a value beside a
  // faculty number. "bn" is refused although "Bn" is known, so names depend on case.
  for (const Args& args : {Args{"--check", "8", "12.6", "4", "37"}, Args{"--check", "8", "12.6", "4", "37", "bn=1"},
                           Args{"--check", "8", "12.6", "4", "37", "=1"}, Args{"--check", "Bn=1"},
                           Args{"--check", "1", "2", "3", "Bn=1"}, Args{"--check", "--faculty-number", "1", "8", "Bn=1"},
                           Args{"--check", "--answer-key", "Bn=1"}, Args{"--check", "--faculty-number"},
                           Args{"--check", "--diagram", "a.svg", "8", "12.6", "4", "37", "Bn=1"}}) {
    EXPECT_THROW(ParseOptions(args), UsageError) << ::testing::PrintToString(args);
  }
}

// --language chooses the words of what a mode writes in words: the report
// and its sections (bilingual by default), the check's verdicts (English by
// default); the answer key's columns are the same in every language.
TEST(ParseOptions, LanguageReachesThePictureAndTheDocuments) {
  EXPECT_EQ(Parsed<ReportArguments>({"--language", "en", "8", "12.6", "4", "37"}).language, Language::kEnglish);
  EXPECT_EQ(Parsed<ReportArguments>({"--language=bg", "--faculty-number", "30861"}).language, Language::kBulgarian);
  EXPECT_EQ(Parsed<ReportArguments>({"8", "12.6", "4", "37"}).language, Language::kBulgarian);
  EXPECT_EQ(Parsed<ReportArguments>({"--strength", "--language", "en", "8", "12.6", "4", "37"}).language,
            Language::kEnglish);
  EXPECT_EQ(Parsed<SpaceArguments>({"--space", "1", "2", "3", "4", "5", "6", "--language", "en"}).language,
            Language::kEnglish);
  EXPECT_EQ(Parsed<SpaceArguments>({"--space", "1", "2", "3", "4", "5", "6"}).language, Language::kBulgarian);
  EXPECT_EQ(Parsed<CheckArguments>({"--check", "8", "12.6", "4", "37", "Bn=1"}).language, Language::kEnglish);
  EXPECT_EQ(Parsed<CheckArguments>({"--check", "--language", "bg", "8", "12.6", "4", "37", "Bn=1"}).language,
            Language::kBulgarian);

  // Returns the whole message, so the comparisons below hold the full wording and not just a part
  // of it. "accepted" equals none of the expected texts, so a row that is not refused fails its
  // comparison.
  const auto refusal = [](const Args& args) {
    try {
      ParseOptions(args);
    } catch (const UsageError& error) {
      return std::string(error.what());
    }
    return std::string("accepted");
  };
  // The sentence lists the modes that take --language, so letting another mode take the option, or
  // changing the order of the list, means changing this text too.
  EXPECT_EQ(refusal({"--answer-key", "--language", "en"}),
            "--language goes with a report or --space or --check or --sheets or --solutions or --grade or --strain or "
            "--rosette or --strain-exercise, not with --answer-key");
  EXPECT_EQ(refusal({"--language", "de", "8", "12.6", "4", "37"}), "--language is en or bg, not 'de'");
  EXPECT_EQ(refusal({"--space", "1", "2", "3", "4", "5", "6", "--language", "EN"}), "--language is en or bg, not 'EN'");
  EXPECT_EQ(refusal({"--language", "en", "--language", "bg", "8", "12.6", "4", "37"}),
            "--language is given twice; give it once");
}

TEST(ParseOptions, RosterDocumentsTakeARosterAndAPdf) {
  // Both documents share one argument type, and the first field tells which option was used. The
  // roster and the PDF follow it as typed.
  EXPECT_EQ(Parsed<RosterArguments>({"--sheets", "class.txt", "--pdf", "sheets.pdf"}),
            (RosterArguments{teacher::RosterDocument::kSheets, "class.txt", "sheets.pdf"}));
  // --pdf may come before the option that gives it a meaning, so whether it fits the mode can be
  // decided only after the other words are read. "-" is stored as the roster's name.
  const Options solutions = ParseOptions({"--pdf=b.pdf", "--decimal-separator", ",", "--solutions=-"});
  EXPECT_EQ(std::get<RosterArguments>(solutions.mode),
            (RosterArguments{teacher::RosterDocument::kSolutions, "-", "b.pdf"}));
  EXPECT_EQ(solutions.separator, ",");

  // A roster document needs one roster and a --pdf with its value. The rows drop either part, ask
  // for both documents at once, add a stray word, or bring in an option of another mode.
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

TEST(ParseOptions, GradeTakesItsFilesAndRules) {
  const GradeArguments grade = Parsed<GradeArguments>(
      {"--grade", "answers.csv", "--grades=grades.csv", "--unmatched", "un.csv", "--pdf", "class.pdf", "--points",
       "Bn=2,T=0.5", "--follow-on-credit", "0.25", "--map", "Response 1=Bn+Tn", "--language", "en"});
  EXPECT_EQ(grade.answersFile, "answers.csv");
  EXPECT_EQ(grade.gradesFile, "grades.csv");
  EXPECT_EQ(grade.unmatchedFile, "un.csv");
  EXPECT_EQ(grade.pdfFile, "class.pdf");
  // "Bn=2,T=0.5" is split at the comma. T reaches the same quantity that --check knows as
  // "T(max/min)", and Tn, which is not listed, keeps its default of 1 point. The values used here
  // are exact in binary, so comparing them with == is sound.
  EXPECT_EQ(grade.rules.pointsOf(Quantity::Bn), 2);
  EXPECT_EQ(grade.rules.pointsOf(Quantity::TauExtreme), 0.5);
  EXPECT_EQ(grade.rules.pointsOf(Quantity::Tn), 1);
  EXPECT_EQ(grade.rules.followOnCredit, 0.25);
  // The text before '=' is the column's heading, blank included, and '+' parts the names after it,
  // so one column can carry several answers in order.
  EXPECT_EQ(grade.map, (teacher::ColumnMap{{"Response 1", {"Bn", "Tn"}}}));
  EXPECT_EQ(grade.language, Language::kEnglish);

  // Only the two required files are given, which shows the defaults: no file for unmatched rows,
  // half credit for follow-on results and Bulgarian words.
  const GradeArguments plain = Parsed<GradeArguments>({"--grade", "-", "--grades", "g.csv"});
  EXPECT_EQ(plain.unmatchedFile, std::nullopt);
  EXPECT_EQ(plain.rules.followOnCredit, 0.5);
  EXPECT_EQ(plain.language, Language::kBulgarian);

  // The credit is read with a point, so "0,5" is refused, and -0.1 is below its range. "Bn=two"
  // has no number and "Response 1" no '=' to part the column from its answers. The last row has
  // --grades without --grade.
  for (const Args& args : {Args{"--grade", "a.csv"}, Args{"--grade", "a.csv", "--grades", "g.csv", "extra"},
                           Args{"--grade", "a.csv", "--grades", "g.csv", "--follow-on-credit", "0,5"},
                           Args{"--grade", "a.csv", "--grades", "g.csv", "--follow-on-credit", "-0.1"},
                           Args{"--grade", "a.csv", "--grades", "g.csv", "--points", "Bn=two"},
                           Args{"--grade", "a.csv", "--grades", "g.csv", "--map", "Response 1"},
                           Args{"--grade", "a.csv", "--grades", "g.csv", "--faculty-number", "30861"},
                           Args{"--grade", "a.csv", "--sheets", "r", "--grades", "g.csv", "--pdf", "x.pdf"},
                           Args{"--grades", "g.csv", "8", "12.6", "4", "37"}}) {
    EXPECT_THROW(ParseOptions(args), UsageError) << ::testing::PrintToString(args);
  }
}

// --language chooses the words of what a mode writes: the report's picture,
// the three circles, the sheets, the booklet and the grades. A mode that
// writes no words of its own to choose (--check's lines are English already,
// the answer key's CSV has none) refuses it by name, as does another language.
TEST(ParseOptions, LanguageGoesWithTheModesThatWriteWords) {
  const Language en = Language::kEnglish, bg = Language::kBulgarian;
  // The diagram carries a language of its own, apart from the one in the mode's arguments, so a
  // parser that set only the outer field would pass the earlier language test and fail here. It
  // must arrive whether --language comes before or after --diagram.
  EXPECT_EQ(Parsed<ReportArguments>({"--language", "en", "--diagram", "m.svg", "8", "12.6", "4", "37"}).diagram->language,
            en);
  EXPECT_EQ(Parsed<ReportArguments>({"--faculty-number", "30861", "--diagram", "m.svg", "--step", "4",
                                     "--language=bg"}).diagram->language,
            bg);
  EXPECT_EQ(Parsed<ReportArguments>({"--diagram", "m.svg", "8", "12.6", "4", "37"}).diagram->language, bg);
  EXPECT_EQ(Parsed<SpaceArguments>({"--space", "1", "2", "3", "0", "0", "0", "--diagram", "c.svg", "--language", "en"})
                .diagram->language,
            en);
  // Both options fill the same RosterArguments, so one body checks both and a default that
  // differed between them would show.
  for (const char* document : {"--sheets", "--solutions"}) {
    EXPECT_EQ(Parsed<RosterArguments>({document, "r.txt", "--pdf", "d.pdf", "--language", "en"}).language, en);
    EXPECT_EQ(Parsed<RosterArguments>({document, "r.txt", "--pdf", "d.pdf"}).language, bg);
  }
  EXPECT_EQ(Parsed<GradeArguments>({"--grade", "a.csv", "--grades", "g.csv", "--language", "en"}).language, en);

  struct Row {
    Args args;
    const char* message;
  };
  // An empty word after --language is a value that was given, so it is refused as '' and not
  // reported as missing. "EN" shows that the code must be in lower case.
  for (const Row& row : {Row{{"--sheets", "r", "--pdf", "x.pdf", "--language", "de"}, "--language is en or bg, not 'de'"},
                         Row{{"--language", "EN", "8", "12.6", "4", "37"}, "--language is en or bg, not 'EN'"},
                         Row{{"--diagram", "m.svg", "--language", "", "8", "12.6", "4", "37"}, "not ''"},
                         Row{{"--answer-key", "--language", "en"}, "not with --answer-key"},
                         Row{{"--sheets", "r", "--pdf", "x.pdf", "--language", "en", "--language", "bg"},
                             "--language is given twice"}}) {
    try {
      ParseOptions(row.args);
      ADD_FAILURE() << ::testing::PrintToString(row.args) << " was accepted";
    } catch (const UsageError& error) {
      EXPECT_NE(std::string(error.what()).find(row.message), std::string::npos)
          << ::testing::PrintToString(row.args) << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace veltara::cli
