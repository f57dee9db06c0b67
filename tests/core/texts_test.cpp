// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/texts.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "core/utf8.h"

namespace veltara {
namespace {

std::size_t SlotsIn(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = text.find("{}"); at != std::string_view::npos; at = text.find("{}", at + 2)) ++count;
  return count;
}

// A Cyrillic letter outside straight double quotes: English may quote a
// column name that is typed in Cyrillic ("Факултетен номер").
bool HasCyrillicWords(std::string_view text) {
  bool quoted = false;
  for (std::size_t pos = 0; pos < text.size();) {
    if (text[pos] == '"') quoted = !quoted;
    const std::size_t length = std::max<std::size_t>(1, utf8::WellFormedLength(text, pos));
    const auto lead = static_cast<unsigned char>(text[pos]);
    // U+0400 … U+04FF are the two-byte sequences D0 80 … D3 BF.
    if (!quoted && length == 2 && lead >= 0xD0 && lead <= 0xD3) return true;
    pos += length;
  }
  return false;
}

// The catalogue as the core holds it: a fault here would reach a user as a
// missing or half-translated text.
TEST(CatalogueTest, EveryRowHasAllFormsWithTheSameSlots) {
  for (const texts::CatalogueRow& row : texts::kCatalogue) {
    SCOPED_TRACE(std::string(row.name));
    EXPECT_FALSE(row.bulgarian.empty());
    EXPECT_FALSE(row.latin.empty());
    EXPECT_FALSE(row.english.empty());
    EXPECT_EQ(SlotsIn(row.latin), SlotsIn(row.bulgarian));
    EXPECT_EQ(SlotsIn(row.english), SlotsIn(row.bulgarian));
    EXPECT_FALSE(HasCyrillicWords(row.latin)) << row.latin;
    EXPECT_FALSE(HasCyrillicWords(row.english)) << row.english;
  }
}

TEST(CatalogueTest, TheCyrillicCheckSeesCyrillicAndNotLatin) {
  EXPECT_TRUE(HasCyrillicWords("Fakulteten номер"));
  EXPECT_FALSE(HasCyrillicWords("Fakulteten nomer: σx, τxy, α, 90°"));
  EXPECT_FALSE(HasCyrillicWords("no faculty number column (faculty_number, \"Факултетен номер\", …)"));
}

TEST(CatalogueTest, IdsAreRowsInOrder) {
  EXPECT_EQ(NameOf(TextId::kFacultyNumber), "faculty_number");
  EXPECT_EQ(NameOf(static_cast<TextId>(texts::kTextCount - 1)), texts::kCatalogue[texts::kTextCount - 1].name);
}

TEST(SayTest, JoinsTheDefaultFormInOnePlace) {
  EXPECT_EQ(Text(TextId::kFacultyNumber, Language::kBulgarian), "Факултетен номер (Fakulteten nomer)");
  EXPECT_EQ(Text(TextId::kFacultyNumber, Language::kEnglish), "Faculty number");
  const Words words{"без отговор", "bez otgovor", "not answered"};
  EXPECT_EQ(Say(words, Language::kBulgarian, "[-]"), "[-] без отговор (bez otgovor)");
  EXPECT_EQ(Say(words, Language::kEnglish, "[-]"), "not answered");
}

TEST(SayTest, OnTwoLinesPutsTheLatinFormOnALineOfItsOwn) {
  const Words words{"Задачи", "Zada4i", "Tasks"};
  EXPECT_EQ(SayOnTwoLines(words, Language::kBulgarian), "Задачи\n(Zada4i)");
  EXPECT_EQ(SayOnTwoLines(words, Language::kEnglish), "Tasks");
  EXPECT_EQ(SayOnTwoLines(Words{"Задачи", "Zada4i", ""}, Language::kEnglish), "Задачи\n(Zada4i)");
  EXPECT_EQ(SayOnTwoLines(Words{}, Language::kBulgarian), "");
}

TEST(SayTest, AMissingFormFallsBackToTheDefaultNeverToEmpty) {
  const Words untranslated{"Задачи", "Zada4i", ""};
  EXPECT_EQ(Say(untranslated, Language::kEnglish), "Задачи (Zada4i)");
  EXPECT_EQ(Say(Words{}, Language::kEnglish), "");
  // A row whose English is not written yet: its values still in place.
  const texts::CatalogueRow row{TextId::kAnd, "and", "{} и {}", "{} i {}", ""};
  EXPECT_EQ(Say(WordsOf(row, {Words::Same("B1"), Words::Same("B2")}), Language::kEnglish), "B1 и B2 (B1 i B2)");
  EXPECT_EQ(Say(Words{}, Language::kBulgarian), "");
}

// Each language by its code; a code no file gives is the default form, not
// an empty text. (A further language's own rows: texts_languages_test.py.)
TEST(SayTest, InALanguageByItsCode) {
  ASSERT_GE(texts::kLanguageCount, 2u);
  EXPECT_EQ(texts::kLanguages[0].code, "bg");
  EXPECT_EQ(texts::kLanguages[1].code, "en");
  EXPECT_EQ(SayIn("en", TextId::kFacultyNumber), "Faculty number");
  EXPECT_EQ(SayIn("bg", TextId::kFacultyNumber), "Факултетен номер (Fakulteten nomer)");
  EXPECT_EQ(SayIn("zz", TextId::kFacultyNumber), "Факултетен номер (Fakulteten nomer)");
  EXPECT_EQ(SayIn("", TextId::kAnd, {Words::Same("B1"), Words::Same("B2")}), "B1 и B2 (B1 i B2)");
  EXPECT_EQ(SayIn("en", TextId::kAnd, {Words::Same("B1"), Words::Same("B2")}), "B1 and B2");
}

TEST(WordsOfTest, PutsEachValueIntoEachFormInItsOwnWords) {
  const Words pair = WordsOf(TextId::kAnd, {Words::Same("B1"), Words::Same("B2")});
  EXPECT_EQ(pair.bulgarian, "B1 и B2");
  EXPECT_EQ(pair.latin, "B1 i B2");
  EXPECT_EQ(pair.english, "B1 and B2");
  const Words nested = WordsOf(TextId::kFollowsFromAnswers, {pair});
  EXPECT_EQ(Say(nested, Language::kBulgarian, "[~]"),
            "[~] следва от вашите отговори за B1 и B2 (sledva ot va6ite otgovori za B1 i B2)");
  EXPECT_EQ(Say(nested, Language::kEnglish, "[~]"), "follows from your B1 and B2");
  // A value's own braces are no slot, and a slot without a value stays.
  EXPECT_EQ(WordsOf(TextId::kAnd, {Words::Same("{}")}).english, "{} and {}");
  EXPECT_EQ(WordsOf(TextId::kAnd, {Words::Same("{}"), Words::Same("x")}).latin, "{} i x");

  const Words names = Words::Same("σx = {}") + Words{" и ", " i ", " and "} + Words::Same("B2");
  EXPECT_EQ(names.bulgarian, "σx = {} и B2");
  EXPECT_EQ(names.latin, "σx = {} i B2");
  EXPECT_EQ(names.english, "σx = {} and B2");
}

// The languages a user can choose come from the texts' table: a further
// language's row there is a Language after English and the default, by its
// place in the table, and the error lists every code (here a table with a
// further language "xx"; the generated one in report_languages_test.py).
TEST(Languages, ComeFromTheTable) {
  EXPECT_EQ(kAllLanguages.size(), texts::kLanguageCount);
  EXPECT_EQ(kAllLanguages[0], Language::kEnglish);
  EXPECT_EQ(kAllLanguages[1], Language::kBulgarian);
  for (Language language : kAllLanguages) {
    EXPECT_EQ(LanguageOfCode(CodeOf(language)), language) << CodeOf(language);
    EXPECT_FALSE(NameOf(language).empty());
  }
  EXPECT_EQ(CodeOf(Language::kEnglish), "en");
  EXPECT_EQ(NameOf(Language::kBulgarian), "Български");
  EXPECT_EQ(LanguageOfCode("EN"), std::nullopt);
  EXPECT_EQ(LanguageOfCode(""), std::nullopt);

  constexpr texts::LanguageCatalogue kTable[] = {
      {"bg", "Български", texts::kCatalogue}, {"en", "English", texts::kCatalogue}, {"xx", "Xxish", texts::kCatalogue}};
  EXPECT_EQ(LanguageOfCode("xx", kTable), static_cast<Language>(2));
  EXPECT_TRUE(IsFurtherLanguage(*LanguageOfCode("xx", kTable)));
  EXPECT_EQ(LanguageOfCode("bg", kTable), Language::kBulgarian);
  EXPECT_EQ(LanguageOfCode("en", kTable), Language::kEnglish);
  EXPECT_EQ(LanguageOfCode("yy", kTable), std::nullopt);
  EXPECT_EQ(LanguageCodesListed(kTable), "en, bg or xx");
  EXPECT_EQ(LanguageCodesListed(std::span(kTable, 2)), "en or bg");
  EXPECT_FALSE(IsFurtherLanguage(Language::kEnglish) || IsFurtherLanguage(Language::kBulgarian));
}

// Words built by hand carry no further language's form, and a value beyond
// the table has none: Say gives the default form, never an empty text.
TEST(Languages, WordsWithoutAFurtherFormSayTheDefault) {
  const Words words{"Задачи", "Zada4i", "Tasks"};
  EXPECT_EQ(Say(words, static_cast<Language>(texts::kLanguageCount)), "Задачи (Zada4i)");
  EXPECT_EQ(SayOnTwoLines(words, static_cast<Language>(texts::kLanguageCount)), "Задачи\n(Zada4i)");
}

}  // namespace
}  // namespace veltara
