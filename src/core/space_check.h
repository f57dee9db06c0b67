// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The self-check of the state in space: a student's S1, S2, S3, T13,
// Seq(III) and Seq(IV) for the exercise's plane state (σz = τyz = τzx = 0),
// judged by the same rule of right answers as the report's (self_check.h):
// the exact value rounded to as many significant digits as the answer writes
// (at least 3) equals it, or it lies within 0.5 % of the exact value. The
// exact values are those of the report's sections 4 and 5, so the check can
// never disagree with them.
//
// A wrong answer names the first of these mistakes that gives it:
//   T13 taken as T(max/min), when B1 and B2 have one sign;
//   the principal stress 0 put in the wrong place (B1, B2, 0 or B1, 0, B2
//     or 0, B1, B2 taken as S1, S2, S3 whatever their signs);
//   Seq(IV) with +S1·S2 in place of −S1·S2;
//   Seq(III) taken as T13;
// then a right value rounded to fewer than 3 digits. A mistake that gives the
// right value for this exercise is no hint. For σx 100, σy 50, τxy 0:
//   T13 "25" → wrong, T13AsInPlaneShear     S2 "0" → wrong, ZeroOutOfOrder
//   Seq(IV) "132.3" → wrong, MisesPlusSign  Seq(III) "50" → wrong, TrescaAsT13
//   S1 "100", T13 "50", Seq(IV) "86.6" → right
//
// Failures, in this order: the exercise's texts convert as the report
// converts them (EConvertError, EOverflow), then the answers in the order
// given: EConvertError "<name>: '<text>' is not a valid floating point value".

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/self_check.h"
#include "core/stress_space.h"

namespace veltara {

// The quantities of the state in space a student can answer.
inline constexpr SpaceQuantity kSpaceAnswerableQuantities[] = {
    SpaceQuantity::S1, SpaceQuantity::S2, SpaceQuantity::S3,
    SpaceQuantity::T13, SpaceQuantity::SeqIII, SpaceQuantity::SeqIV,
};

// The quantity an answer name stands for: "S1", "S2", "S3", "T13",
// "Seq(III)", "Seq(IV)"; nothing for any other text.
std::optional<SpaceQuantity> SpaceAnswerQuantity(std::string_view name);

struct SpaceStudentAnswer {
  SpaceQuantity quantity;
  std::string text;  // as typed, in the current decimal separator
};

struct SpaceAnswerCheck {
  SpaceQuantity quantity;
  Verdict verdict;
  Mistake mistake = Mistake::None;

  bool operator==(const SpaceAnswerCheck&) const = default;
};

// One result per answer, in the order given. Throws as said above.
std::vector<SpaceAnswerCheck> CheckSpaceAnswers(const InitialValues& exercise,
                                                std::span<const SpaceStudentAnswer> answers);
// The same with every number read with the presentation's separator.
std::vector<SpaceAnswerCheck> CheckSpaceAnswers(const InitialValues& exercise,
                                                std::span<const SpaceStudentAnswer> answers,
                                                const Presentation& presentation);

// The same verdict's one text, as VerdictText gives it (self_check.h).
std::string SpaceVerdictText(const SpaceAnswerCheck& check, Language language);

}  // namespace veltara
