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
// transliteration after it in parentheses.
enum class Language { kEnglish, kBulgarian };

struct Presentation {
  Language language = Language::kBulgarian;
  char32_t separator = U'.';
};

}  // namespace veltara
