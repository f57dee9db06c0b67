// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/texts.h"

namespace veltara {
namespace {

constexpr std::string_view kSlot = "{}";

// `pattern` with each "{}" replaced, left to right, by the next of `values`;
// a value's own braces are never read as a slot.
template <typename Form>
std::string Filled(std::string_view pattern, std::initializer_list<Words> values, Form form) {
  std::string filled;
  filled.reserve(pattern.size());
  auto value = values.begin();
  while (true) {
    const std::size_t slot = pattern.find(kSlot);
    if (slot == std::string_view::npos || value == values.end()) break;
    filled.append(pattern.substr(0, slot));
    filled.append(form(*value));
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
  const texts::CatalogueRow& row = texts::kCatalogue[static_cast<std::size_t>(id)];
  // An English form left empty takes the default form whole, so that its
  // values are still in place.
  if (row.english.empty()) {
    const Words bilingual{Filled(row.bulgarian, values, [](const Words& w) -> const std::string& { return w.bulgarian; }),
                          Filled(row.latin, values, [](const Words& w) -> const std::string& { return w.latin; }), {}};
    return {bilingual.bulgarian, bilingual.latin, Say(bilingual, Language::kBulgarian)};
  }
  return {Filled(row.bulgarian, values, [](const Words& w) -> const std::string& { return w.bulgarian; }),
          Filled(row.latin, values, [](const Words& w) -> const std::string& { return w.latin; }),
          Filled(row.english, values, [](const Words& w) -> const std::string& { return w.english; })};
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

std::string_view NameOf(TextId id) { return texts::kCatalogue[static_cast<std::size_t>(id)].name; }

}  // namespace veltara
