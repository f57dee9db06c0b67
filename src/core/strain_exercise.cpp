// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/strain_exercise.h"

#include "core/decimal_separator.h"
#include "core/initial_values.h"
#include "core/utf8.h"

namespace veltara {

StrainDerivation DeriveStrainExercise(std::string_view facultyNumber) {
  return DeriveStrainExercise(facultyNumber, CurrentPresentation());
}

StrainDerivation DeriveStrainExercise(std::string_view facultyNumber, const Presentation& presentation) {
  // The plane derivation decides whether the number gives an exercise, so
  // that both fail alike.
  Derivation plane = DeriveInitialValues(facultyNumber);
  if (!plane.succeeded()) return {std::nullopt, std::move(plane.failure)};
  // Only reached once the plane derivation has succeeded, which is what makes it valid to index
  // the first four characters and read them as digits; it must stay below that check.
  const int d1 = facultyNumber[0] - '0', d2 = facultyNumber[1] - '0';
  const int d3 = facultyNumber[2] - '0', d4 = facultyNumber[3] - '0';
  const auto sign = [](int power) { return power % 2 == 0 ? 1 : -1; };
  static constexpr const char* kKinds[3] = {"rectangular", "delta", "30/75/120"};
  StrainExercise exercise;
  exercise.rosette = kKinds[d4 % 3];
  exercise.ea = std::to_string(sign(d1) * (300 + 170 * d2));
  // With d1 d2 d3 = 2, 1, 5 the odd d2 makes the reading negative: −(200 + 650 + 20) = −870. The
  // constant term keeps the magnitude at 200 or more, so no choice of digits gives a zero reading.
  exercise.eb = std::to_string(sign(d2) * (200 + 130 * d3 + 10 * d1));
  exercise.ec = std::to_string(sign(d3 + d4) * (250 + 150 * d4));
  const bool steel = d3 % 2 == 0;
  exercise.e = steel ? "200000" : "70000";
  exercise.nu = "0" + utf8::Encode(presentation.separator) + (steel ? "3" : "33");
  return {exercise, std::nullopt};
}

StrainTexts StrainExerciseTexts(const StrainExercise& exercise) {
  // The empty fifth text is θ: Convert then leaves the angle unset.
  return {exercise.rosette, exercise.ea, exercise.eb, exercise.ec, "", exercise.e, exercise.nu};
}

}  // namespace veltara
