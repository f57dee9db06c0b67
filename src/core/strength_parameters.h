// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The strength theories' parameters, held to what they mean, so that no
// verdict is given for a material that cannot exist:
//   Poisson's ratio        0 ≤ ν ≤ 0.5   (0.5 is the incompressible material)
//   k = [σt]/[σc]          k > 0         (Mohr's theory divides by the compression's)
//   the allowable stress   [σ] > 0, or none (an empty text)
// The texts are read as the sections read them (TextToNumber, the current
// separator); one that is no number is not judged here, the sections'
// conversion names it. Every front end asks this before it solves:
//   ν "0.6", "-1", "1e300"; k "0", "-1", "1e300"; [σ] "-5", "0"  → refused
//   ν "0", "0.5"; k "0.25"; [σ] "160", ""                        → taken
// k has an upper bound too: a k of 1e300 is no ratio of two strengths of one
// material, and it takes the equivalent stress past any allowable one; the
// bound is 1000, far above any material's (cast iron's is about 0.25).

#include <optional>
#include <string>
#include <string_view>

#include "core/self_check.h"
#include "core/stress_space.h"

namespace veltara {

enum class StrengthParameter { kNu, kK, kAllowable };

struct ParameterFault {
  StrengthParameter parameter;
  std::string text;  // as given

  bool operator==(const ParameterFault&) const = default;
};

// The first parameter, in the order ν, k, [σ], whose number lies outside its
// range; none when all are inside or do not convert.
std::optional<ParameterFault> FindParameterFault(const SpaceTexts& texts);

// What is wrong, naming the parameter by `name` (the option, the field):
//   kEnglish:   "--nu: '0.6' is out of range: ν is from 0 to 0.5"
//   kBulgarian: "ν: „0.6“ е извън границите: ν е от 0 до 0.5 (ν: "0.6" e izvyn granicite: ν e ot 0 do 0.5)"
// The bounds are written with the current separator.
std::string ParameterFaultText(const ParameterFault& fault, std::string_view name, Language language);

}  // namespace veltara
