// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rosette exercise of a faculty number: the rosette's kind, its three
// readings in whole µε and the material (E in MPa, ν), from the number's
// first four digits d1 d2 d3 d4, the very digits the plane exercise takes
// (a number without four leading digits fails as it fails there). The plane
// exercise's derivation is not touched: each student has both.
//
//   rosette  d4 mod 3 = 0: rectangular (0/45/90)
//                       1: delta (0/60/120)
//                       2: 30/75/120 (a rectangular rosette glued turned by 30°,
//                          solved by the general system)
//   material d3 even: steel,     E = 200000, ν = 0.3
//            d3 odd:  aluminium, E = 70000,  ν = 0.33
//   εa = (−1)^d1      · (300 + 170·d2)          300 … 1830 µε
//   εb = (−1)^d2      · (200 + 130·d3 + 10·d1)  200 … 1460 µε
//   εc = (−1)^(d3+d4) · (250 + 150·d4)          250 … 1600 µε
//
//   "30861" → rectangular, εa −300, εb 1270, εc 1150, steel
//   "12345" → delta,       εa −640, εb 600,  εc −850,  aluminium
//   "12355" → 30/75/120,   εa −640, εb 600,  εc 1000,  aluminium
// ν is written with the presentation's decimal separator ("0,3" under ","),
// so that the section reads it back as it reads what is typed.
// (docs/strain.md says the same, for students and teachers.)

#include <optional>
#include <string>
#include <string_view>

#include "core/exceptions.h"
#include "core/strain_section.h"

namespace veltara {

// The exercise's texts, as section 6 takes them.
struct StrainExercise {
  std::string rosette;  // "rectangular", "delta" or "30/75/120"
  std::string ea, eb, ec;
  std::string e, nu;

  bool operator==(const StrainExercise&) const = default;
};

struct StrainDerivation {
  std::optional<StrainExercise> exercise;
  std::optional<EConvertError> failure;  // the plane derivation's, when the number gives no exercise
};

// Never throws.
StrainDerivation DeriveStrainExercise(std::string_view facultyNumber);
StrainDerivation DeriveStrainExercise(std::string_view facultyNumber, const Presentation& presentation);

// Section 6's texts of the exercise: its rosette and readings, E and ν, no θ.
StrainTexts StrainExerciseTexts(const StrainExercise& exercise);

}  // namespace veltara
