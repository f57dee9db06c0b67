// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/mohr_drawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <type_traits>

#include "diagram/font_metrics.h"
#include "diagram/palette.h"
#include "qt_bridge/qt_text.h"

namespace veltara::diagram {
namespace {

// Replays a finished display list on a QPainter, fitting the layout's design units into a target
// rectangle. DrawMohrDiagram lays the model out and hands the list to PaintDisplayList, which
// centres and scales the painter, then sends the items in list order to Paint, so a later item
// covers an earlier one. DesignPointAt undoes the same transform for a pointer, so both must
// compute scale and origin alike.
QColor ToQColor(Role role) {
  const Colour c = ColourOf(role);
  return {c.red, c.green, c.blue};
}

QPointF At(Vec v) { return {v.x, v.y}; }

QPolygonF Polygon(const std::vector<Vec>& points) {
  QPolygonF polygon;
  for (const Vec& p : points) polygon << At(p);
  return polygon;
}

// The width scales with the painter: at a scale of 2, a pen of 1.4 covers 2.8 units of the target.
QPen PenOf(const Pen& pen) {
  QPen qpen(ToQColor(pen.role), pen.width, pen.dashed ? Qt::DashLine : Qt::SolidLine);
  return qpen;
}

// The font the layout measured with. Unhinted, so the advances are the
// font's own at every size and the texts take the width the layout gave them.
QFont Font(double pixels, bool bold) {
  QFont font(QString::fromUtf8(kFontFamily));
  // Pixels, not points, keep the text in design units whatever the device's resolution. Qt takes
  // whole ones, so 14.4 becomes 14.
  font.setPixelSize(static_cast<int>(std::lround(pixels)));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// A branch that sets a brush puts it back to none, because circles and arcs set only a pen and
// would otherwise be filled with the last colour.
void Paint(QPainter& p, const DisplayItem& item) {
  std::visit(
      [&p](const auto& i) {
        using T = std::decay_t<decltype(i)>;
        // The chain has no final else: a new kind of item without a branch here would compile and
        // paint nothing.
        if constexpr (std::is_same_v<T, LineItem>) {
          p.setPen(PenOf(i.pen));
          p.drawLine(At(i.from), At(i.to));
        } else if constexpr (std::is_same_v<T, PolylineItem>) {
          p.setPen(PenOf(i.pen));
          p.setBrush(i.fill ? QBrush(ToQColor(*i.fill)) : QBrush(Qt::NoBrush));
          if (i.closed) p.drawPolygon(Polygon(i.points)); else p.drawPolyline(Polygon(i.points));
          p.setBrush(Qt::NoBrush);
        } else if constexpr (std::is_same_v<T, CircleItem>) {
          p.setPen(PenOf(i.pen));
          p.drawEllipse(At(i.centre), i.radius, i.radius);
        } else if constexpr (std::is_same_v<T, ArcItem>) {
          const QRectF box(i.centre.x - i.radius, i.centre.y - i.radius, 2 * i.radius, 2 * i.radius);
          QPainterPath path;
          // Without this move the path would start at (0, 0) and arcTo would join that point to
          // the arc by a line.
          path.arcMoveTo(box, i.fromDegrees);
          path.arcTo(box, i.fromDegrees, i.turnDegrees);
          p.setPen(PenOf(i.pen));
          p.drawPath(path);
        } else if constexpr (std::is_same_v<T, FillItem>) {
          p.setPen(Qt::NoPen);
          p.setBrush(ToQColor(i.role));
          p.drawPolygon(Polygon(i.points));
          p.setBrush(Qt::NoBrush);
        } else if constexpr (std::is_same_v<T, MarkerItem>) {
          p.setPen(Qt::NoPen);
          p.setBrush(ToQColor(i.role));
          p.drawEllipse(At(i.at), i.radius, i.radius);
          p.setBrush(Qt::NoBrush);
        } else if constexpr (std::is_same_v<T, TextItem>) {
          const QFont font = Font(i.size, i.bold);
          const QString text = veltara::ToQt(i.text);
          // The anchor is the layout's; the width is this font engine's.
          const double width = QFontMetricsF(font).horizontalAdvance(text);
          // drawText starts at the left end of the baseline, so a middle-anchored text 60 wide
          // moves 30 to the left.
          const double shift = i.anchor == Anchor::kStart ? 0 : (i.anchor == Anchor::kMiddle ? width / 2 : width);
          p.setFont(font);
          p.setPen(ToQColor(i.role));
          p.drawText(QPointF(i.at.x - shift, i.at.y), text);
        }
      },
      item);
}

}  // namespace

// The target must have a positive width and height, since the scale divides. A point in the margin
// beside the picture gives coordinates outside the design.
QPointF DesignPointAt(const QRectF& target, QPointF shown) {
  const double scale = std::min(target.width() / kDesignSize.width(), target.height() / kDesignSize.height());
  const QPointF origin = target.center() - QPointF(kDesignSize.width(), kDesignSize.height()) * scale / 2;
  return (shown - origin) / scale;
}

void PaintDisplayList(QPainter& painter, const QRectF& target, const DisplayList& list) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const double scale = std::min(target.width() / kDesignSize.width(), target.height() / kDesignSize.height());
  // Moved before scaling, so the offset stays in the target's units.
  painter.translate(target.center() - QPointF(kDesignSize.width(), kDesignSize.height()) * scale / 2);
  painter.scale(scale, scale);
  painter.fillRect(QRectF(QPointF(0, 0), kDesignSize), ToQColor(Role::kBackground));
  for (const DisplayItem& item : list.items) Paint(painter, item);
  painter.restore();
}

void DrawMohrDiagram(QPainter& painter, const QRectF& target, const MohrModel& model, const DiagramView& view) {
  PaintDisplayList(painter, target, LayOutMohrDiagram(model, view));
}

// Works in the target's own units: the text and its margin of 20 don't grow with the rectangle.
void DrawDiagramMessage(QPainter& painter, const QRectF& target, const QString& message) {
  painter.save();
  painter.fillRect(target, Qt::white);
  painter.setFont(Font(16, true));
  painter.setPen(ToQColor(Role::kInk));
  painter.drawText(target.adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap, message);
  painter.restore();
}

}  // namespace veltara::diagram
