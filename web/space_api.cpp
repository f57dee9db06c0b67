// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/space_api.h"

#include <utility>

#include "core/decimal_separator.h"
#include "core/exceptions.h"
#include "core/field_number.h"
#include "core/number_text.h"
#include "core/strength_parameters.h"
#include "core/report_addition.h"
#include "core/texts.h"
#include "core/utf8.h"
#include "diagram/mohr_layout.h"
#include "diagram/mohr_model.h"
#include "diagram/svg_writer.h"
#include "web/json_text.h"
#include "web/page_api.h"

namespace veltara::web {
namespace {

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

struct Field {
  const char* key;
  const char* symbol;  // as the panel and the report write it
  std::string SpaceTexts::*text;
  bool onPanel;        // false: a value box of the main form
};

// In the order the core reads them, so the first bad text named here is the
// one whose failure the core reported.
const Field kFields[] = {
    {"sigmaX", "σx", &SpaceTexts::sigmaX, false},   {"sigmaY", "σy", &SpaceTexts::sigmaY, false},
    {"sigmaZ", "σz", &SpaceTexts::sigmaZ, true},    {"tauXY", "τxy", &SpaceTexts::tauXY, false},
    {"tauYZ", "τyz", &SpaceTexts::tauYZ, true},     {"tauZX", "τzx", &SpaceTexts::tauZX, true},
    {"nu", "ν", &SpaceTexts::nu, true},             {"k", "k", &SpaceTexts::k, true},
    {"allowable", "[σ]", &SpaceTexts::allowable, true},
};

}  // namespace

SpaceTexts DefaultFieldTexts() { return DefaultSpaceTexts(); }

std::string SpaceDefaultsJson() {
  const SpaceTexts texts = DefaultFieldTexts();
  JsonObject result;
  for (const Field& field : kFields) {
    if (field.onPanel) result.Add(field.key, JsonString(texts.*field.text));
  }
  return result.Text();
}

SpaceResult SolveSpaceTexts(SpaceTexts texts, Language language) {
  if (IsBlank(texts.allowable)) texts.allowable.clear();
  SpaceResult result;
  const auto refuse = [&](const Field& field, const std::string& message) {
    result.error = ErrorBoxText(message);
    result.field = field.key;
    return result;
  };
  // In the core's order, so that the first bad text is named: the panel's
  // fields in either decimal mark, the main form's boxes by the report's rule.
  for (const Field& field : kFields) {
    std::string& text = texts.*field.text;
    if (field.text == &SpaceTexts::allowable && text.empty()) continue;
    if (field.onPanel) {
      std::optional<std::string> read = FieldNumberText(text);
      if (!read) {
        return refuse(field, Say(WordsOf(TextId::kFieldNotANumber, {Words::Same(field.symbol), Words::Same(QuotedPrefix(text))}),
                                 language));
      }
      text = std::move(*read);
      continue;
    }
    try {
      TextToNumber(text);
    } catch (const Exception& failure) {
      return refuse(field, std::string(field.symbol) + ": " + ShortenedMessage(failure.message(), text));
    }
  }
  if (const std::optional<ParameterFault> fault = FindParameterFault(texts)) {
    constexpr const char* kKeys[] = {"nu", "k", "allowable"};
    for (const Field& field : kFields) {
      if (std::string(field.key) == kKeys[static_cast<int>(fault->parameter)]) {
        return refuse(field, ParameterFaultText(*fault, field.symbol, language));
      }
    }
  }
  SpaceSolution solution = SolveSpaceSections(texts, language);  // every text converts: it throws nothing
  result.complete = !EndedByFault(solution.sections);
  for (ReportEvent& event : solution.sections) {
    if (event.isLine()) result.lines.push_back(std::move(event.text));
  }
  result.figures = std::move(solution.figures);
  return result;
}

std::string SpacePictureSvg(const InitialValues& exercise, const SpaceFigures& figures, bool narrow,
                            Language language) {
  std::optional<StressFigures> plane;
  try {
    plane = SolveStressFigures(exercise);
  } catch (const Exception&) {
    // No report to draw: "Реши:" names the box; the three circles need none of it.
  }
  const diagram::MohrModel model =
      plane ? diagram::BuildMohrModel(*plane, &figures, language) : diagram::BuildSpaceModel(figures, language);
  // The design's own size, as the diagram panel's: the page scales it.
  diagram::DiagramView view;
  view.narrow = narrow;
  view.language = language;
  return diagram::WriteSvg(diagram::LayOutMohrDiagram(model, view), static_cast<int>(diagram::kDesignWidth),
                           static_cast<int>(diagram::kDesignHeight));
}

std::string SpaceSectionsJson(const std::string& sigmaX, const std::string& sigmaY, const std::string& sigmaZ,
                              const std::string& tauXY, const std::string& tauYZ, const std::string& tauZX,
                              const std::string& nu, const std::string& k, const std::string& allowable,
                              const std::string& alpha, bool narrow, Language language) {
  const SpaceResult solved =
      SolveSpaceTexts({sigmaX, sigmaY, sigmaZ, tauXY, tauYZ, tauZX, nu, k, allowable}, language);
  std::optional<std::string> svg;
  if (solved.figures) svg = SpacePictureSvg({sigmaX, sigmaY, tauXY, alpha}, *solved.figures, narrow, language);
  JsonObject result;
  result.Add("error", JsonStringOrNull(solved.error));
  result.Add("field", JsonStringOrNull(solved.field));
  result.Add("lines", JsonArray(solved.lines));
  result.Add("complete", solved.complete ? "true" : "false");
  result.Add("svg", JsonStringOrNull(svg));
  return result.Text();
}

std::string AdditionPlanJson(const std::vector<std::string>& report, const std::vector<std::string>& added,
                             Language language) {
  const AdditionPlan plan = PlanAddition(report, added);
  const char* kind = "added";
  TextId note = TextId::kSectionsAdded;
  if (plan.kind == AdditionKind::kReplaced) {
    kind = "replaced";
    note = TextId::kSectionsReplaced;
  }
  if (plan.kind == AdditionKind::kAppendedAfterChange) {
    kind = "appendedAfterChange";
    note = TextId::kSectionsAppendedAfterChange;
  }
  JsonObject result;
  result.Add("kind", JsonString(kind));
  result.Add("first", std::to_string(plan.first));
  result.Add("count", std::to_string(plan.count));
  // The desktop window's note (AdditionNote) in the page's language.
  result.Add("note", JsonString(SayOnTwoLines(WordsOf(note), language)));
  return result.Text();
}

}  // namespace veltara::web
