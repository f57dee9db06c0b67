// SPDX-License-Identifier: GPL-3.0-or-later
// The course package's way into the core: course_api.h as functions of the
// WebAssembly module, each result one JSON text (or the state's text) that
// course_api.js hands on as plain objects.
//
//   courseSettingsJson({quantities, points, followOnCredit, passMark, variant, roster, language, showSolution})
//   courseGradeJson({quantities, points, followOnCredit, passMark, variant, language}, "30861", [name, text, …])
//   readCourseStateJson(text) / writeCourseState({facultyNumber, answers: [name, text, …], submitted, …})

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <utility>
#include <vector>

#include "web/scorm/course_api.h"

namespace veltara::web {
namespace {

std::string Field(const emscripten::val& object, const char* name) { return object[name].as<std::string>(); }

// [name, text, name, text, …] as course_api.js flattens the pairs.
std::vector<std::pair<std::string, std::string>> Pairs(const emscripten::val& flat) {
  const std::vector<std::string> items = emscripten::vecFromJSArray<std::string>(flat);
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::size_t i = 0; i + 1 < items.size(); i += 2) pairs.emplace_back(items[i], items[i + 1]);
  return pairs;
}

std::string SettingsOf(const emscripten::val& options) {
  CourseChoices choices;
  choices.quantities = Field(options, "quantities");
  choices.points = Field(options, "points");
  choices.followOnCredit = Field(options, "followOnCredit");
  choices.passMark = Field(options, "passMark");
  choices.variant = Field(options, "variant");
  choices.roster = Field(options, "roster");
  choices.language = Field(options, "language");
  choices.showSolution = options["showSolution"].as<bool>();
  choices.messages = Field(options, "messages");
  return CourseSettingsJson(choices);
}

std::string GradeOf(const emscripten::val& settings, const std::string& facultyNumber, const emscripten::val& answers) {
  CourseSettingsText text;
  text.quantities = Field(settings, "quantities");
  text.points = Field(settings, "points");
  text.followOnCredit = Field(settings, "followOnCredit");
  text.passMark = Field(settings, "passMark");
  text.variant = Field(settings, "variant");
  text.language = Field(settings, "language");
  return CourseGradeJson(text, facultyNumber, Pairs(answers));
}

std::string StateTextOf(const emscripten::val& state) {
  CourseStateText text;
  text.facultyNumber = Field(state, "facultyNumber");
  text.answers = Pairs(state["answers"]);
  text.submitted = state["submitted"].as<bool>();
  text.submittedFacultyNumber = Field(state, "submittedFacultyNumber");
  text.submittedAnswers = Pairs(state["submittedAnswers"]);
  return WriteCourseStateText(text);
}

}  // namespace

EMSCRIPTEN_BINDINGS(veltara_course) {
  emscripten::function("courseSettingsJson", &SettingsOf);
  emscripten::function("courseGradeJson", &GradeOf);
  emscripten::function("readCourseStateJson", &ReadCourseStateJson);
  emscripten::function("writeCourseStateText", &StateTextOf);
}

}  // namespace veltara::web
