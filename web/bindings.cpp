// SPDX-License-Identifier: GPL-3.0-or-later
// The page's way into the core: page_api.h as functions of the WebAssembly
// module. Each result leaves the module as one JSON text, which api.js (the
// module's own JavaScript, see CMakeLists.txt) parses into plain objects:
// one crossing per call, where building the objects from here took one per
// line and made a report several times slower than its calculation.
//
//   setDecimalSeparator(",")                  the separator the browser's language writes
//   setLanguage("en")                         the language the page's switch chose: "en", "bg" (the default)
//                                             or a further language's code (its catalogue file's)
//   language()                                → that code
//   notationOf("alfa1")                       → "alfa1", or "θp1" in English: a name as the picture writes it
//   deriveInitialValues("30861")              → {boxes: ["8", "12.6", "4", "37"], faultLines: []}
//   deriveInitialValues("30861", "1")         → {boxes: ["2", "-5", "13", "-51"], faultLines: []}: ?variant=1
//   solveReport(["8", "12.6", "4", "37"])     → {error: null, lines: [27 lines], figures: {Bn: "…", …, complete: true}}
//   checkAnswers(boxes, [["Bn", "13.5"], …])  → {error: null, verdicts: [{name, kind, text}],
//                                                answers: [{name, text as the report reads it}]}
//   reportRtf(["line", …])                    → the RTF document, as text
//   diagramSvg({exercise: boxes, construction: true, elements: true, labels: true,
//               step: 0, theta: null, ghosts: [{name: "Bn", text: "5.821"}], narrow: false})
//                                             → the diagram of that exercise as SVG text, or "" 
//   spaceSectionsJson(σx, σy, σz, τxy, τyz, τzx, ν, k, [σ], α, narrow)
//                                             → {error: null, field: null, lines: [sections 4 and 5], complete: true,
//                                                svg: the three circles beside the exercise's, as SVG text}
//   spaceDefaultsJson()                       → {sigmaZ: "0", …, nu: "0.3" (or "0,3"), k: "1", allowable: ""}
//   diagramExplorerJson(the same request)     → {snaps: [{name: "alfa1", theta: "59.9494509193073"}, …],
//                                                bn: "Bn(23.5) = …", tn: "Tn(23.5) = …"}, or null
//   diagramDragText(request, pressX, pressY, x, y) → the angle a drag in the design's units gives, or ""
//   diagramFrameJson(request, shownKey)       → {snaps, bn, tn, key, svg: the whole SVG or null when shownKey
//                                                is key, moving: [[index, "line", ["x1", "20", …], ""], …]}
//   moveAngleText("23.5", 10)                 → "24.5"; "" for a θ that is no number
//   explorerAngle("23,5")                     → "23.5": the θ field in either decimal mark
//   additionPlanJson({report: [the report area's lines], added: [the last press's lines]})
//                                             → {kind: "replaced", first: 27, count: 24, note: "Добавените … (…)"}

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/decimal_separator.h"
#include "core/extended.h"
#include "core/texts.h"
#include "core/utf8.h"
#include "diagram/notation.h"
#include "web/json_text.h"
#include "web/page_api.h"
#include "web/space_api.h"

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

void SetSeparator(const std::string& text) { SetDecimalSeparator(SeparatorFromText(text)); }

std::string Separator() { return utf8::Encode(DecimalSeparator()); }

// The language the page's switch chose, which every request's presentation
// carries from then on, as it carries the separator the page set.
Language pageLanguage = Language::kBulgarian;

// Any language of the texts' table (a further one's file adds its code);
// another code is the default.
void SetLanguage(const std::string& code) { pageLanguage = LanguageOfCode(code).value_or(Language::kBulgarian); }

// A quantity's name as the picture writes it in the page's language: "alfa1"
// by default, "θp1" in English, for the explorer's snaps.
std::string NotationOf(const std::string& name) { return diagram::InNotation(name, pageLanguage); }

std::string LanguageCode() { return std::string(CodeOf(pageLanguage)); }

// `variant` is the link's ?variant= as written ("" for none); `error` is
// there only for one that is no variant (page_api.h).
std::string DeriveInitialValuesJson(const std::string& facultyNumber, const std::string& variant) {
  const DerivedBoxes derived = DeriveBoxes(facultyNumber, variant, pageLanguage);
  JsonObject result;
  result.Add("boxes", JsonArray(derived.boxes));
  result.Add("faultLines", JsonArray(derived.faultLines));
  if (derived.error) result.Add("error", JsonString(*derived.error));
  result.Add("variantLine", JsonStringOrNull(derived.variantLine));
  return result.Text();
}

