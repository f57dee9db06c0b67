// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The QPainter back end of the diagram: the window, the PDF and PNG files,
// printing, the report area's picture and the teacher's booklet paint the one
// display list (mohr_layout.h) through it, so they all show the same picture
// as the SVG writer and the browser.
//
// It paints into a rectangle of any size, keeping the proportions of the
// design (kDesignSize, centred in the rectangle).

#include <QRectF>
#include <QSizeF>
#include <QString>

#include "diagram/display_list.h"
#include "diagram/mohr_layout.h"
#include "diagram/mohr_model.h"

class QPainter;

namespace veltara::diagram {

// The size the picture is designed at; at 100 % its texts are 13 to 22 px.
inline constexpr QSizeF kDesignSize{kDesignWidth, kDesignHeight};

void DrawMohrDiagram(QPainter& painter, const QRectF& target, const MohrModel& model,
                     const DiagramView& view = {});

// The point of the design (display_list.h's units) shown at `shown` when the
// picture is painted into `target`: how a pointer on the picture is read.
QPointF DesignPointAt(const QRectF& target, QPointF shown);

// Paints a display list laid out at the design's size into `target`.
void PaintDisplayList(QPainter& painter, const QRectF& target, const DisplayList& list);

// A message in place of the diagram (before any report, say), in the
// diagram's font, centred in `target`.
void DrawDiagramMessage(QPainter& painter, const QRectF& target, const QString& message);

}  // namespace veltara::diagram
