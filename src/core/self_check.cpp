// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/self_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/decimal_separator.h"
#include "core/exceptions.h"
#include "core/number_text.h"
#include "core/utf8.h"

namespace veltara {
namespace {

// The report's constants: the extended value nearest π and exactly twice it.
constexpr long double kPi = 0xC90FDAA22168C235p-62L;
constexpr long double kTwoPi = 0xC90FDAA22168C235p-61L;

constexpr int kLeastDigits = 3;               // fewer written digits are judged as 3
constexpr long double kStressTolerance = 0.005L;  // 0.5 % of the exact value
constexpr long double kAngleTolerance = 0.05L;    // degrees
// Below this share of the largest input stress a result is the trace of the
// report's π constant (cos 90° is not quite 0), not a stress of its own.
constexpr long double kRoundingTrace = 1e-12L;

// A decimal number as its significant digits: value = ±0.digits × 10^exponent.
// No leading or trailing zeros in `digits`; empty for zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  long exponent = 0;

  bool operator==(const Decimal& other) const {
    if (digits.empty() || other.digits.empty()) return digits.empty() && other.digits.empty();
    return negative == other.negative && digits == other.digits && exponent == other.exponent;
  }
};

void StripTrailingZeros(std::string& digits) {
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

// Reads a text that TextToNumber accepted. `written` gets the significant digits
// it writes, trailing zeros included.
Decimal ReadDecimal(std::string_view text, int* written = nullptr) {
  const std::string_view s = utf8::UpToNul(text);
  const std::string separator = utf8::Encode(DecimalSeparator());
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  Decimal number;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) number.negative = s[i++] == '-';

  std::string mantissa;
  long beforePoint = -1;  // digits before the separator; -1 until one is seen
  while (i < s.size()) {
    if (s[i] >= '0' && s[i] <= '9') {
      mantissa += s[i++];
    } else if (beforePoint < 0 && s.substr(i).starts_with(separator)) {
      beforePoint = static_cast<long>(mantissa.size());
      i += separator.size();
    } else {
      break;
    }
  }
  if (beforePoint < 0) beforePoint = static_cast<long>(mantissa.size());

  long exponent = 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
    // TextToNumber stops at 500 and more; the cap only keeps the long in range.
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && exponent < 100000) exponent = exponent * 10 + (s[i++] - '0');
    if (negativeExponent) exponent = -exponent;
  }

  const std::size_t leadingZeros = std::min(mantissa.find_first_not_of('0'), mantissa.size());
  number.digits = mantissa.substr(leadingZeros);
  number.exponent = beforePoint - static_cast<long>(leadingZeros) + exponent;
  if (written != nullptr) *written = static_cast<int>(number.digits.size());
  StripTrailingZeros(number.digits);
  return number;
}

// The value rounded to `digits` significant digits (correctly, by the C
// library's %Le: only compared, never shown). Any separator the C locale puts
// in is skipped with the other non-digits.
Decimal RoundTo(long double value, int digits) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%.*Le", std::clamp(digits, 1, 40) - 1, std::fabs(value));
  Decimal number;
  number.negative = std::signbit(value);
  const char* p = buffer;
  for (; *p != '\0' && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') number.digits += *p;
  }
  number.exponent = (*p == 'e' ? std::strtol(p + 1, nullptr, 10) : 0) + 1;
  const std::size_t leadingZeros = std::min(number.digits.find_first_not_of('0'), number.digits.size());
  number.digits.erase(0, leadingZeros);  // only a zero value has any
  StripTrailingZeros(number.digits);
  return number;
}

bool WithinTolerance(long double answer, long double exact, bool angle) {
  const long double tolerance = angle ? kAngleTolerance : kStressTolerance * std::fabs(exact);
  return std::fabs(answer - exact) <= tolerance;
}

bool IsAngle(Quantity quantity) { return quantity == Quantity::Alfa1 || quantity == Quantity::Alfa2; }

// ---- the mistakes ------------------------------------------------------------
//
// Each family gives the values a student making that mistake would write for a
// quantity (none when the mistake does not touch it). Those that change an
// input run the report's formulas again in plain long double: these values are
// only compared with, so a fault may give an infinity or a NaN, which matches
// nothing.

