// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/texts.h"

namespace veltara {
namespace {

constexpr std::string_view kSlot = "{}";

// `pattern` with each "{}" replaced, left to right, by the next of `values`
// in its `form`; a value's own braces are never read as a slot.
std::string Filled(std::string_view pattern, std::initializer_list<Words> values, std::string Words::*form) {
  std::string filled;
  filled.reserve(pattern.size());
  auto value = values.begin();
  while (value != values.end()) {
    const std::size_t slot = pattern.find(kSlot);
    if (slot == std::string_view::npos) break;
    filled.append(pattern.substr(0, slot)).append((*value).*form);
    ++value;
    pattern.remove_prefix(slot + kSlot.size());
  }
  filled.append(pattern);
  return filled;
}

}  // namespace

Words Words::Same(std::string_view text) { return {std::string(text), std::string(text), std::string(text)}; }

Words& Words::operator+=(const Words& more) {
  bulgarian += more.bulgarian;
  latin += more.latin;
  english += more.english;
  return *this;
}

Words operator+(Words words, const Words& more) { return words += more; }

Words WordsOf(TextId id, std::initializer_list<Words> values) {
  return WordsOf(texts::kCatalogue[static_cast<std::size_t>(id)], values);
}

Words WordsOf(const texts::CatalogueRow& row, std::initializer_list<Words> values) {
  Words words{Filled(row.bulgarian, values, &Words::bulgarian), Filled(row.latin, values, &Words::latin), {}};
  // An English form left empty takes the default form whole, so that its
  // values are still in place.
  words.english = row.english.empty() ? Say(words, Language::kBulgarian) : Filled(row.english, values, &Words::english);
  return words;
}

std::string Say(const Words& words, Language language, std::string_view mark) {
  if (language == Language::kEnglish && !words.english.empty()) return words.english;
  if (words.bulgarian.empty() && words.latin.empty()) return words.english;
  std::string said;
  said.reserve(mark.size() + words.bulgarian.size() + words.latin.size() + 4);
  if (!mark.empty()) said.append(mark).append(" ");
  said.append(words.bulgarian).append(" (").append(words.latin).append(")");
  return said;
}

std::string SayOnTwoLines(const Words& words, Language language) {
  std::string said = Say(words, language);
  if (language == Language::kBulgarian || words.english.empty()) {
    // Said in the default form: its parenthesis opens after the Bulgarian and a space.
    if (!words.bulgarian.empty() || !words.latin.empty()) said[words.bulgarian.size()] = '\n';
  }
  return said;
}

std::string SayIn(std::string_view code, TextId id, std::initializer_list<Words> values) {
  for (const texts::LanguageCatalogue& language : texts::kLanguages) {
    if (language.code != code) continue;
    if (code == "bg") break;
    // English and every further language stand in the rows' one-language slot.
    return Say(WordsOf(language.rows[static_cast<std::size_t>(id)], values), Language::kEnglish);
  }
  return Say(WordsOf(id, values), Language::kBulgarian);
}

std::string_view NameOf(TextId id) { return texts::kCatalogue[static_cast<std::size_t>(id)].name; }

}  // namespace veltara
