// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pieces a model of the picture is made of (mohr_model.h), apart so
// that the parts building a model (principal_circles.h) share them without
// including the whole model.

#include <string>

#include "diagram/display_list.h"

namespace veltara::diagram {

// A point of the (σ, τ) plane, in the model's scaled units.
struct Point {
  double sigma = 0;
  double tau = 0;
};

// A line of the legend and its colour: the ink, or the colour of the part
// of the picture it gives the number of.
struct LegendLine {
  std::string text;
  Role role = Role::kInk;
};

}  // namespace veltara::diagram
