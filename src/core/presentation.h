// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a text is presented: its language and the decimal separator of its
// numbers, one value handed down to whatever writes text, as
// double-conversion's converters carry their own symbols instead of reading
// them from the process.
//
//   Presentation{}                                  → Bulgarian with Latin, '.'
//   Presentation{Language::kEnglish, U','}          → English, ','

namespace veltara {

// English, or the default: Bulgarian (Cyrillic) with its Latin
// transliteration after it in parentheses; or a further language, one that
// comes as a catalogue file of its own (src/core/texts/<code>.tsv): no name
// here, but the value of its index in the generated texts::kLanguages, which
// lists bg and en first (core/texts.h: LanguageOfCode, CodeOf, kAllLanguages).
// So a language is added by its file, not by a change here.
enum class Language : unsigned char { kEnglish, kBulgarian };

// A language of a catalogue file: said in its file's form, row by row, and
// in the default form where the file lacks the row.
constexpr bool IsFurtherLanguage(Language language) { return static_cast<unsigned>(language) > 1; }

struct Presentation {
  Language language = Language::kBulgarian;
  char32_t separator = U'.';
};

}  // namespace veltara
