// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "teacher/class_answers.h"
#include "teacher/grading.h"

namespace veltara::teacher {
namespace {

// What the page shows for the command line's English, in its own words.
TEST(Messages, ThePageSaysTheCommandLinesMessagesInItsOwnWords) {
  const struct {
    std::string english, page;
  } rows[] = {
      {MessageText(kBadPointsEntry, "5"),
       "Точки: „5“ не е ИМЕ=ТОЧКИ за Bn, Tn, B1, B2, alfa1, alfa2, T, Bsr (с десетична запетая ги отделяйте с „;“: "
       "Bn=2; T=0,5) (To4ki: \"5\" ne e IME=TO4KI za Bn, Tn, B1, B2, alfa1, alfa2, T, Bsr (s deseti4na zapetaq gi "
       "otdelqite s \";\": Bn=2; T=0,5))"},
      {MessageText(kBadFollowOnCredit, "abc"),
       "Следващи отговори: „abc“ не е дял от 0 до 1 (Sledva6ti otgovori: \"abc\" ne e dql ot 0 do 1)"},
      {MessageText(kInvalidFacultyNumber, "12ab"),
       "„12ab“ не е валиден факултетен номер (трябват му четири цифри в началото) (\"12ab\" ne e validen fakulteten "
       "nomer (trqbvat mu 4etiri cifri v na4aloto))"},
      {"cannot be read: a quote is opened and not closed",
       "не може да се прочете: кавичка е отворена и не е затворена (ne move da se pro4ete: kavi4ka e otvorena i ne "
       "e zatvorena)"},
      {"two columns give Bn", "две колони дават Bn (dve koloni davat Bn)"},
      // Not in the table: as it is, rather than nothing.
      {"a message of tomorrow", "a message of tomorrow"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(TranslatedMessage(row.english, Language::kBulgarian), row.page) << row.english;
    EXPECT_EQ(TranslatedMessage(row.english, Language::kEnglish), row.english);
  }
}

TEST(Messages, ATypedTextIsQuotedByItsPrefix) {
  const std::string pasted(1 << 20, 'x');
  const std::string page = TranslatedMessage(MessageText(kBadPointsNumber, pasted), Language::kBulgarian);
  EXPECT_LT(page.size(), 300u);
  EXPECT_TRUE(page.starts_with("Точки: „" + std::string(40, 'x') + "…“ не е брой точки")) << page.substr(0, 80);
  // A message read through what() ends at a character with code 0 in its
  // value: still worded, and still short.
  const std::string cut = "--points: '" + pasted;
  EXPECT_TRUE(TranslatedMessage(cut, Language::kBulgarian).starts_with("Точки: „" + std::string(40, 'x') + "…“"));
}

// Every reason a row of the answers is left out for, as the reader and the
// grading word it, has its Bulgarian: a new reason needs its row in the table.
TEST(Messages, EveryUnmatchedReasonHasItsBulgarian) {
  const ClassAnswers answers = ParseClassAnswers(
      "faculty_number,name,Bn\n"
      "30861,\"Ivan,13.5\n"
      "30862,\xC8\xE2\xE0\xED,13.5\n"
      "30863,Ana,13.5,extra\n"
      "30864,\"Eva\"x,13.5\n"
      "12ab,Mara,1\n");
  const ClassGrades grades = GradeClass(answers, GradingRules{});
  ASSERT_FALSE(grades.unmatched.empty());
  for (const UnmatchedRow& row : grades.unmatched) {
    const std::string page = TranslatedMessage(row.reason, Language::kBulgarian);
    EXPECT_NE(page, row.reason) << "no Bulgarian for: " << row.reason;
    EXPECT_TRUE(page.ends_with(")")) << page;
  }
}

}  // namespace
}  // namespace veltara::teacher
