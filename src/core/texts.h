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

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/presentation.h"
#include "core/texts/catalogue.h"

namespace veltara {

using texts::TextId;

struct Words {
  std::string bulgarian, latin, english;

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

// The row of `id`'s name in the catalogue ("faculty_number"), for the
// catalogue's own checks.
std::string_view NameOf(TextId id);

}  // namespace veltara
