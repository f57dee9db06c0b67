// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <atomic>
#include <cstdlib>

#include "core/utf8.h"

namespace veltara {
namespace {

// Atomic, so a reader on another thread gets the old or the new character whole. Relaxed order is
// enough, as no other data is published through it.
std::atomic<char32_t> gSeparator{kDefaultDecimalSeparator};

const char* UserNumericLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return nullptr;
}

}  // namespace

char32_t DecimalSeparator() { return gSeparator.load(std::memory_order_relaxed); }

void SetDecimalSeparator(char32_t separator) {
  gSeparator.store(separator, std::memory_order_relaxed);
}

char32_t SeparatorFromText(const std::string& text) {
  const char32_t c = utf8::SingleCharacter(text);
  return c == utf8::kNotOneCharacter ? kDefaultDecimalSeparator : c;
}

char32_t UserDecimalSeparator() {
  const char* name = UserNumericLocaleName();
  if (name == nullptr) return kDefaultDecimalSeparator;
  // A locale object of its own, so the process's global locale stays as it was.
  locale_t locale = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return kDefaultDecimalSeparator;
  // Copied into a string before freelocale, as the returned pointer may not outlive the locale.
  const std::string radix = nl_langinfo_l(RADIXCHAR, locale);
  freelocale(locale);
  return SeparatorFromText(radix);
}

// Takes the separator as it is at this call.
Presentation CurrentPresentation(Language language) { return {language, DecimalSeparator()}; }

}  // namespace veltara
