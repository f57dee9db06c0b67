// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Self-check: a student's hand-computed answers judged against the report.
//
// The student solves their exercise by hand and types some of the report's
// results: Bn, Tn, B1, B2, alfa1, alfa2, T (T(max/min)) and Bsr. Each answer
// comes back right, wrong (with the most likely mistake when one fits), or not
// defined for this exercise. The right value is never shown, so checking does
// not end the exercise.
//
// The right values are the report's own: the extended values of
// SolveStressFigures, so the check can never disagree with the report.
//
// Right: the exact value rounded to as many significant digits as the answer
// writes (at least 3) equals the answer, or the answer lies within 0.5 % of the
// exact value (0.05° for alfa1 and alfa2). For an exercise with σx 8, σy 12.6,
// τxy 4, α 37 (Bn = 13.5110808653742…, alfa1 = 59.9494509193073…):
//   Bn "13.5", "13.51", "13.45" (0.45 %), "13.5110808653742" → right
//   Bn "13.44" (0.53 %), "-13.5" → wrong
//   alfa1 "59.9" (0.049°), "59.95" → right      alfa1 "59.89", "60" → wrong
// A stress whose exact value is below 1e-12 of the exercise's largest stress is
// the rounding left by the report's π constant (not π itself): "0" is right
// for it as well.
//
// Wrong: the answer is compared with what each mistake gives, in this order,
// by the same rule; the first that fits is the hint:
//   the sign of τxy flipped (Bn, Tn, alfa)    σx and σy swapped (Bn, Tn, alfa)
//   α used where 2α belongs (Bn, Tn)          degrees and radians mixed up
//   B1 and B2 swapped                         alfa1 and alfa2 swapped
//   alfa off by 90°                           the sign of Tn reversed
//   T(max/min) as the diameter (2R)           a right value rounded too
//                                             coarsely (fewer than 3 digits)
// A mistake that gives (nearly) the right value for this exercise is no hint.
// For the exercise above Bn = 5.821 is "the sign of τxy is flipped", Tn = 3.313
// is "the sign of Tn is reversed" and B1 = 15 is "rounded too coarsely".
//
// Not defined: a quantity whose report line a calculation fault dropped (τxy = 0,
// for instance): the report ends with its two error lines before it.
//
// Failures, in this order: the exercise's texts convert as the report converts
// them (EConvertError naming the first bad one of α, σx, σy, τxy; EOverflow when
// α overflows in radians); then the answers in the order given, by TextToNumber
// with the current decimal separator: EConvertError "<name>: '<text>' is not a
// valid floating point value" for the first that is not a number. A failure
// judges nothing.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/initial_values.h"
#include "core/presentation.h"
#include "core/texts.h"
#include "core/stress_report.h"

namespace veltara {

// The report's quantities a student can answer, in the report's order.
inline constexpr Quantity kAnswerableQuantities[] = {
    Quantity::Bn, Quantity::Tn, Quantity::B1, Quantity::B2,
    Quantity::Alfa1, Quantity::Alfa2, Quantity::TauExtreme, Quantity::Bsr,
};

// The answer's name as the report writes it: "Bn", "Tn", "B1", "B2", "alfa1",
// "alfa2", "T", "Bsr". Only for the answerable quantities.
const char* AnswerName(Quantity quantity);

// The quantity an answer name stands for: the names above, and "T(max/min)"
// for T; the English report's σn, τn, σ1, σ2, θp1, θp2, τmax, σavg and their
// ASCII forms sn, tn, s1, s2, thetap1, thetap2, tmax, savg; nothing for any
// other text (names are case-sensitive, as the report's: S1 is the state in
// space's, s1 the plane's σ1).
std::optional<Quantity> AnswerQuantity(std::string_view name);

struct StudentAnswer {
  Quantity quantity;
  std::string text;  // as typed, in the current decimal separator
};

enum class Verdict { Right, Wrong, NotDefined };

enum class Mistake {
  None,  // right, not defined, or wrong with nothing that fits
  AlphaForDoubleAngle,
  DegreesRadiansMixedUp,
  TauSignFlipped,
  SigmasSwapped,
  PrincipalsSwapped,
  DirectionsSwapped,
  DirectionOffBy90,
  TnSignReversed,
  DiameterForRadius,
  RoundedTooCoarsely,
  // The state in space (space_check.h):
  T13AsInPlaneShear,   // T13 taken as T(max/min), though B1 and B2 have one sign
  ZeroOutOfOrder,      // the principal stress 0 put in the wrong place of S1 ≥ S2 ≥ S3
  MisesPlusSign,       // Seq(IV) with +S1·S2 in place of −S1·S2
  TrescaAsT13,         // Seq(III) taken as T13
};

struct AnswerCheck {
  Quantity quantity;
  Verdict verdict;
  Mistake mistake = Mistake::None;

