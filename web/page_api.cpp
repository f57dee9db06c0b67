// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/page_api.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/exceptions.h"
#include "core/field_number.h"
#include "core/number_text.h"
#include "core/rtf_writer.h"
#include "core/texts.h"
#include "diagram/mohr_model.h"
#include "diagram/svg_writer.h"

namespace veltara::web {
namespace {

const char* KindOf(Verdict verdict) {
  switch (verdict) {
    case Verdict::Right: return "right";
    case Verdict::Wrong: return "wrong";
    case Verdict::NotDefined: return "not-defined";
  }
  return "";
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

// The request's view, worded in the request's language.
diagram::DiagramView ViewOf(const DiagramRequest& request) {
  diagram::DiagramView view = request.view;
  view.language = request.presentation.language;
  return view;
}

}  // namespace

std::string ShortenedMessage(const std::string& message, const std::string& text) {
  const std::string quoted = "'" + text + "'";
  const std::size_t at = message.find(quoted);
  if (at == std::string::npos) return message;
  return message.substr(0, at) + "'" + QuotedPrefix(text) + "'" + message.substr(at + quoted.size());
}

std::optional<std::string> BoxError(const InitialValues& boxes) {
  const std::pair<const char*, const std::string*> order[] = {
      {"α", &boxes.alpha}, {"σx", &boxes.sigmaX}, {"σy", &boxes.sigmaY}, {"τxy", &boxes.tauXY}};
  for (const auto& [name, text] : order) {
    try {
      TextToNumber(*text);
    } catch (const Exception& failure) {
      return ErrorBoxText(std::string(name) + ": " + ShortenedMessage(failure.message(), *text));
    }
  }
  return std::nullopt;
}

DerivedBoxes DeriveBoxes(const std::string& facultyNumber, const std::string& variant, Language language) {
  DerivedBoxes result;
  const std::optional<int> parsed = variant.empty() ? std::optional<int>(0) : ParseVariant(variant);
  if (!parsed) {
    result.error = Say(WordsOf(TextId::kBadVariantField, {Words::Same(QuotedPrefix(variant))}), language);
    return result;
  }
  const Derivation derivation = DeriveInitialValues(facultyNumber, *parsed);
  if (*parsed != 0) result.variantLine = Say(WordsOf(TextId::kVariantLine, {Words::Same(std::to_string(*parsed))}), language);
  const InitialValues& values = derivation.values;
  const std::string* produced[] = {&values.sigmaX, &values.sigmaY, &values.tauXY, &values.alpha};
  for (int i = 0; i < derivation.produced; ++i) result.boxes.push_back(*produced[i]);
  if (!derivation.succeeded()) {
    if (language == Language::kEnglish) {
      result.faultLines = {Text(TextId::kFacultyNumberFault, language)};
    } else {
      result.faultLines = {kFacultyNumberFaultCyrillic, kFacultyNumberFaultLatin};
    }
  }
  return result;
}

std::string ErrorBoxText(const std::string& message) {
  // Bytes compare as the window compares characters: every byte of a
  // character beyond ASCII lies above '.'.
  if (message.empty() || static_cast<unsigned char>(message.back()) <= '.') return message;
  return message + '.';
}

Solution SolveBoxes(const InitialValues& boxes, Language language) {
  Solution solution;
  try {
    StressSolution solved = SolveStressReport(boxes, language);
    for (ReportEvent& event : solved.report) {
      if (event.isLine()) solution.lines.push_back(std::move(event.text));
    }
    solution.figures = std::move(solved.figures);
  } catch (const Exception& failure) {
    // Only the conversions throw (a box that is not a number, an α that
    // overflows in radians): the error box names the box.
    solution.error = BoxError(boxes).value_or(ErrorBoxText(failure.message()));
  }
  return solution;
}

std::string ShownAnswerName(Quantity quantity, Language language) {
  if (language == Language::kBulgarian) return AnswerName(quantity);
  switch (quantity) {
    case Quantity::Bn: return "sn";
    case Quantity::Tn: return "tn";
    case Quantity::B1: return "s1";
    case Quantity::B2: return "s2";
    case Quantity::Alfa1: return "thetap1";
    case Quantity::Alfa2: return "thetap2";
    case Quantity::TauExtreme: return "tmax";
    case Quantity::Bsr: return "savg";
    default: return AnswerName(quantity);
  }
}

CheckResult CheckBoxes(const InitialValues& exercise, const std::vector<std::pair<std::string, std::string>>& answers,
                       Language language) {
  CheckResult result;
  std::vector<StudentAnswer> filled;
  for (const auto& [name, text] : answers) {
    if (IsBlank(text)) continue;
    const std::optional<Quantity> quantity = AnswerQuantity(name);
    if (!quantity) {
      result.error = "'" + name + "' is not an answer of the report";
      return result;
    }
    filled.push_back({*quantity, text});
  }
  if (filled.empty()) return result;
  // The exercise's boxes first, named; then each answer, in either decimal
  // mark, read as the report reads its own numbers.
  if ((result.error = BoxError(exercise))) return result;
  // An answer that is no number is named as the page's language names it
  // (the core's own message is the default form's).
  for (const StudentAnswer& answer : filled) {
    if (FieldNumberText(answer.text)) continue;
    result.error = ErrorBoxText(Say(WordsOf(TextId::kFieldNotANumber, {Words::Same(ShownAnswerName(answer.quantity, language)),
                                                                       Words::Same(QuotedPrefix(answer.text))}),
                                    language));
    return result;
  }
  try {
    for (const AnswerCheck& check : CheckFieldAnswers(exercise, filled)) {
      result.verdicts.push_back({AnswerName(check.quantity), KindOf(check.verdict), VerdictText(check, language)});
    }
  } catch (const Exception& failure) {
    result.error = ErrorBoxText(failure.message());  // an answer that is no number, or α overflowing in radians
    return result;
  }
  for (const StudentAnswer& answer : filled) result.answers.emplace_back(AnswerName(answer.quantity), answer.text);
  return result;
}

std::string ExplorerAngle(const std::string& typed) { return FieldNumberText(typed).value_or(typed); }

std::string LinesRtf(const std::vector<std::string>& lines) {
  std::vector<rtf::Paragraph> paragraphs;
  paragraphs.reserve(lines.size());
  for (const std::string& line : lines) {
    rtf::Paragraph& paragraph = paragraphs.emplace_back();
    // An empty line keeps the area's format too, as the desktop writes it.
    paragraph.runs.push_back(rtf::Run{rtf::CharFormat{}, line, std::nullopt});
  }
  return rtf::WriteDocument(paragraphs);
}

std::optional<std::string> DiagramSvg(const DiagramRequest& request) {
  StressFigures figures;
  try {
    figures = SolveStressFigures(request.exercise);
  } catch (const Exception&) {
    return std::nullopt;  // "Реши:" showed this failure already, and drew nothing
  }
  const diagram::MohrModel model = diagram::BuildMohrModel(figures, nullptr, request.presentation.language);
  // The command line's default size is the design's own: the same bytes.
  return diagram::WriteSvg(diagram::LayOutMohrDiagram(model, ViewOf(request)),
                           static_cast<int>(diagram::kDesignWidth), static_cast<int>(diagram::kDesignHeight));
}

namespace {

// A drag asks for the picture of one exercise at every move, and twice a
// move (the angle under the pointer on the picture it pressed, then the frame
// at that angle): the exercise's report is solved once and kept until its
// boxes, the decimal separator that reads them or the language that words
// them change; and the two
// latest angles' reports stay beside it, the pressed one and the newest.
struct Solved {
  bool filled = false;
  InitialValues exercise;
  char32_t separator = 0;  // of the request's presentation
  Language language = Language::kBulgarian;
  std::optional<diagram::MohrModel> model;
  std::array<std::pair<std::string, std::optional<diagram::AngleSweep>>, 2> sweeps;  // the newest first
  std::size_t sweepCount = 0;
};

Solved& SolvedFor(const DiagramRequest& request) {
  static Solved last;
  const Presentation& presentation = request.presentation;
  if (last.filled && last.exercise == request.exercise && last.separator == presentation.separator &&
      last.language == presentation.language) {
    return last;
  }
  last.filled = false;  // stays so if the solve throws anything but its faults
  last.sweepCount = 0;
  try {
    last.model = diagram::BuildMohrModel(SolveStressFigures(request.exercise), nullptr, presentation.language);
  } catch (const Exception&) {
    last.model = std::nullopt;
  }
  last.exercise = request.exercise;
  last.separator = presentation.separator;
  last.language = presentation.language;
  last.filled = true;
  return last;
}

const std::optional<diagram::MohrModel>& ModelOf(const DiagramRequest& request) { return SolvedFor(request).model; }

// The report at θ for the request's exercise (which has a model).
const std::optional<diagram::AngleSweep>& SweepOf(const DiagramRequest& request, const std::string& theta) {
  Solved& solved = SolvedFor(request);
  for (std::size_t k = 0; k < solved.sweepCount; ++k) {
    if (solved.sweeps[k].first == theta) return solved.sweeps[k].second;
  }
  solved.sweeps[1] = std::move(solved.sweeps[0]);
  solved.sweeps[0] = {theta, diagram::SweepAt(*solved.model, theta)};
  solved.sweepCount = std::min<std::size_t>(solved.sweepCount + 1, solved.sweeps.size());
  return solved.sweeps[0].second;
}

ExplorerTexts ExplorerOf(const DiagramRequest& request) {
  const diagram::MohrModel& model = *ModelOf(request);
  ExplorerTexts texts{diagram::SnapAngles(model.figures), {}, {}};
  // Before θ moves, at the exercise's α, as the field shows it (not at a step).
  if (const std::optional<std::string> angle = diagram::ValuesAngleOf(model, request.view)) {
    if (const std::optional<diagram::AngleSweep>& sweep = SweepOf(request, *angle)) {
      texts.bn = sweep->bn;
      texts.tn = sweep->tn;
    }
  }
  return texts;
}

}  // namespace

std::optional<ExplorerTexts> DiagramExplorer(const DiagramRequest& request) {
  const std::optional<diagram::MohrModel>& model = ModelOf(request);
  if (!model) return std::nullopt;
  return ExplorerOf(request);
}

std::optional<DiagramFrame> DiagramFrameOf(const DiagramRequest& request, const std::string& shownKey) {
  const std::optional<diagram::MohrModel>& model = ModelOf(request);
  if (!model) return std::nullopt;
  DiagramFrame frame{ExplorerOf(request), {}, {}, {}};
  const diagram::AngleSweep* sweep = nullptr;
  if (request.view.theta) {
    if (const std::optional<diagram::AngleSweep>& at = SweepOf(request, *request.view.theta)) sweep = &*at;
  }
  diagram::SvgPatch patch = diagram::WriteSvgPatch(diagram::LayOutMohrDiagram(*model, ViewOf(request), sweep),
                                                   static_cast<int>(diagram::kDesignWidth),
                                                   static_cast<int>(diagram::kDesignHeight), shownKey);
  frame.key = std::move(patch.fixedKey);
  if (frame.key != shownKey) frame.svg = std::move(patch.whole);
  frame.moving = std::move(patch.moving);
  return frame;
}

std::optional<std::string> DiagramDrag(const DiagramRequest& request, diagram::Vec press, diagram::Vec at) {
  const std::optional<diagram::MohrModel>& model = ModelOf(request);
  if (!model) return std::nullopt;
  const std::optional<diagram::AngleSweep>& sweep =
      SweepOf(request, request.view.theta.value_or(model->figures.inputs.alphaText));
  if (!sweep) return std::nullopt;
  const diagram::ExplorerPlaces& places = diagram::ExplorerPlacesOf(request.view);
  const diagram::Handle handle = diagram::HandleAt(*sweep, press, places);
  // Without the explorer the picture has no curves and its element is the
  // exercise's: only N is a handle there.
  if (handle == diagram::Handle::kNone || (!request.view.theta && handle != diagram::Handle::kPoint)) {
    return std::nullopt;
  }
  return diagram::DraggedAngle(*sweep, handle, at, places);
}

std::optional<std::string> MoveAngle(const std::string& theta, int tenths) {
  try {
    ReportDoubleAngle(TextToNumber(theta));
    return diagram::MovedAngle(theta, tenths);
  } catch (const Exception&) {
    return std::nullopt;
  }
}

}  // namespace veltara::web
