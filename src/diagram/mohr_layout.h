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

#include "diagram/display_list.h"
#include "diagram/mohr_model.h"

namespace veltara::diagram {

// What the picture shows beside the circle, its axes and its points.
struct DiagramParts {
  bool construction = true;  // the X–Y diameter, the radius to N, the 2α and 2·alfa1 arcs
  bool elements = true;      // the three element drawings
  bool labels = true;        // the names at points and arrows, and the legend
};

DisplayList LayOutMohrDiagram(const MohrModel& model, DiagramParts parts = {});

}  // namespace veltara::diagram