using Candidates = std::vector<long double>;

struct Recomputed {
  long double bn, tn, alfa1, alfa2;
};

// The report's formulas for the quantities a changed input moves; phi is the
// double angle in radians.
Recomputed Recompute(long double sx, long double sy, long double txy, long double phi) {
  const long double c = std::cos(phi), s = std::sin(phi);
  const long double d = (sx - sy) / 2, m = (sx + sy) / 2;
  const long double r = std::sqrt(txy * txy + d * d);
  const long double t1 = txy / ((r + m) - sy), t2 = txy / ((m - r) - sy);
  return {(c * d + m) + s * txy, s * d - c * txy, (std::atan(t1) * 360) / kTwoPi, (std::atan(t2) * 360) / kTwoPi};
}

std::optional<long double> Pick(const Recomputed& values, Quantity quantity) {
  switch (quantity) {
    case Quantity::Bn: return values.bn;
    case Quantity::Tn: return values.tn;
    case Quantity::Alfa1: return values.alfa1;
    case Quantity::Alfa2: return values.alfa2;
    default: return std::nullopt;
  }
}

// The double angle φ = 2α in radians, as the report forms it.
long double DoubleAngle(const StressInputs& in) { return (((in.alpha * 2) * kPi) / 360) * 2; }

Candidates FromInputs(long double sx, long double sy, long double txy, long double phi, Quantity quantity) {
  const std::optional<long double> value = Pick(Recompute(sx, sy, txy, phi), quantity);
  return value ? Candidates{*value} : Candidates{};
}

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
    const Candidates asRadians = FromInputs(in.sigmaX, in.sigmaY, in.tauXY, in.alpha * 2, q);
    const Candidates twiceConverted =
        FromInputs(in.sigmaX, in.sigmaY, in.tauXY, DoubleAngle(in) * kPi / 180, q);
    return {asRadians[0], twiceConverted[0]};
  }
  if (IsAngle(q) && f.value(q)) return {*f.value(q) * kPi / 180, *f.value(q) * 180 / kPi};
  return {};
}

Candidates TauSignFlipped(const StressFigures& f, Quantity q) {
  const StressInputs& in = f.inputs;
  return FromInputs(in.sigmaX, in.sigmaY, -in.tauXY, DoubleAngle(in), q);
}

