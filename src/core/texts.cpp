// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/texts.h"

namespace veltara {
namespace {

constexpr std::string_view kSlot = "{}";

// `pattern` with each "{}" replaced, left to right, by the next of `values`
// in its `form`; a value's own braces are never read as a slot.
template <class Form>
std::string Filled(std::string_view pattern, std::initializer_list<Words> values, Form form) {
  std::string filled;
  filled.reserve(pattern.size());
  auto value = values.begin();
  while (value != values.end()) {
    const std::size_t slot = pattern.find(kSlot);
    if (slot == std::string_view::npos) break;
    filled.append(pattern.substr(0, slot)).append(form(*value));
    ++value;
    pattern.remove_prefix(slot + kSlot.size());
  }
  filled.append(pattern);
  return filled;
}

std::string Filled(std::string_view pattern, std::initializer_list<Words> values, std::string Words::*form) {
  return Filled(pattern, values, [form](const Words& words) -> const std::string& { return words.*form; });
}

// The index in texts::kLanguages of a language (bg and en swap places).
std::size_t TableIndex(Language language) {
  if (language == Language::kBulgarian) return 0;
  if (language == Language::kEnglish) return 1;
  return static_cast<std::size_t>(language);
}

}  // namespace

Words Words::Same(std::string_view text) {
  Words words{std::string(text), std::string(text), std::string(text)};
  for (std::string& form : words.further) form = text;
  return words;
}

Words& Words::operator+=(const Words& more) {
  bulgarian += more.bulgarian;
  latin += more.latin;
  english += more.english;
  for (std::size_t i = 0; i < further.size(); ++i) further[i] += more.further[i];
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
  // Each further language's form likewise, from its file's row of the same id.
  for (std::size_t i = 0; i < kFurtherLanguageCount; ++i) {
    const std::string_view form = texts::kLanguages[i + 2].rows[static_cast<std::size_t>(row.id)].english;
    words.further[i] = form.empty() ? Say(words, Language::kBulgarian)
                                    : Filled(form, values, [i](const Words& value) -> const std::string& {
                                        return value.further[i];
                                      });
  }
  return words;
}

const std::string& OwnFormOf(const Words& words, Language language) {
  static const std::string kNone;  // the default's form is two, no own one
  if (language == Language::kBulgarian) return kNone;
  if (language == Language::kEnglish) return words.english;
  const std::size_t index = static_cast<std::size_t>(language) - 2;
  return index < words.further.size() ? words.further[index] : kNone;
}

// The language of a table's row: bg and en swap places.
Language LanguageAt(std::size_t index) {
  if (index == 0) return Language::kBulgarian;
  if (index == 1) return Language::kEnglish;
  return static_cast<Language>(index);
}

std::optional<Language> LanguageOfCode(std::string_view code, std::span<const texts::LanguageCatalogue> table) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].code == code) return LanguageAt(i);
  }
  return std::nullopt;
}

std::string LanguageCodesListed(std::span<const texts::LanguageCatalogue> table) {
  std::string listed;
  for (std::size_t value = 0; value < table.size(); ++value) {
    if (value > 0) listed += value + 1 == table.size() ? " or " : ", ";
    listed += table[TableIndex(static_cast<Language>(value))].code;
  }
  return listed;
}

std::string_view CodeOf(Language language) { return texts::kLanguages[TableIndex(language)].code; }
std::string_view NameOf(Language language) { return texts::kLanguages[TableIndex(language)].name; }

std::string Say(const Words& words, Language language, std::string_view mark) {
  if (language != Language::kBulgarian) {
    const std::string& own = OwnFormOf(words, language);
    if (!own.empty()) return own;
  }
  if (words.bulgarian.empty() && words.latin.empty()) return words.english;
  std::string said;
  said.reserve(mark.size() + words.bulgarian.size() + words.latin.size() + 4);
  if (!mark.empty()) said.append(mark).append(" ");
  said.append(words.bulgarian).append(" (").append(words.latin).append(")");
  return said;
}

std::string SayOnTwoLines(const Words& words, Language language) {
  std::string said = Say(words, language);
  if (language == Language::kBulgarian || OwnFormOf(words, language).empty()) {
    // Said in the default form: its parenthesis opens after the Bulgarian and a space.
    if (!words.bulgarian.empty() || !words.latin.empty()) said[words.bulgarian.size()] = '\n';
  }
  return said;
}

std::string SayIn(std::string_view code, TextId id, std::initializer_list<Words> values) {
  return Say(WordsOf(id, values), LanguageOfCode(code).value_or(Language::kBulgarian));
}

std::string_view NameOf(TextId id) { return texts::kCatalogue[static_cast<std::size_t>(id)].name; }

}  // namespace veltara
