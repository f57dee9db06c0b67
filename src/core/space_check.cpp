// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/space_check.h"

#include <algorithm>
#include <utility>

#include "core/decimal_separator.h"
#include "core/exact_decimal.h"
#include "core/exceptions.h"
#include "core/number_text.h"

namespace veltara {
namespace {

using Candidates = std::vector<Real>;

// B1 and B2 of the report, or nothing where its fault dropped them.
struct Plane {
  std::optional<Real> b1, b2;
};

// T(max/min) = (B1 − B2)/2: the report's own line may lie after its fault
// (τxy = 0 ends it at alfa2), B1 and B2 come before it.
Candidates T13AsInPlaneShear(const Plane& plane, SpaceQuantity q) {
  if (q != SpaceQuantity::T13 || !plane.b1 || !plane.b2) return {};
  return {(*plane.b1 - *plane.b2) / 2};
}

// S1, S2, S3 read off B1, B2, 0 with the 0 last, in the middle or first,
// whatever the signs.
Candidates ZeroOutOfOrder(const Plane& plane, SpaceQuantity q) {
  if (!plane.b1 || !plane.b2) return {};
  const std::size_t at = q == SpaceQuantity::S1 ? 0 : q == SpaceQuantity::S2 ? 1 : q == SpaceQuantity::S3 ? 2 : 3;
  if (at == 3) return {};
  const Real zeroLast[3] = {*plane.b1, *plane.b2, 0};
  const Real zeroMiddle[3] = {*plane.b1, 0, *plane.b2};
  const Real zeroFirst[3] = {0, *plane.b1, *plane.b2};
  return {zeroLast[at], zeroMiddle[at], zeroFirst[at]};
}

// √(B1² + B1·B2 + B2²) for √(B1² − B1·B2 + B2²).
Candidates MisesPlusSign(const Plane& plane, SpaceQuantity q) {
  if (q != SpaceQuantity::SeqIV || !plane.b1 || !plane.b2) return {};
  const Real b1 = *plane.b1, b2 = *plane.b2;
  const Real sum = (b1 * b1 + b1 * b2) + b2 * b2;
  if (IsNaN(sum) || IsInfinite(sum) || sum < 0) return {};
  return {RawSqrt(sum)};
}

Candidates TrescaAsT13(const SpaceFigures& space, SpaceQuantity q) {
  if (q != SpaceQuantity::SeqIII || !space.value(SpaceQuantity::T13)) return {};
  return {*space.value(SpaceQuantity::T13)};
}

// An answer's right digits, written with fewer than the 3 the rule asks for.
bool RoundedTooCoarsely(std::string_view text, Real exact, const Presentation& presentation) {
  const int written = SignificantDigitsWritten(text, presentation);
  if (written <= 0 || written >= 3) return false;
  NumberReading reading = ReadNumberText(text, presentation);
  while (!reading.digits.empty() && reading.digits.back() == '0') reading.digits.pop_back();
  return DecimalDigits{reading.negative, reading.digits, reading.exponent} == RoundedDecimal(exact, written);
}

bool Near(Real candidate, Real exact) {
  // Within the rule's 0.5 %: a mistake that gives (nearly) the right value is no hint.
  constexpr Real kShare = FromParts(0xA3D70A3D70A3D70A, -71);  // 0.005
  return RawAbs(candidate - exact) <= kShare * RawAbs(exact);
}

Mistake LikeliestMistake(const SpaceFigures& space, const Plane& plane, SpaceQuantity q, std::string_view text,
                         const Presentation& presentation) {
  const Real exact = *space.value(q);
  const std::pair<Mistake, Candidates> families[] = {
      {Mistake::T13AsInPlaneShear, T13AsInPlaneShear(plane, q)},
      {Mistake::ZeroOutOfOrder, ZeroOutOfOrder(plane, q)},
      {Mistake::MisesPlusSign, MisesPlusSign(plane, q)},
      {Mistake::TrescaAsT13, TrescaAsT13(space, q)},
  };
  for (const auto& [mistake, candidates] : families) {
    for (const Real& candidate : candidates) {
      if (IsNaN(candidate) || IsInfinite(candidate) || Near(candidate, exact)) continue;
      if (AnswerMatches(text, candidate, false, presentation)) return mistake;
    }
  }
  return RoundedTooCoarsely(text, exact, presentation) ? Mistake::RoundedTooCoarsely : Mistake::None;
}

SpaceAnswerCheck Judge(const SpaceFigures& space, const Plane& plane, const SpaceStudentAnswer& answer,
                       const Presentation& presentation) {
  const SpaceQuantity q = answer.quantity;
  if (!space.value(q)) return {q, Verdict::NotDefined};
  if (AnswerMatches(answer.text, *space.value(q), false, presentation)) return {q, Verdict::Right};
  return {q, Verdict::Wrong, LikeliestMistake(space, plane, q, answer.text, presentation)};
}

}  // namespace

std::optional<SpaceQuantity> SpaceAnswerQuantity(std::string_view name) {
  for (SpaceQuantity quantity : kSpaceAnswerableQuantities) {
    if (name == SpaceQuantityName(quantity)) return quantity;
  }
  return std::nullopt;
}

std::vector<SpaceAnswerCheck> CheckSpaceAnswers(const InitialValues& exercise,
                                                std::span<const SpaceStudentAnswer> answers) {
  return CheckSpaceAnswers(exercise, answers, CurrentPresentation());
}

std::vector<SpaceAnswerCheck> CheckSpaceAnswers(const InitialValues& exercise,
                                                std::span<const SpaceStudentAnswer> answers,
                                                const Presentation& presentation) {
  const StressFigures report = SolveStressFigures(exercise, presentation);
  const SpaceFigures space = SolveSpaceFigures(PlaneSpaceTexts(exercise, presentation), presentation);
  const Plane plane{report.value(Quantity::B1), report.value(Quantity::B2)};
  // Every answer is read before any is judged: a text that is no number
  // fails the whole check.
  for (const SpaceStudentAnswer& answer : answers) {
    try {
      TextToNumber(answer.text, presentation);
    } catch (const EConvertError& error) {
      throw EConvertError(std::string(SpaceQuantityName(answer.quantity)) + ": " + error.message());
    }
  }
  std::vector<SpaceAnswerCheck> checks;
  checks.reserve(answers.size());
  for (const SpaceStudentAnswer& answer : answers) checks.push_back(Judge(space, plane, answer, presentation));
  return checks;
}

std::string SpaceVerdictText(const SpaceAnswerCheck& check, Language language) {
  return VerdictText({Quantity::Bn, check.verdict, check.mistake}, language);
}

}  // namespace veltara
