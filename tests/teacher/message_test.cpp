// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/message.h"

#include <gtest/gtest.h>

#include <string>

#include "teacher/class_answers.h"
#include "teacher/grading.h"
#include "teacher/roster.h"

namespace veltara::teacher {
namespace {

// One row gives the terminal's English and the page's words: a typed value
// as given in English, quoted short in the default form; a name as it is.
TEST(Message, TheTerminalAndThePageSayOneRow) {
  // A message can carry another message as its value. The two "cannot be read" rows check that the
  // inner reason is worded in the same language as the outer one, in the Cyrillic text and again
  // in its Latin copy. Bn in the last row is a name and so stands without quotes.
  const struct {
    Message message;
    std::string english, page;
  } rows[] = {
      {Message(TextId::kBadPointsEntry, "5"), "--points takes NAME=POINTS for Bn, Tn, B1, B2, alfa1, alfa2, T, Bsr, not '5'",
       "Точки: „5“ не е ИМЕ=ТОЧКИ за Bn, Tn, B1, B2, alfa1, alfa2, T, Bsr (с десетична запетая ги отделяйте с „;“: "
       "Bn=2; T=0,5) (To4ki: \"5\" ne e IME=TO4KI za Bn, Tn, B1, B2, alfa1, alfa2, T, Bsr (s deseti4na zapetaq gi "
       "otdelqite s \";\": Bn=2; T=0,5))"},
      {Message(TextId::kBadFollowOnCredit, "abc"), "--follow-on-credit takes a share from 0 to 1, not 'abc'",
       "Следващи отговори: „abc“ не е дял от 0 до 1 (Sledva6ti otgovori: \"abc\" ne e dql ot 0 do 1)"},
      {Message(TextId::kInvalidFacultyNumber, "12ab"), "'12ab' is not a valid faculty number (it needs four leading digits)",
       "„12ab“ не е валиден факултетен номер (трябват му четири цифри в началото) (\"12ab\" ne e validen fakulteten "
       "nomer (trqbvat mu 4etiri cifri v na4aloto))"},
      {Message(TextId::kCannotBeRead, Message(TextId::kQuoteNotClosed)), "cannot be read: a quote is opened and not closed",
       "не може да се прочете: кавичка е отворена и не е затворена (ne move da se pro4ete: kavi4ka e otvorena i ne "
       "e zatvorena)"},
      {Message(TextId::kCannotBeRead, Message(TextId::kMoreThanTwoFields, ";")),
       "cannot be read: more than two fields (put a name that holds a ';' in double quotes)",
       "не може да се прочете: повече от две полета (име, което съдържа „;“, поставете в двойни кавички) (ne move da "
       "se pro4ete: pove4e ot dve poleta (ime, koeto sydyrva \";\", postavete v dvoini kavi4ki))"},
      {Message(TextId::kAnswerTwice, "Bn"), "two columns give Bn", "две колони дават Bn (dve koloni davat Bn)"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(row.message.english(), row.english);
    // Asking for English by language must give the same text as english(), so callers may use
    // either.
    EXPECT_EQ(row.message.said(Language::kEnglish), row.english);
    EXPECT_EQ(row.message.said(Language::kBulgarian), row.page) << row.english;
  }
  // A message made without a row says nothing, so it can stand for "no problem".
  EXPECT_EQ(Message().said(Language::kBulgarian), "");
}

TEST(Message, ATypedTextIsQuotedByItsPrefixOnThePageAndWholeOnTheTerminal) {
  // A little over a million characters, far more than a page should repeat.
  const std::string pasted(1 << 20, 'x');
  const Message message(TextId::kBadPointsNumber, pasted);
  const std::string page = message.said(Language::kBulgarian);
  // The size is in bytes, and a Cyrillic letter takes two of them. The limit leaves room for the
  // sentence and its Latin copy, each with the shortened value, but not for the pasted text.
  EXPECT_LT(page.size(), 300u);
  // Forty characters are kept and an ellipsis shows the cut; the closing quote and the rest of the
  // sentence still follow.
  EXPECT_TRUE(page.starts_with("Точки: „" + std::string(40, 'x') + "…“ не е брой точки")) << page.substr(0, 80);
  EXPECT_EQ(message.english(), "--points: '" + pasted + "' is no number of points (0 to 1000000)");
  // A value that holds a character with code 0 is still the row's, whole.
  const Message nul(TextId::kBadPointsNumber, std::string("1\0x", 3));
  EXPECT_TRUE(nul.said(Language::kBulgarian).starts_with(std::string("Точки: „1\0x“", 15)));
}

// Every reason a row of the answers or of a roster is left out for, as the
// readers and the grading give it, is a row with its Bulgarian.
TEST(Message, EveryUnmatchedReasonHasItsBulgarian) {
  // The rows go wrong in different ways, among them a quote left open, a cell too many, text after
  // a closing quote, a number without four digits and a number given twice.
  const ClassAnswers answers = ParseClassAnswers(
      "faculty_number,name,Bn\n"
      "30861,\"Ivan,13.5\n"
      "30862,\xC8\xE2\xE0\xED,13.5\n"
      "30863,Ana,13.5,extra\n"
      "30864,\"Eva\"x,13.5\n"
      "12ab,Mara,1\n"
      "30865,Ana,1\n"
      "30865,Ana,2\n"
      "30\x00" "66,Zoe,1\n");
  const ClassGrades grades = GradeClass(answers, GradingRules{}, U'.');
  // The loop below checks just the rows it is given, so a reason that no longer came up would go
  // unnoticed without this count.
  ASSERT_EQ(grades.unmatched.size(), 6u);
  for (const UnmatchedRow& row : grades.unmatched) {
    const std::string page = row.reason.said(Language::kBulgarian);
    EXPECT_NE(page, row.reason.english());
    // The Latin copy stands in brackets at the end, so a closing bracket shows that it is there.
    EXPECT_TRUE(page.ends_with(")")) << page;
  }
  // A roster line has at most two fields, and the extra one is tried with commas and with tabs.
  for (const RosterExercise& exercise :
       PrepareExercises(ParseRoster(std::string("30861,\"Ivan\n30862,a,b\n30863\ta\tb\n12ab\n30\0" "64,c\n", 34)).entries, false)) {
    const Message message = EntryMessage(exercise);
    // Stops at the first entry without a message and names its line, as the roster here is meant
    // to hold faulty entries.
    ASSERT_FALSE(message.empty()) << exercise.entry.line;
    EXPECT_NE(message.said(Language::kBulgarian), message.english());
  }
}

}  // namespace
}  // namespace veltara::teacher
