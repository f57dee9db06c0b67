// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The explorer: one angle θ that moves the point N on the circle, the element
// turned to θ and a cursor on the curves Bn(θ) and Tn(θ), plotted for θ from
// −90° to 90°.
//
// The values at θ are the report's own: the report's calculation run again at
// α = θ on the exercise's σx, σy and τxy (the same extended arithmetic, rules
// and 15 digits), so at θ = α they are the report's Bn(α) and Tn(α), character
// for character, and any θ gives what a fresh report at α = θ prints. The
// curves themselves are drawing only, sampled in double.
//
//   exercise 8, 12.6, 4, 37; θ "37"   → lines "Bn(37) = 13.5110808653742", "Tn(37) = -3.31345132392613"
//   θ "0"                              → "Bn(0) = 8", "Tn(0) = -4"
//   θ "abc"                            → nothing: θ is read as the α box is, and this is no number

#include <optional>
#include <string>
#include <vector>

#include "diagram/label_placer.h"
#include "diagram/mohr_model.h"

namespace veltara::diagram {

struct AngleSweep {
  std::string thetaText;  // as typed, copied verbatim into the texts as the report copies α
  double thetaDegrees = 0;  // θ folded into [−90°, 90°): where the cursor stands on the curves
  // The picture at θ: the report solved at α = θ, so N, the arc 2θ and the
  // turned element stand at θ; every other number is the exercise's.
  MohrModel model;
  std::string bn, tn;  // "Bn(θ) = …" and "Tn(θ) = …", or what stopped the report before them
  // The curves in the model's scaled units, one sample every 2° from −90° to 90°.
  std::vector<double> bnCurve, tnCurve;
};

inline constexpr int kSweepSamples = 91;

// The explorer at θ for a picture's exercise; nothing when θ is not a number
// as the α box reads it, or overflows in radians as α would.
std::optional<AngleSweep> SweepAt(const MohrModel& exercise, const std::string& thetaText);

// The curves with their cursor, and the values at the cursor, in `box`.
void LayOutCurves(Layout& layout, const AngleSweep& sweep, const Box& box);

}  // namespace veltara::diagram
