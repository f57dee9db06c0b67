// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The (σ, τ) plane of a model on the page: one scale for both axes, so the
// circle stays round, τ upwards, the model's view (mohr_model.h) fitted into
// a region less the room its axes' arrows and numbers take.
//
//   Plane plane(model, {20, 50, 720, 590});
//   plane.map({model.sigmaMin, model.tauMax}) → the top left corner of plane.visible()

#include <algorithm>

#include "diagram/display_list.h"
#include "diagram/geometry.h"
#include "diagram/mohr_model.h"

namespace veltara::diagram {

// The circle's region of the design, its axes included.
inline constexpr Box kCircleBox{20, 50, 720, 590};
// A general state in space has no element drawings: its circles take their
// room too, down to the foot.
inline constexpr Box kSpaceCircleBox{20, 50, 720, 836};

// For a narrow screen (DiagramView::narrow, mohr_layout.h) the regions are
// as wide as a phone shows with the plane's texts at 9 px or more.
inline constexpr Box kNarrowCircleBox{20, 50, 560, 590};
inline constexpr Box kNarrowSpaceCircleBox{20, 50, 560, 836};

inline const Box& CircleBoxOf(const MohrModel& m, bool narrow = false) {
  if (narrow) return m.x ? kNarrowCircleBox : kNarrowSpaceCircleBox;
  return m.x ? kCircleBox : kSpaceCircleBox;
}

class Plane {
 public:
  Plane(const MohrModel& m, const Box& region) {
    const Box inner{region.left + 40, region.top + 24, region.right - 40, region.bottom - 30};
    scale_ = std::min(inner.width() / (m.sigmaMax - m.sigmaMin), inner.height() / (m.tauMax - m.tauMin));
    const double sigmaMid = (m.sigmaMin + m.sigmaMax) / 2, tauMid = (m.tauMin + m.tauMax) / 2;
    origin_ = Vec{(inner.left + inner.right) / 2 - sigmaMid * scale_, (inner.top + inner.bottom) / 2 + tauMid * scale_};
    const Vec topLeft = map({m.sigmaMin, m.tauMax}), bottomRight = map({m.sigmaMax, m.tauMin});
    visible_ = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  }

  // The page's place of a point given in the model's scaled units.
  Vec map(Point p) const { return origin_ + Vec{p.sigma * scale_, -p.tau * scale_}; }
  // A length in scaled units on the page.
  double length(double scaled) const { return scaled * scale_; }
  // The model's view on the page.
  const Box& visible() const { return visible_; }

 private:
  double scale_ = 1;
  Vec origin_;
  Box visible_;
};

}  // namespace veltara::diagram
