// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/field_number.h"

#include "core/decimal_separator.h"
#include "core/exceptions.h"
#include "core/number_text.h"
#include "core/texts.h"
#include "core/utf8.h"

namespace veltara {
namespace {

constexpr std::string_view kMinusSign = "\u2212";
// The blanks a field may hold around its number: a copied number often
// brings a no-break space or a tab along.
constexpr std::string_view kBlanks[] = {" ", "\t", "\u00A0", "\u202F", "\u2007", "\u2009"};

std::string_view Trimmed(std::string_view text) {
  for (bool trimmed = true; trimmed && !text.empty();) {
    trimmed = false;
    for (const std::string_view blank : kBlanks) {
      if (text.starts_with(blank)) {
        text.remove_prefix(blank.size());
        trimmed = true;
      }
      if (text.ends_with(blank)) {
        text.remove_suffix(blank.size());
        trimmed = true;
      }
    }
  }
  return text;
}

}  // namespace

std::optional<std::string> FieldNumberText(std::string_view typed) {
  const std::string separator = utf8::Encode(DecimalSeparator());
  const std::string_view number = Trimmed(typed);
  // Nothing else may stand where TextToNumber's own leniency would read
  // past it: a character with code 0 ends its reading, so here it is no number.
  if (number.empty() || number.find('\0') != std::string_view::npos) return std::nullopt;
  std::string text;
  for (std::size_t i = 0; i < number.size();) {
    if (number[i] == '.' || number[i] == ',') {
      text += separator;
      ++i;
    } else if (number.substr(i).starts_with(kMinusSign)) {
      text += '-';
      i += kMinusSign.size();
    } else {
      text += number[i++];
    }
  }
  try {
    TextToNumber(text);
  } catch (const Exception&) {
    return std::nullopt;
  }
  return text;
}

std::string ReadFieldNumber(std::string_view field, std::string_view typed, Language language) {
  std::optional<std::string> text = FieldNumberText(typed);
  if (!text) throw EConvertError(FieldErrorText(field, typed, language));
  return std::move(*text);
}

Real FieldNumber(std::string_view field, std::string_view typed) { return TextToNumber(ReadFieldNumber(field, typed)); }

std::string FieldErrorText(std::string_view field, std::string_view typed, Language language) {
  return Say(WordsOf(TextId::kFieldNotANumber, {Words::Same(field), Words::Same(QuotedPrefix(typed))}), language);
}

std::string QuotedPrefix(std::string_view typed) {
  std::size_t end = 0;
  std::size_t characters = 0;
  while (end < typed.size() && characters < kQuotedPrefixLength) {
    end += utf8::CharacterLength(typed, end);
    ++characters;
  }
  if (end >= typed.size()) return std::string(typed);
  return std::string(typed.substr(0, end)) + "…";
}

}  // namespace veltara