Candidates SigmasSwapped(const StressFigures& f, Quantity q) {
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
bool RoundedTooCoarsely(std::string_view answerText, long double exact) {
  int written = 0;
  const Decimal answer = ReadDecimal(answerText, &written);
  return written > 0 && written < kLeastDigits && answer == RoundTo(exact, written);
}

long double LargestStress(const StressInputs& in) {
  return std::max({std::fabs(in.sigmaX), std::fabs(in.sigmaY), std::fabs(in.tauXY)});
}

Mistake LikeliestMistake(const StressFigures& figures, Quantity quantity, std::string_view answerText) {
  const long double exact = *figures.value(quantity);
  const bool angle = IsAngle(quantity);
  for (const MistakeFamily& family : kMistakeFamilies) {
    for (long double candidate : family.candidates(figures, quantity)) {
      // A mistake that gives the right value here cannot be told from it.
      if (!std::isfinite(candidate) || WithinTolerance(candidate, exact, angle)) continue;
      if (AnswerMatches(answerText, candidate, angle)) return family.mistake;
    }
  }
  if (RoundedTooCoarsely(answerText, exact)) return Mistake::RoundedTooCoarsely;
  return Mistake::None;
}

void ConvertAnswer(Quantity quantity, std::string_view text) {
  try {
    TextToNumber(text);
  } catch (const EConvertError& error) {
    throw EConvertError(std::string(AnswerName(quantity)) + ": " + error.message());
  }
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
  return std::nullopt;
}

int SignificantDigitsWritten(std::string_view answerText) {
  int written = 0;
  ReadDecimal(answerText, &written);
  return written;
}

bool AnswerMatches(std::string_view answerText, long double exact, bool angle) {
  int written = 0;
  const Decimal answer = ReadDecimal(answerText, &written);
  if (answer == RoundTo(exact, std::max(written, kLeastDigits))) return true;
  return WithinTolerance(TextToNumber(answerText), exact, angle);
}

AnswerCheck JudgeAnswer(const StressFigures& figures, Quantity quantity, std::string_view answerText) {
  ConvertAnswer(quantity, answerText);
  if (!figures.value(quantity)) return {quantity, Verdict::NotDefined};
  const long double exact = *figures.value(quantity);
  const bool angle = IsAngle(quantity);
  const bool trace = !angle && std::fabs(exact) <= kRoundingTrace * LargestStress(figures.inputs);
  if (AnswerMatches(answerText, exact, angle) || (trace && AnswerMatches(answerText, 0.0L, angle))) {
    return {quantity, Verdict::Right};
  }
  return {quantity, Verdict::Wrong, LikeliestMistake(figures, quantity, answerText)};
}

std::vector<AnswerCheck> CheckAnswers(const InitialValues& exercise, std::span<const StudentAnswer> answers) {
  const StressFigures figures = SolveStressFigures(exercise);
  for (const StudentAnswer& answer : answers) ConvertAnswer(answer.quantity, answer.text);
  std::vector<AnswerCheck> checks;
  checks.reserve(answers.size());
  for (const StudentAnswer& answer : answers) checks.push_back(JudgeAnswer(figures, answer.quantity, answer.text));
  return checks;
}

Wording VerdictWording(Verdict verdict) {
  switch (verdict) {
    case Verdict::Right: return {"right", "вярно", "vqrno"};
    case Verdict::Wrong: return {"wrong", "грешно", "gre6no"};
    case Verdict::NotDefined:
      return {"not defined for this exercise", "не е определено за тази задача", "ne e opredeleno za tazi zada4a"};
  }
  return {"", "", ""};
}

Wording MistakeWording(Mistake mistake) {
  switch (mistake) {
    case Mistake::None: return {"", "", ""};
    case Mistake::AlphaForDoubleAngle:
      return {"α was used where 2α belongs", "използван е ъгълът alfa там, където трябва 2alfa",
              "izpolzvan e ygylyt alfa tam, kydeto trqbva 2alfa"};
    case Mistake::DegreesRadiansMixedUp:
      return {"degrees and radians are mixed up", "объркани са градуси и радиани", "obyrkani sa gradusi i radiani"};
    case Mistake::TauSignFlipped:
      return {"the sign of τxy is flipped", "знакът на Txy е обърнат", "znakyt na Txy e obyrnat"};
    case Mistake::SigmasSwapped:
      return {"σx and σy are swapped", "разменени са Bx и By", "razmeneni sa Bx i By"};
    case Mistake::PrincipalsSwapped:
      return {"B1 and B2 are swapped (B1 is the larger)", "разменени са B1 и B2 (B1 е по-голямото)",
              "razmeneni sa B1 i B2 (B1 e po-golqmoto)"};
    case Mistake::DirectionsSwapped:
      return {"alfa1 and alfa2 are swapped", "разменени са alfa1 и alfa2", "razmeneni sa alfa1 i alfa2"};
    case Mistake::DirectionOffBy90:
      return {"the angle is off by 90°", "ъгълът е отместен с 90°", "ygylyt e otmesten s 90°"};
    case Mistake::TnSignReversed:
      return {"the sign of Tn is reversed", "знакът на Tn е обратен", "znakyt na Tn e obraten"};
    case Mistake::DiameterForRadius:
      return {"T(max/min) is the radius of Mohr's circle, not its diameter",
              "T(max/min) е радиусът на кръга на Мор, а не диаметърът му",
              "T(max/min) e radiusyt na kryga na Mor, a ne diametyryt mu"};
    case Mistake::RoundedTooCoarsely:
      return {"rounded too coarsely: write at least 3 significant digits",
              "закръглено е твърде грубо: пишете поне 3 значещи цифри",
              "zakrygleno e tvyrde grubo: pi6ete pone 3 zna4e6ti cifri"};
  }
  return {"", "", ""};
}

}  // namespace veltara
