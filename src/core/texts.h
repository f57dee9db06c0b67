// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every text Veltara writes, from one catalogue: src/core/texts/catalogue.tsv
// gives each text an id, its Bulgarian form, its Latin transliteration and its
// English form, with "{}" where a value goes; scripts/gen_texts.py makes the
// table this reads (core/texts/catalogue.h, TextId) and the page's copy of it
// at build time. No front end words a text of its own: each asks for it here.
//
// A text is built as Words (its three forms, values in place) and said in a
// language by Say, the one place where the default form is joined:
//   Say(WordsOf(TextId::kFacultyNumber), Language::kBulgarian)
//     → "Факултетен номер (Fakulteten nomer)"
//   Say(WordsOf(TextId::kFacultyNumber), Language::kEnglish) → "Faculty number"
//   Say(WordsOf(TextId::kNotAnswered), Language::kBulgarian, "[-]")
//     → "[-] без отговор (bez otgovor)"          (a mark leads the default form only)
// A value goes into each form's slot in that form's words, so that a text put
// into another is worded in one language throughout:
//   WordsOf(TextId::kAnd, {Words::Same("B1"), Words::Same("B2")})
//     → {"B1 и B2", "B1 i B2", "B1 and B2"}
// A form missing from the catalogue (an empty English form) is said in the
// default form, never as an empty string.
//
// A further language (a file src/core/texts/<code>.tsv) is a Language too,
// and its form travels in Words beside English's, so that Say writes it as
// it writes English: its file's text, else the row's default form.

#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/presentation.h"
#include "core/texts/catalogue.h"

namespace veltara {

using texts::TextId;

// The languages of the catalogue files, after bg and en in texts::kLanguages.
inline constexpr std::size_t kFurtherLanguageCount = texts::kLanguageCount - 2;

struct Words {
  std::string bulgarian, latin, english;
  // Each further language's form, in texts::kLanguages' order; empty (as in
  // words built by hand) is said in the default form.
  std::array<std::string, kFurtherLanguageCount> further{};

  // A value that reads alike in every language: a number, a name, a symbol.
  static Words Same(std::string_view text);

  Words& operator+=(const Words& more);
};
Words operator+(Words words, const Words& more);

// The catalogue's forms of `id`, with `values` in its slots in order (a slot
// without a value stays "{}"; a value without a slot is dropped).
Words WordsOf(TextId id, std::initializer_list<Words> values = {});
// The same of one row, as another language's catalogue will hold it.
Words WordsOf(const texts::CatalogueRow& row, std::initializer_list<Words> values = {});

// English as it is (the default form when it has none); Bulgarian, then its
// Latin transliteration in parentheses, after `mark` and a space when given.
std::string Say(const Words& words, Language language, std::string_view mark = {});

// The same with the Latin form on a line of its own, for a note in a window:
//   "Разделите са добавени в края на отчета.\n(Razdelite sa dobaveni v kraq na ot4eta.)"
std::string SayOnTwoLines(const Words& words, Language language);

inline std::string Text(TextId id, Language language) { return Say(WordsOf(id), language); }

// The text of `id` in the language of `code`, as texts::kLanguages lists the
// languages: "en" as Say writes English, a further language (a catalogue file
// of its own, src/core/texts/<code>.tsv) in its form, and "bg", an unknown
// code or a row the language's file lacks in the default form:
//   SayIn("en", TextId::kFacultyNumber) → "Faculty number"
//   SayIn("de", TextId::kFacultyNumber) → its form in de.tsv, else
//                                          "Факултетен номер (Fakulteten nomer)"
std::string SayIn(std::string_view code, TextId id, std::initializer_list<Words> values = {});

// Every language a user can choose, in the order of their values: English,
// the default, then each further language in texts::kLanguages' order. The
// choosers (the command line, the desktop's menu, the page's switch) list
// these, so that a language's file is all it takes to offer it.
inline constexpr std::array<Language, texts::kLanguageCount> kAllLanguages = [] {
  std::array<Language, texts::kLanguageCount> all{};
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<Language>(i);
  return all;
}();

// The language of `code` ("bg", "en", a further file's code), if `table`
// (the generated one, or a test's) has it.
std::optional<Language> LanguageOfCode(std::string_view code,
                                       std::span<const texts::LanguageCatalogue> table = texts::kLanguages);
// The codes of `table` in the languages' order, as an error lists what it
// takes: "en or bg", "en, bg or de".
std::string LanguageCodesListed(std::span<const texts::LanguageCatalogue> table = texts::kLanguages);
// Its code ("bg", "en", "de") and its name in its own words ("Български",
// "English", the file's "# name:").
std::string_view CodeOf(Language language);
std::string_view NameOf(Language language);
// The form of `words` in `language` alone, empty where it has none of its
// own (Say then says the default form): English's, or a further language's;
// the default has none (its form is Bulgarian and Latin together).
const std::string& OwnFormOf(const Words& words, Language language);

// The row of `id`'s name in the catalogue ("faculty_number"), for the
// catalogue's own checks.
std::string_view NameOf(TextId id);

}  // namespace veltara