std::string SolveReportJson(const std::string& sigmaX, const std::string& sigmaY, const std::string& tauXY,
                            const std::string& alpha) {
  const Solution solution = SolveBoxes({sigmaX, sigmaY, tauXY, alpha}, pageLanguage);
  JsonObject result;
  result.Add("error", JsonStringOrNull(solution.error));
  result.Add("lines", JsonArray(solution.lines));
  if (solution.figures) {
    JsonObject figures;
    for (Quantity quantity : kAnswerableQuantities) {
      figures.Add(AnswerName(quantity), JsonStringOrNull((*solution.figures)[quantity]));
    }
    figures.Add("complete", solution.figures->complete ? "true" : "false");
    result.Add("figures", figures.Text());
  } else {
    result.Add("figures", "null");
  }
  return result.Text();
}

// The boxes as four strings; the answers as {name, text} pairs, flattened.
std::string CheckAnswersJson(const val& boxes, const val& answers) {
  std::vector<std::string> texts = Strings(boxes);
  texts.resize(4);
  const std::vector<std::string> flat = Strings(answers);
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::size_t i = 0; i + 1 < flat.size(); i += 2) pairs.emplace_back(flat[i], flat[i + 1]);
  const CheckResult checked = CheckBoxes({texts[0], texts[1], texts[2], texts[3]}, pairs, pageLanguage);
  std::vector<std::string> verdicts;
  for (const VerdictLine& line : checked.verdicts) {
    JsonObject verdict;
    verdict.Add("name", JsonString(line.name));
    verdict.Add("kind", JsonString(line.kind));
    verdict.Add("text", JsonString(line.text));
    verdicts.push_back(verdict.Text());
  }
  std::vector<std::string> read;
  for (const auto& [name, text] : checked.answers) {
    JsonObject answer;
    answer.Add("name", JsonString(name));
    answer.Add("text", JsonString(text));
    read.push_back(answer.Text());
  }
  JsonObject result;
  result.Add("error", JsonStringOrNull(checked.error));
  result.Add("verdicts", JsonArrayOfValues(verdicts));
  result.Add("answers", JsonArrayOfValues(read));
  return result.Text();
}

std::string ReportRtf(const val& lines) { return LinesRtf(Strings(lines)); }

// The panel's request as api.js hands it over, every field present: the
// exercise's four boxes, the parts as booleans, the step as a number, θ as
// the α box's text or null, the ghosts as {name, text}, the narrow screen's
// form as a boolean.
DiagramRequest DiagramRequestOf(const val& request) {
  DiagramRequest result;
  // The separator the page set once (setDecimalSeparator), which the core's
  // number reading follows too, and the language its switch chose.
  result.presentation = CurrentPresentation(pageLanguage);
  std::vector<std::string> boxes = Strings(request["exercise"]);
  boxes.resize(4);
  result.exercise = {boxes[0], boxes[1], boxes[2], boxes[3]};
  diagram::DiagramView& view = result.view;
  view.parts = {request["construction"].as<bool>(), request["elements"].as<bool>(), request["labels"].as<bool>()};
  view.step = request["step"].as<int>();
  if (!request["theta"].isNull()) view.theta = request["theta"].as<std::string>();
  view.narrow = request["narrow"].as<bool>();
  const val ghosts = request["ghosts"];
  const unsigned count = ghosts["length"].as<unsigned>();
  for (unsigned i = 0; i < count; ++i) {
    const std::optional<Quantity> quantity = AnswerQuantity(ghosts[i]["name"].as<std::string>());
    if (quantity) view.ghosts.push_back({*quantity, ghosts[i]["text"].as<std::string>()});
  }
  return result;
}

std::string DiagramSvgOf(const val& request) { return DiagramSvg(DiagramRequestOf(request)).value_or(""); }

std::string SnapsJson(const std::vector<diagram::SnapAngle>& snaps) {
  std::vector<std::string> values;
  for (const diagram::SnapAngle& snap : snaps) {
    JsonObject each;
    each.Add("name", JsonString(snap.name));
    each.Add("theta", JsonString(snap.theta));
    values.push_back(each.Text());
  }
  return JsonArrayOfValues(values);
}

