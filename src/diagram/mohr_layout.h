// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The diagram laid out once: from the model (mohr_model.h) to the display
// list (display_list.h) that every back end paints. Plain C++, no font engine:
// texts are measured with the font's own metrics (font_metrics.h).
//
// The design, 1200 × 880: Mohr's circle with its axes and points at the left,
// the legend with the report's numbers at the right, the three element
// drawings below, the sign convention at the foot.
//
// Labels are placed here, so that no text overlaps another (ticks, axis
// titles, the legend and the element drawings included) and no text covers a
// point of the circle: points that fall on one spot get one label naming them
// all ("C = N = X = Y = B1 = B2 = Tmax = Tmin" when R = 0); a label tries the
// side away from the circle's centre first, then every other side, further
// and further out, with a thin leader line once it stands off its point. A
// tick whose number would cover a point or another text keeps its mark and
// loses its number.

#include <optional>
#include <string>
#include <vector>

#include "core/presentation.h"
#include "core/self_check.h"
#include "core/stress_report.h"
#include "diagram/angle_sweep.h"
#include "diagram/display_list.h"
#include "diagram/mohr_model.h"

namespace veltara::diagram {

// What the picture shows beside the circle, its axes and its points.
struct DiagramParts {
  bool construction = true;  // the X–Y diameter, the radius to N, the 2α and 2·alfa1 arcs
  bool elements = true;      // the three element drawings
  bool labels = true;        // the names at points and arrows, and the legend
};

// The step of the construction the picture stops at: the whole picture.
inline constexpr int kAllSteps = 0;


// A student's answer to a self-check, to stand where the student put it on
// the circle when it is wrong (ghost_marks.h judges it against the picture's
// own figures and names its mistake).
struct GhostAnswer {
  Quantity quantity = Quantity::Bn;
  std::string text;  // as typed, in the current decimal separator
};

// Everything a front end chooses about the picture, in one description that
// crosses every boundary whole (the window, the command line, the page).
// The defaults are the whole picture of the exercise's α.
//
// A step (construction_steps.h) shows the construction up to it, with the
// steps' texts as the legend. An angle θ (angle_sweep.h) shows the explorer:
// the whole picture with N, the arc and the turned element at θ, and the
// curves Bn(θ), Tn(θ) with their cursor in place of the other two elements;
// it takes precedence over a step. A θ that is no number draws the picture
// without it, saying so.
//
// A narrow screen shows the picture's named views one below the other, each
// as wide as the screen (display_list.h). For it the picture comes in a
// narrow form: the same design, but the circle's region narrower (plane.h),
// its ticks' numbers and the arcs' names a little larger, and the curves and
// the sign convention in the first element's column, below the elements
// (the curves' values at the cursor on lines of their own, the convention
// wrapped), so that on a phone the texts of those views are as large as the
// legend's and the elements'. That column runs on below the design
// (DisplayList::height). The legend and the elements are where the design
// has them.
struct DiagramView {
  DiagramParts parts;
  int step = kAllSteps;               // 1 … 7 shows the construction up to that step
  std::optional<std::string> theta;   // the explorer's angle as the α box takes it; none: no explorer
  std::vector<GhostAnswer> ghosts;    // none: the picture shows no student's answer
  bool narrow = false;                // the narrow screen's form
  Language language = Language::kBulgarian;  // of the layout's own words (titles, foot, explorer, notes)
};

// The angle at which a front end shows the values "Bn(θ) = …", "Tn(θ) = …"
// beside the view's picture: θ, or before θ moves the exercise's α; none at
// a step of the construction, whose legend keeps an answer hidden until its
// step comes.
//   θ "23.5" → "23.5"; no θ, the whole picture → α "37"; no θ, step 4 → none
std::optional<std::string> ValuesAngleOf(const MohrModel& model, const DiagramView& view);

// Where the view puts the explorer's handles (angle_sweep.h), for a drag.
const ExplorerPlaces& ExplorerPlacesOf(const DiagramView& view);

DisplayList LayOutMohrDiagram(const MohrModel& model, const DiagramView& view = {});
// The same, with the report at the view's θ solved already by the caller
// (SweepAt(model, *view.theta), angle_sweep.h), as a drag's frame has it;
// null for a θ that is no number. Left unread without θ or for a general state.
DisplayList LayOutMohrDiagram(const MohrModel& model, const DiagramView& view, const AngleSweep* sweepAtTheta);

}  // namespace veltara::diagram
