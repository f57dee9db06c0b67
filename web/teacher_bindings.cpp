// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page's way into the core: teacher_api.h as functions of the
// WebAssembly module, each result one JSON text that teacher_api.js parses.
//
//   rosterDocument(text, "sheets" | "solutions", variant: "3", "en" | "bg")   → {usable, pages: […]}
//   gradeAnswers(text, {map, points, followOnCredit: "0,5", language: "en" | "bg", variant: "3"})
//                                                 → {error, field, grades, unmatched, statistics}
// The language is a code of the texts' table ("en", "bg", a further
// language's), anything else the default (Bulgarian with its Latin
// transliteration).

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include "core/texts.h"
#include "web/teacher_api.h"

namespace veltara::web {
namespace {

Language LanguageOf(const std::string& code) { return LanguageOfCode(code).value_or(Language::kBulgarian); }

std::string RosterDocumentOf(const std::string& text, const std::string& kind, const std::string& variant,
                             const std::string& language) {
  return RosterDocumentJson(text, kind == "solutions", variant, LanguageOf(language));
}

// The options as teacher_api.js hands them over, every field present.
std::string GradeAnswersOf(const std::string& text, const emscripten::val& options) {
  GradeOptions grade;
  grade.map = options["map"].as<std::string>();
  grade.points = options["points"].as<std::string>();
  grade.followOnCredit = options["followOnCredit"].as<std::string>();
  grade.language = LanguageOf(options["language"].as<std::string>());
  grade.variant = options["variant"].as<std::string>();
  return GradeAnswersJson(text, grade);
}

}  // namespace

EMSCRIPTEN_BINDINGS(veltara_teacher) {
  emscripten::function("rosterDocumentJson", &RosterDocumentOf);
  emscripten::function("gradeAnswersJson", &GradeAnswersOf);
}

}  // namespace veltara::web