// {snaps: [{name, theta}], bn, tn}, or null.
std::string DiagramExplorerJson(const val& request) {
  const std::optional<ExplorerTexts> texts = DiagramExplorer(DiagramRequestOf(request));
  if (!texts) return "null";
  JsonObject result;
  result.Add("snaps", SnapsJson(texts->snaps));
  result.Add("bn", JsonString(texts->bn));
  result.Add("tn", JsonString(texts->tn));
  return result.Text();
}

// {snaps, bn, tn, key, svg (null when the shown picture's key is this one's),
// moving: [[index, tag, [name, value, …], text], …]}, or null.
std::string DiagramFrameJson(const val& request, const std::string& shownKey) {
  const std::optional<DiagramFrame> frame = DiagramFrameOf(DiagramRequestOf(request), shownKey);
  if (!frame) return "null";
  std::vector<std::string> moving;
  for (const auto& [index, element] : frame->moving) {
    std::vector<std::string> attributes;
    for (const auto& [name, value] : element.attributes) {
      attributes.push_back(name);
      attributes.push_back(value);
    }
    moving.push_back(JsonArrayOfValues({std::to_string(index), JsonString(element.tag), JsonArray(attributes),
                                        JsonString(element.text)}));
  }
  JsonObject result;
  result.Add("snaps", SnapsJson(frame->explorer.snaps));
  result.Add("bn", JsonString(frame->explorer.bn));
  result.Add("tn", JsonString(frame->explorer.tn));
  result.Add("key", JsonString(frame->key));
  result.Add("svg", JsonStringOrNull(frame->svg));
  result.Add("moving", JsonArrayOfValues(moving));
  return result.Text();
}

// The angle a drag gives, or "" when the press took hold of nothing.
std::string DiagramDragOf(const val& request, double pressX, double pressY, double x, double y) {
  return DiagramDrag(DiagramRequestOf(request), {pressX, pressY}, {x, y}).value_or("");
}

std::string MoveAngleOf(const std::string& theta, int tenths) { return MoveAngle(theta, tenths).value_or(""); }

// {report, added}, both arrays of strings, as api.js hands them over.
std::string AdditionPlanOf(const val& request) {
  return AdditionPlanJson(Strings(request["report"]), Strings(request["added"]), pageLanguage);
}

std::string SpaceSectionsOf(const std::string& sigmaX, const std::string& sigmaY, const std::string& sigmaZ,
                            const std::string& tauXY, const std::string& tauYZ, const std::string& tauZX,
                            const std::string& nu, const std::string& k, const std::string& allowable,
                            const std::string& alpha, bool narrow) {
  return SpaceSectionsJson(sigmaX, sigmaY, sigmaZ, tauXY, tauYZ, tauZX, nu, k, allowable, alpha, narrow, pageLanguage);
}

}  // namespace

EMSCRIPTEN_BINDINGS(veltara) {
  // The calculation's rounding and fault reporting, as every front end sets
  // them before the first report.
  SetArithmeticMode();
  emscripten::function("setDecimalSeparator", &SetSeparator);
  emscripten::function("decimalSeparator", &Separator);
  emscripten::function("setLanguage", &SetLanguage);
  emscripten::function("language", &LanguageCode);
  emscripten::function("deriveInitialValuesJson", &DeriveInitialValuesJson);
  emscripten::function("solveReportJson", &SolveReportJson);
  emscripten::function("checkAnswersJson", &CheckAnswersJson);
  emscripten::function("reportRtf", &ReportRtf);
  emscripten::function("diagramSvg", &DiagramSvgOf);
  emscripten::function("spaceSectionsJson", &SpaceSectionsOf);
  emscripten::function("spaceDefaultsJson", &SpaceDefaultsJson);
  emscripten::function("diagramExplorerJson", &DiagramExplorerJson);
  emscripten::function("diagramDragText", &DiagramDragOf);
  emscripten::function("diagramFrameJson", &DiagramFrameJson);
  emscripten::function("moveAngleText", &MoveAngleOf);
  emscripten::function("explorerAngle", &ExplorerAngle);
  emscripten::function("additionPlanJson", &AdditionPlanOf);
  emscripten::function("notationOf", &NotationOf);
}

}  // namespace veltara::web
