// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The decimal separator: one character shared by the whole process, read by
// TextToNumber and NumberToText at every call. It is '.' until a front end sets
// it, normally from the user's locale at start-up and again when the locale
// changes. Changing it touches no text already written.

#include <string>

#include "core/presentation.h"

namespace veltara {

inline constexpr char32_t kDefaultDecimalSeparator = U'.';

char32_t DecimalSeparator();
// The separator in use with `language`, for a writer that is handed its
// presentation rather than reading the process's.
Presentation CurrentPresentation(Language language = Language::kBulgarian);
void SetDecimalSeparator(char32_t separator);

// The separator of the user's numeric locale: the first of LC_ALL, LC_NUMERIC
// and LANG that is set and not empty names it. '.' when none is set, when the
// locale is not installed, or when its decimal symbol is not exactly one character.
char32_t UserDecimalSeparator();

// The separator named by a text: its one character, or '.' for a text that is
// empty or longer than one character.
char32_t SeparatorFromText(const std::string& text);

}  // namespace veltara