  bool operator==(const AnswerCheck&) const = default;
};

// One result per answer, in the order given. Throws as said above.
std::vector<AnswerCheck> CheckAnswers(const InitialValues& exercise, std::span<const StudentAnswer> answers);
// The same with the exercise's and the answers' numbers read with the
// presentation's separator; the form above takes the process's.
std::vector<AnswerCheck> CheckAnswers(const InitialValues& exercise, std::span<const StudentAnswer> answers,
                                      const Presentation& presentation);

// The answers as typed into the self-check's own fields (the window's, the
// page's): the exercise's texts convert first, as above; then each answer is
// read in either decimal mark (core/field_number.h), and the first that is
// no number throws EConvertError naming it in both scripts
// ("Bn: „13.5x“ не е число (Bn: "13.5x" ne e 4islo)"); then all are judged
// as CheckAnswers judges them. Each answer's text becomes the report's
// reading of it ("13,51" for "13.51" where the separator is ','), for
// whatever shows the answers next (the diagram's marks).
std::vector<AnswerCheck> CheckFieldAnswers(const InitialValues& exercise, std::vector<StudentAnswer>& answers);

// The judgement of one answer against figures already solved; throws the
// answer's EConvertError when the text is not a number.
AnswerCheck JudgeAnswer(const StressFigures& figures, Quantity quantity, std::string_view answerText);
AnswerCheck JudgeAnswer(const StressFigures& figures, Quantity quantity, std::string_view answerText,
                        const Presentation& presentation);

// What a verdict or mistake says, from the catalogue (core/texts.h): in
// English (the command line) and in the program's bilingual manner:
// Bulgarian, then its informal Latin transliteration.
Words VerdictWords(Verdict verdict);
Words MistakeWords(Mistake mistake);  // empty texts for Mistake::None

// A verdict is shown in a Language (core/presentation.h): English (the
// command line), or Bulgarian with its Latin transliteration after it (the
// window and the page).

// The one text of a verdict every front end shows. In Bulgarian it leads
// with a mark that says the verdict without its colour ("[+]" right, "[X]"
// wrong, "[?]" not defined), then the word and the hint, then the same in
// Latin letters in parentheses; in English the word and the hint alone (the
// command line puts the answer's name before it).
//   right, kBulgarian                     → "[+] вярно (vqrno)"
//   wrong, TnSignReversed, kBulgarian     → "[X] грешно: знакът на Tn е обратен (gre6no: znakyt na Tn e obraten)"
//   wrong, TnSignReversed, kEnglish       → "wrong — the sign of Tn is reversed"
//   not defined, kEnglish                 → "not defined for this exercise"
std::string VerdictText(const AnswerCheck& check, Language language);

// ---- building blocks, open for tests ---------------------------------------

// Significant digits an answer text writes: the digits before any exponent,
// without the leading zeros ("13.50" → 4, "0.0025" → 2, "1.2E3" → 2, "0" → 0).
// The text must be one TextToNumber accepts with the current separator.
int SignificantDigitsWritten(std::string_view answerText);
int SignificantDigitsWritten(std::string_view answerText, const Presentation& presentation);

// The rule of right answers for one exact value; `angle` selects 0.05° instead
// of 0.5 %. The text must be one TextToNumber accepts.
bool AnswerMatches(std::string_view answerText, Real exact, bool angle);
bool AnswerMatches(std::string_view answerText, Real exact, bool angle, const Presentation& presentation);

}  // namespace veltara
