// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/field_number.h"
#include "core/self_check.h"

#include <algorithm>
#include <utility>

#include "core/decimal_separator.h"
#include "core/exact_decimal.h"
#include "core/exceptions.h"
#include "core/number_text.h"

namespace veltara {
namespace {

constexpr int kLeastDigits = 3;  // fewer written digits are judged as 3
constexpr Real kStressTolerance = FromParts(0xA3D70A3D70A3D70A, -71);  // 0.005: 0.5 % of the exact value
constexpr Real kAngleTolerance = FromParts(0xCCCCCCCCCCCCCCCD, -68);   // 0.05, in degrees
// Below this share of the largest input stress a result is the trace of the
// report's π constant (cos 90° is not quite 0), not a stress of its own.
constexpr Real kRoundingTrace = FromParts(0x8CBCCC096F5088CC, -103);  // 1e-12

// A typed answer, read once: its value and the significant digits it writes.
struct Answer {
  Real value;
  DecimalDigits written;     // trailing zeros dropped, for comparing digit by digit
  int writtenDigits = 0;     // trailing zeros counted: "13.50" writes 4 digits
};

Answer ReadAnswer(std::string_view text, const Presentation& presentation) {
  NumberReading reading = ReadNumberText(text, presentation);
  Answer answer{reading.value, {reading.negative, std::move(reading.digits), reading.exponent}, 0};
  answer.writtenDigits = static_cast<int>(answer.written.digits.size());
  while (!answer.written.digits.empty() && answer.written.digits.back() == '0') answer.written.digits.pop_back();
  return answer;
}

// Equal as numbers: every zero is equal to every other, whatever its sign.
bool SameDecimal(const DecimalDigits& a, const DecimalDigits& b) {
  if (a.digits.empty() || b.digits.empty()) return a.digits.empty() && b.digits.empty();
  return a == b;
}

bool WithinTolerance(Real answer, Real exact, bool angle) {
  const Real tolerance = angle ? kAngleTolerance : kStressTolerance * RawAbs(exact);
  return RawAbs(answer - exact) <= tolerance;
}

// The rule of right answers, for an answer already read.
bool Matches(const Answer& answer, Real exact, bool angle) {
  if (SameDecimal(answer.written, RoundedDecimal(exact, std::max(answer.writtenDigits, kLeastDigits)))) return true;
  return WithinTolerance(answer.value, exact, angle);
}

bool IsAngle(Quantity quantity) { return quantity == Quantity::Alfa1 || quantity == Quantity::Alfa2; }

// ---- the mistakes ------------------------------------------------------------
//
// Each family gives the values a student making that mistake would write for a
// quantity (none when the mistake does not touch it). Those that change an
// input run the report's own calculation on the changed inputs
// (SolveStressFiguresAt): a quantity it cannot compute there gives nothing.
// These values are only compared with, never shown.

using Candidates = std::vector<Real>;

Candidates FromInputs(Real sx, Real sy, Real txy, Real doubleAngle, Quantity quantity) {
  if (IsNaN(doubleAngle) || IsInfinite(doubleAngle)) return {};
  const StressFigures changed = SolveStressFiguresAt(sx, sy, txy, doubleAngle);
  if (!changed.value(quantity)) return {};
  return {*changed.value(quantity)};
}

// Only the quantities of the plane at α and the principal directions change
// with an input; B1, B2, T and Bsr under the same change are no mistake of
// their own kind.
bool MovesWithInputs(Quantity q) {
  return q == Quantity::Bn || q == Quantity::Tn || q == Quantity::Alfa1 || q == Quantity::Alfa2;
}

// The double angle φ = 2α the report takes; the exercise converted, so it
// does not overflow.
Real DoubleAngle(const StressInputs& in) { return ReportDoubleAngle(in.alpha); }

Candidates AlphaForDoubleAngle(const StressFigures& f, Quantity q) {
  if (q != Quantity::Bn && q != Quantity::Tn) return {};
  const StressInputs& in = f.inputs;
  return FromInputs(in.sigmaX, in.sigmaY, in.tauXY, DoubleAngle(in) / 2, q);
}

// The angle's number read in the other unit, on the way in (Bn, Tn) or on the
// way out (alfa1, alfa2).
Candidates DegreesRadiansMixedUp(const StressFigures& f, Quantity q) {
  const StressInputs& in = f.inputs;
  if (q == Quantity::Bn || q == Quantity::Tn) {
    Candidates both = FromInputs(in.sigmaX, in.sigmaY, in.tauXY, in.alpha * 2, q);
    const Candidates twiceConverted = FromInputs(in.sigmaX, in.sigmaY, in.tauXY, DoubleAngle(in) * kReportPi / 180, q);
    both.insert(both.end(), twiceConverted.begin(), twiceConverted.end());
    return both;
  }
  if (IsAngle(q) && f.value(q)) return {*f.value(q) * kReportPi / 180, *f.value(q) * 180 / kReportPi};
  return {};
}

Candidates TauSignFlipped(const StressFigures& f, Quantity q) {
  if (!MovesWithInputs(q)) return {};
  const StressInputs& in = f.inputs;
  return FromInputs(in.sigmaX, in.sigmaY, -in.tauXY, DoubleAngle(in), q);
}

Candidates SigmasSwapped(const StressFigures& f, Quantity q) {
  if (!MovesWithInputs(q)) return {};
  const StressInputs& in = f.inputs;
  return FromInputs(in.sigmaY, in.sigmaX, in.tauXY, DoubleAngle(in), q);
}

// The other one of a pair, when its line was reached.
Candidates Other(const StressFigures& f, Quantity q, Quantity a, Quantity b) {
  const Quantity other = q == a ? b : q == b ? a : q;
  if (other == q || !f.value(other)) return {};
  return {*f.value(other)};
}

Candidates PrincipalsSwapped(const StressFigures& f, Quantity q) { return Other(f, q, Quantity::B1, Quantity::B2); }

Candidates DirectionsSwapped(const StressFigures& f, Quantity q) {
  return Other(f, q, Quantity::Alfa1, Quantity::Alfa2);
}

Candidates DirectionOffBy90(const StressFigures& f, Quantity q) {
  if (!IsAngle(q) || !f.value(q)) return {};
  return {*f.value(q) + 90, *f.value(q) - 90};
}

Candidates TnSignReversed(const StressFigures& f, Quantity q) {
  if (q != Quantity::Tn || !f.value(q)) return {};
  return {-*f.value(q)};
}

Candidates DiameterForRadius(const StressFigures& f, Quantity q) {
  if (q != Quantity::TauExtreme || !f.value(q)) return {};
  return {*f.value(q) * 2};
}

struct MistakeFamily {
  Mistake mistake;
  Candidates (*candidates)(const StressFigures&, Quantity);
};

// The order is the order of preference when two fit the same answer. The sign
// mistakes come first: they are the commonest, and in about one exercise in a
// hundred a degree mix-up lands within 0.5 % of the flipped τxy's Bn by chance.
constexpr MistakeFamily kMistakeFamilies[] = {
    {Mistake::TauSignFlipped, TauSignFlipped},
    {Mistake::SigmasSwapped, SigmasSwapped},
    {Mistake::AlphaForDoubleAngle, AlphaForDoubleAngle},
    {Mistake::DegreesRadiansMixedUp, DegreesRadiansMixedUp},
    {Mistake::PrincipalsSwapped, PrincipalsSwapped},
    {Mistake::DirectionsSwapped, DirectionsSwapped},
    {Mistake::DirectionOffBy90, DirectionOffBy90},
    {Mistake::TnSignReversed, TnSignReversed},
    {Mistake::DiameterForRadius, DiameterForRadius},
};

// A right value written with fewer than the 3 digits the rule asks for.
bool RoundedTooCoarsely(const Answer& answer, Real exact) {
  return answer.writtenDigits > 0 && answer.writtenDigits < kLeastDigits &&
         SameDecimal(answer.written, RoundedDecimal(exact, answer.writtenDigits));
}

Real LargestStress(const StressInputs& in) {
  return std::max({RawAbs(in.sigmaX), RawAbs(in.sigmaY), RawAbs(in.tauXY)});
}

Mistake LikeliestMistake(const StressFigures& figures, Quantity quantity, const Answer& answer) {
  const Real exact = *figures.value(quantity);
  const bool angle = IsAngle(quantity);
  for (const MistakeFamily& family : kMistakeFamilies) {
    for (const Real& candidate : family.candidates(figures, quantity)) {
      // A mistake that gives the right value here cannot be told from it.
      if (IsNaN(candidate) || IsInfinite(candidate) || WithinTolerance(candidate, exact, angle)) continue;
      if (Matches(answer, candidate, angle)) return family.mistake;
    }
  }
  if (RoundedTooCoarsely(answer, exact)) return Mistake::RoundedTooCoarsely;
  return Mistake::None;
}

// The answer read, or its failure named after the quantity.
Answer ConvertAnswer(Quantity quantity, std::string_view text, const Presentation& presentation) {
  try {
    return ReadAnswer(text, presentation);
  } catch (const EConvertError& error) {
    throw EConvertError(std::string(AnswerName(quantity)) + ": " + error.message());
  }
}

AnswerCheck Judge(const StressFigures& figures, Quantity quantity, const Answer& answer) {
  if (!figures.value(quantity)) return {quantity, Verdict::NotDefined};
  const Real exact = *figures.value(quantity);
  const bool angle = IsAngle(quantity);
  const bool trace = !angle && RawAbs(exact) <= kRoundingTrace * LargestStress(figures.inputs);
  if (Matches(answer, exact, angle) || (trace && Matches(answer, 0, angle))) return {quantity, Verdict::Right};
  return {quantity, Verdict::Wrong, LikeliestMistake(figures, quantity, answer)};
}

}  // namespace

const char* AnswerName(Quantity quantity) {
  switch (quantity) {
    case Quantity::Bn: return "Bn";
    case Quantity::Tn: return "Tn";
    case Quantity::B1: return "B1";
    case Quantity::B2: return "B2";
    case Quantity::Alfa1: return "alfa1";
    case Quantity::Alfa2: return "alfa2";
    case Quantity::TauExtreme: return "T";
    case Quantity::Bsr: return "Bsr";
    default: return "";
  }
}

std::optional<Quantity> AnswerQuantity(std::string_view name) {
  if (name == "T(max/min)") return Quantity::TauExtreme;
  for (Quantity quantity : kAnswerableQuantities) {
    if (name == AnswerName(quantity)) return quantity;
  }
  // The English report's names, as it prints them and in ASCII.
  struct EnglishName {
    std::string_view printed, ascii;
    Quantity quantity;
  };
  static constexpr EnglishName kEnglishNames[] = {
      {"σn", "sn", Quantity::Bn},           {"τn", "tn", Quantity::Tn},
      {"σ1", "s1", Quantity::B1},           {"σ2", "s2", Quantity::B2},
      {"θp1", "thetap1", Quantity::Alfa1},  {"θp2", "thetap2", Quantity::Alfa2},
      {"τmax", "tmax", Quantity::TauExtreme}, {"σavg", "savg", Quantity::Bsr},
  };
  for (const EnglishName& english : kEnglishNames) {
    if (name == english.printed || name == english.ascii) return english.quantity;
  }
  return std::nullopt;
}

int SignificantDigitsWritten(std::string_view answerText) {
  return SignificantDigitsWritten(answerText, CurrentPresentation());
}

int SignificantDigitsWritten(std::string_view answerText, const Presentation& presentation) {
  return ReadAnswer(answerText, presentation).writtenDigits;
}

bool AnswerMatches(std::string_view answerText, Real exact, bool angle) {
  return AnswerMatches(answerText, exact, angle, CurrentPresentation());
}

bool AnswerMatches(std::string_view answerText, Real exact, bool angle, const Presentation& presentation) {
  return Matches(ReadAnswer(answerText, presentation), exact, angle);
}

AnswerCheck JudgeAnswer(const StressFigures& figures, Quantity quantity, std::string_view answerText) {
  return JudgeAnswer(figures, quantity, answerText, CurrentPresentation());
}

AnswerCheck JudgeAnswer(const StressFigures& figures, Quantity quantity, std::string_view answerText,
                        const Presentation& presentation) {
  return Judge(figures, quantity, ConvertAnswer(quantity, answerText, presentation));
}

std::vector<AnswerCheck> CheckAnswers(const InitialValues& exercise, std::span<const StudentAnswer> answers) {
  return CheckAnswers(exercise, answers, CurrentPresentation());
}

std::vector<AnswerCheck> CheckAnswers(const InitialValues& exercise, std::span<const StudentAnswer> answers,
                                      const Presentation& presentation) {
  const StressFigures figures = SolveStressFigures(exercise, presentation);
  // Every answer is read before any is judged, so a text that is no number
  // fails the whole check and judges nothing.
  std::vector<Answer> read;
  read.reserve(answers.size());
  for (const StudentAnswer& answer : answers) read.push_back(ConvertAnswer(answer.quantity, answer.text, presentation));
  std::vector<AnswerCheck> checks;
  checks.reserve(answers.size());
  for (std::size_t i = 0; i < answers.size(); ++i) checks.push_back(Judge(figures, answers[i].quantity, read[i]));
  return checks;
}

std::vector<AnswerCheck> CheckFieldAnswers(const InitialValues& exercise, std::vector<StudentAnswer>& answers) {
  const StressFigures figures = SolveStressFigures(exercise);
  for (StudentAnswer& answer : answers) answer.text = ReadFieldNumber(AnswerName(answer.quantity), answer.text);
  std::vector<AnswerCheck> checks;
  checks.reserve(answers.size());
  for (const StudentAnswer& answer : answers) {
    const Answer read = ConvertAnswer(answer.quantity, answer.text, CurrentPresentation());
    checks.push_back(Judge(figures, answer.quantity, read));
  }
  return checks;
}

Words VerdictWords(Verdict verdict) {
  switch (verdict) {
    case Verdict::Right: return WordsOf(TextId::kVerdictRight);
    case Verdict::Wrong: return WordsOf(TextId::kVerdictWrong);
    case Verdict::NotDefined: return WordsOf(TextId::kVerdictNotDefined);
  }
  return {};
}

namespace {

const char* MarkOf(Verdict verdict) {
  switch (verdict) {
    case Verdict::Right: return "[+]";
    case Verdict::Wrong: return "[X]";
    case Verdict::NotDefined: return "[?]";
  }
  return "";
}

}  // namespace

std::string VerdictText(const AnswerCheck& check, Language language) {
  const Words verdict = VerdictWords(check.verdict);
  if (check.mistake == Mistake::None) return Say(verdict, language, MarkOf(check.verdict));
  return Say(WordsOf(TextId::kVerdictHinted, {verdict, MistakeWords(check.mistake)}), language, MarkOf(check.verdict));
}

Words MistakeWords(Mistake mistake) {
  switch (mistake) {
    case Mistake::None: return {};
    case Mistake::AlphaForDoubleAngle: return WordsOf(TextId::kMistakeAlphaForDoubleAngle);
    case Mistake::DegreesRadiansMixedUp: return WordsOf(TextId::kMistakeDegreesRadiansMixedUp);
    case Mistake::TauSignFlipped: return WordsOf(TextId::kMistakeTauSignFlipped);
    case Mistake::SigmasSwapped: return WordsOf(TextId::kMistakeSigmasSwapped);
    case Mistake::PrincipalsSwapped: return WordsOf(TextId::kMistakePrincipalsSwapped);
    case Mistake::DirectionsSwapped: return WordsOf(TextId::kMistakeDirectionsSwapped);
    case Mistake::DirectionOffBy90: return WordsOf(TextId::kMistakeDirectionOffBy90);
    case Mistake::TnSignReversed: return WordsOf(TextId::kMistakeTnSignReversed);
    case Mistake::DiameterForRadius: return WordsOf(TextId::kMistakeDiameterForRadius);
    case Mistake::RoundedTooCoarsely: return WordsOf(TextId::kMistakeRoundedTooCoarsely);
    case Mistake::T13AsInPlaneShear: return WordsOf(TextId::kMistakeT13AsInPlaneShear);
    case Mistake::ZeroOutOfOrder: return WordsOf(TextId::kMistakeZeroOutOfOrder);
    case Mistake::MisesPlusSign: return WordsOf(TextId::kMistakeMisesPlusSign);
    case Mistake::TrescaAsT13: return WordsOf(TextId::kMistakeTrescaAsT13);
  }
  return {};
}

}  // namespace veltara
