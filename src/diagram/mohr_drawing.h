// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one routine that paints the diagram: the window, the SVG, PDF and PNG
// files, the report area's picture and the command line all call it, so they
// all show the same picture.
//
// It paints into a rectangle of any size, keeping the proportions of the
// design (kDesignSize, centred in the rectangle): Mohr's circle with its axes
// and points at the left, the legend with the report's numbers at the right,
// the three element drawings below, the sign convention at the foot.

#include <QRectF>
#include <QSizeF>
#include <QString>

#include "diagram/mohr_model.h"

class QPainter;

namespace veltara::diagram {

// What the picture shows beside the circle, its axes and its points.
struct DiagramParts {
  bool construction = true;  // the X–Y diameter, the radius to N, the 2α and 2·alfa1 arcs
  bool elements = true;      // the three element drawings
  bool labels = true;        // the names at points and arrows, and the legend
};

// The size the picture is designed at; at 100 % its texts are 13 to 20 px.
inline constexpr QSizeF kDesignSize{1200, 880};

void DrawMohrDiagram(QPainter& painter, const QRectF& target, const MohrModel& model, DiagramParts parts = {});

// A message in place of the diagram (before any report, say), in the
// diagram's font, centred in `target`.
void DrawDiagramMessage(QPainter& painter, const QRectF& target, const QString& message);

}  // namespace veltara::diagram
