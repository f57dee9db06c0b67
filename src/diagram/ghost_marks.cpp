// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/ghost_marks.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/exceptions.h"
#include "core/number_text.h"
#include "core/self_check.h"
#include "diagram/geometry.h"
#include "diagram/notation.h"

namespace veltara::diagram {
namespace {

// Turns a student's wrong answers into marks on the circle. GhostMarks has JudgedWrong sort out
// each answer, scales the value by the model's exponent and places a mark by the kind of quantity.
// Bn and Tn are held back until all answers are read, because together they make one point.
// Positions go through Within, and names and legends are put into the notation at the end.
constexpr double kDegreesPerRadian = 57.29577951308232;

// A student's wrong answer: its value as typed, and what the self-check says.
struct Wrong {
  Quantity quantity;
  std::string text;
  Real value;
  std::string verdict;
};

// Empty for every verdict but Wrong, and for a text that does not convert, so the caller needs no
// handling of its own for either.
std::optional<Wrong> JudgedWrong(const MohrModel& model, const GhostAnswer& answer, Language language) {
  try {
    const AnswerCheck check = JudgeAnswer(model.figures, answer.quantity, answer.text);
    if (check.verdict != Verdict::Wrong) return std::nullopt;
    return Wrong{answer.quantity, answer.text, TextToNumber(answer.text), VerdictText(check, language)};
  } catch (const EConvertError&) {
    return std::nullopt;  // no number: the self-check window said so already
  }
}

// Each coordinate is clamped separately: with sigmaMax 20, a point at (25; 3) moves to (20; 3) and
// keeps its height.
Point Within(const MohrModel& m, Point p) {
  return {std::clamp(p.sigma, m.sigmaMin, m.sigmaMax), std::clamp(p.tau, m.tauMin, m.tauMax)};
}

std::string Prime(const char* name) { return std::string(name) + "′"; }

}  // namespace

std::vector<GhostMark> GhostMarks(const MohrModel& model, const std::vector<GhostAnswer>& answers,
                                  Language language) {
  std::vector<GhostMark> marks;
  std::optional<Wrong> bn, tn;
  for (const GhostAnswer& answer : answers) {
    std::optional<Wrong> wrong = JudgedWrong(model, answer, language);
    if (!wrong) continue;
    const double v = Scaled(wrong->value, model.exponent);
    // Built before the switch, which may move `wrong` away. It quotes the answer as typed, while
    // the mark's place uses the scaled value.
    const std::string legend = Prime(AnswerName(wrong->quantity)) + " = " + wrong->text + ": " + wrong->verdict;
    switch (wrong->quantity) {
      // Of several wrong answers for Bn the last one counts, and likewise for Tn; the other
      // quantities add a mark for each answer.
      case Quantity::Bn: bn = std::move(wrong); break;
      case Quantity::Tn: tn = std::move(wrong); break;
      case Quantity::B1:
      case Quantity::B2: marks.push_back({Within(model, {v, 0}), Prime(AnswerName(wrong->quantity)), legend}); break;
      case Quantity::Bsr: marks.push_back({Within(model, {v, 0}), "C′", legend}); break;
      case Quantity::TauExtreme:
        if (model.centre) marks.push_back({Within(model, {model.centre->sigma, v}), "Tmax′", legend});
        break;
      case Quantity::Alfa1:
      case Quantity::Alfa2:
        // A circle of radius 0 gives X no direction to turn from, and fmod of an infinite angle is
        // not a number. For 8, 12.6 and 4, X lies at about −119.9° from the centre, so an angle of
        // 59.95° turns it by 119.9° to 0°, which is B1.
        if (model.centre && model.radius > 0 && std::isfinite(ToDouble(wrong->value))) {
          // Where X lands turned by twice the student's angle: B1 (or B2) for the right one.
          const double from = std::atan2(model.x->tau - model.centre->tau, model.x->sigma - model.centre->sigma);
          // Whole turns are dropped before doubling, which leaves the place unchanged: 370°
          // becomes 10°, a turn of 20°.
          const double turn = from + 2 * std::fmod(ToDouble(wrong->value), 360.0) / kDegreesPerRadian;
          const Point at{model.centre->sigma + model.radius * std::cos(turn), model.radius * std::sin(turn)};
          marks.push_back({Within(model, at), "2·" + Prime(AnswerName(wrong->quantity)), legend});
        }
        break;
      default: break;
    }
  }
  // One N′ for a wrong Bn, a wrong Tn or both, the right value standing in for the other.
  if ((bn || tn) && model.n) {
    // With the right N at (13.51; −3.31) and only Bn wrong, as 15, the mark stands at (15; −3.31).
    const Point at{bn ? Scaled(bn->value, model.exponent) : model.n->sigma,
                   tn ? Scaled(tn->value, model.exponent) : model.n->tau};
    std::string legend;
    for (const std::optional<Wrong>* w : {&bn, &tn}) {
      if (!*w) continue;
      legend += (legend.empty() ? "" : "; ") + Prime(AnswerName((*w)->quantity)) + " = " + (*w)->text + ": " +
                (*w)->verdict;
    }
    // N′ goes to the front of the list, whatever order the answers came in.
    marks.insert(marks.begin(), {Within(model, at), "N′", legend});
  }
  for (GhostMark& mark : marks) {
    mark.name = InNotation(std::move(mark.name), language);
    mark.legend = InNotation(std::move(mark.legend), language);
  }
  return marks;
}

}  // namespace veltara::diagram
