// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A number typed into one of Veltara's own fields: the self-check's answers,
// the explorer's θ, the state in space's σz … [σ], the teacher page's points
// and follow-on credit. Students copy numbers from calculators and phones,
// which write '.', and from Bulgarian documents, which write ','; so these
// fields take either mark whatever the locale, and the minus sign U+2212 that
// word processors put in. The main window's value boxes and the command line's
// arguments keep the report's own rule (the current separator only).
//
// The field's text is rewritten into the report's reading, then read by
// TextToNumber, so the value has exactly the digits the report would give it:
//   "13.51", "13,51", " 13,51 "   → "13.51" (separator '.') or "13,51" (',')
//   "−2,5", "-2.5"               → "-2.5"
//   "1,2E−3"                     → "1.2E-3"
//   "", "abc", "1,2.3", "1e5000" → none: not a number
// Blanks around the number (spaces, tabs, no-break spaces) are dropped.
//
// A failure names the field and quotes the text, in Bulgarian and then its
// Latin transliteration, as every message of our own windows and page:
//   Bn: „13.5x“ не е число (Bn: "13.5x" ne e 4islo)
// A long text is quoted by its first kQuotedPrefixLength characters and "…",
// so that a pasted megabyte does not fill the error box.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/presentation.h"
#include "core/real.h"

namespace veltara {

// The text as TextToNumber reads it in the current separator, or none when the
// field holds no number (or one beyond the extended range).
std::optional<std::string> FieldNumberText(std::string_view typed);

// The same, throwing EConvertError(FieldErrorText(field, typed, language)) for no number.
std::string ReadFieldNumber(std::string_view field, std::string_view typed, Language language = Language::kBulgarian);

// The value of ReadFieldNumber's text.
Real FieldNumber(std::string_view field, std::string_view typed);

// "<field>: „<text>“ не е число (<field>: "<text>" ne e 4islo)", or in English
// "<field>: '<text>' is not a number".
std::string FieldErrorText(std::string_view field, std::string_view typed, Language language = Language::kBulgarian);

// A typed text as a message quotes it: whole up to kQuotedPrefixLength
// characters, else its first kQuotedPrefixLength characters and "…"; never
// a part of a UTF-8 character.
inline constexpr std::size_t kQuotedPrefixLength = 40;
std::string QuotedPrefix(std::string_view typed);

}  // namespace veltara
