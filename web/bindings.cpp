// SPDX-License-Identifier: GPL-3.0-or-later
// The page's way into the core: page_api.h as JavaScript functions on the
// WebAssembly module. Results are plain objects and arrays of strings; the
// page shows them as they come and computes nothing itself.
//
//   setDecimalSeparator(",")                  the separator the browser's language writes
//   deriveInitialValues("30861")              → {boxes: ["8", "12.6", "4", "37"], faultLines: []}
//   solveReport(["8", "12.6", "4", "37"])     → {error: null, lines: [27 lines], figures: {Bn: "…", …, complete: true}}
//   checkAnswers(boxes, [["Bn", "13.5"], …])  → {error: null, verdicts: [{name, kind, text}]}
//   reportRtf(["line", …])                    → the RTF document, as text

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <utility>
#include <vector>

#include "core/decimal_separator.h"
#include "core/extended.h"
#include "web/page_api.h"

namespace veltara::web {
namespace {

using emscripten::val;

std::vector<std::string> Strings(const val& array) {
  std::vector<std::string> strings;
  const unsigned length = array["length"].as<unsigned>();
  strings.reserve(length);
  for (unsigned i = 0; i < length; ++i) strings.push_back(array[i].as<std::string>());
  return strings;
}

val Array(const std::vector<std::string>& strings) {
  val array = val::array();
  for (const std::string& text : strings) array.call<void>("push", text);
  return array;
}

val OrNull(const std::optional<std::string>& text) { return text ? val(*text) : val::null(); }

// The four value boxes, σx, σy, τxy, α; a missing one is empty, as a box can be.
InitialValues Boxes(const val& boxes) {
  std::vector<std::string> texts = Strings(boxes);
  texts.resize(4);
  return {texts[0], texts[1], texts[2], texts[3]};
}

void SetSeparator(const std::string& text) { SetDecimalSeparator(SeparatorFromText(text)); }

std::string Separator() {
  std::string text;
  const char32_t c = DecimalSeparator();
  // The separators a locale names are ASCII or within the first three bytes of UTF-8.
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

val DeriveInitialValuesJs(const std::string& facultyNumber) {
  const DerivedBoxes derived = DeriveBoxes(facultyNumber);
  val result = val::object();
  result.set("boxes", Array(derived.boxes));
  result.set("faultLines", Array(derived.faultLines));
  return result;
}

val SolveReportJs(const val& boxes) {
  const Solution solution = SolveBoxes(Boxes(boxes));
  val result = val::object();
  result.set("error", OrNull(solution.error));
  result.set("lines", Array(solution.lines));
  if (solution.figures) {
    val figures = val::object();
    for (Quantity quantity : kAnswerableQuantities) figures.set(AnswerName(quantity), OrNull((*solution.figures)[quantity]));
    figures.set("complete", solution.figures->complete);
    result.set("figures", figures);
  } else {
    result.set("figures", val::null());
  }
  return result;
}

val CheckAnswersJs(const val& boxes, const val& answers) {
  std::vector<std::pair<std::string, std::string>> pairs;
  const unsigned length = answers["length"].as<unsigned>();
  for (unsigned i = 0; i < length; ++i) {
    pairs.emplace_back(answers[i][0].as<std::string>(), answers[i][1].as<std::string>());
  }
  const CheckResult checked = CheckBoxes(Boxes(boxes), pairs);
  val result = val::object();
  result.set("error", OrNull(checked.error));
  val verdicts = val::array();
  for (const VerdictLine& line : checked.verdicts) {
    val verdict = val::object();
    verdict.set("name", line.name);
    verdict.set("kind", line.kind);
    verdict.set("text", line.text);
    verdicts.call<void>("push", verdict);
  }
  result.set("verdicts", verdicts);
  return result;
}

std::string ReportRtfJs(const val& lines) { return LinesRtf(Strings(lines)); }

}  // namespace

EMSCRIPTEN_BINDINGS(veltara) {
  // The calculation's rounding and fault reporting, as every front end sets
  // them before the first report.
  SetArithmeticMode();
  emscripten::function("setDecimalSeparator", &SetSeparator);
  emscripten::function("decimalSeparator", &Separator);
  emscripten::function("deriveInitialValues", &DeriveInitialValuesJs);
  emscripten::function("solveReport", &SolveReportJs);
  emscripten::function("checkAnswers", &CheckAnswersJs);
  emscripten::function("reportRtf", &ReportRtfJs);
}

}  // namespace veltara::web
