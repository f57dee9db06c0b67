// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/notation.h"

#include <string_view>

namespace veltara::diagram {
namespace {

struct Rename {
  std::string_view course, english;
};

// Longer names first where one begins another (T(max/min) before T…).
constexpr Rename kEnglishNames[] = {
    {"T(max/min)", "τmax"}, {"Tmax", "τmax"}, {"Tmin", "τmin"}, {"Bsr", "σavg"}, {"Bn", "σn"},
    {"Tn", "τn"},           {"B1", "σ1"},     {"B2", "σ2"},     {"alfa1", "θp1"}, {"alfa2", "θp2"},
    {"tg(", "tan("},
};

bool WordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::string InNotation(std::string text, Language language) {
  // English's notation for every language but the default: σ, τ and θp are
  // what textbooks outside the course write, and a further language's file
  // words the picture, not its symbols (as its report does).
  if (language == Language::kBulgarian) return text;
  std::string said;
  said.reserve(text.size() + 8);
  std::size_t i = 0;
  while (i < text.size()) {
    const Rename* found = nullptr;
    if (i == 0 || !WordCharacter(text[i - 1])) {
      for (const Rename& rename : kEnglishNames) {
        if (text.compare(i, rename.course.size(), rename.course) != 0) continue;
        const std::size_t end = i + rename.course.size();
        // "tg(" ends in its bracket; a name ends where its word does.
        if (rename.course.back() != '(' && end < text.size() && WordCharacter(text[end])) continue;
        found = &rename;
        break;
      }
    }
    if (found) {
      said += found->english;
      i += found->course.size();
    } else {
      said += text[i++];
    }
  }
  return said;
}

}  // namespace veltara::diagram
