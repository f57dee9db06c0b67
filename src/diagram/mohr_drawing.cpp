// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/mohr_drawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "qt_bridge/qt_text.h"

namespace veltara::diagram {
namespace {

// Regions of the design, in its own units.
constexpr QRectF kTitleBox{20, 8, 1160, 36};
constexpr QRectF kCircleBox{20, 50, 700, 540};
constexpr QRectF kLegendBox{740, 60, 440, 530};
constexpr double kElementTop = 600;
constexpr double kElementHeight = 235;
constexpr QRectF kFootBox{20, 845, 1160, 28};

const QColor kInk{0x20, 0x20, 0x20};
const QColor kCircle{0x1f, 0x4e, 0x9a};
const QColor kConstruction{0x80, 0x80, 0x80};
const QColor kPlane{0xc0, 0x30, 0x20};      // N and the plane at α
const QColor kPrincipal{0x1d, 0x7a, 0x35};  // B1, B2 and the principal planes
const QColor kShear{0x7a, 0x2f, 0x9a};      // the extreme-shear points
const QColor kNote{0x9a, 0x1d, 0x1d};

QFont Font(int pixels, bool bold = false) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

void Text(QPainter& p, const QRectF& box, int flags, const QString& text, const QFont& font, const QColor& colour) {
  p.setFont(font);
  p.setPen(colour);
  p.drawText(box, flags, text);
}

// A label beside a point, away from the circle's centre where it can be.
void PointLabel(QPainter& p, QPointF at, QPointF awayFrom, const QString& text, const QColor& colour) {
  QPointF direction = at - awayFrom;
  const double length = std::hypot(direction.x(), direction.y());
  direction = length > 1e-6 ? direction / length : QPointF(0.7, -0.7);
  QPointF anchor = at + direction * 16;
  // A label beside a point of the σ axis goes above the axis, clear of it and of the ticks below.
  if (std::fabs(direction.y()) < 0.3) anchor.ry() -= 14;
  const QFontMetricsF metrics(Font(17, true));
  const double width = metrics.horizontalAdvance(text), height = metrics.height();
  const QRectF box(anchor.x() - width / 2 + direction.x() * width / 2, anchor.y() - height / 2 + direction.y() * height / 2,
                   width, height);
  Text(p, box, Qt::AlignCenter, text, Font(17, true), colour);
}

void Dot(QPainter& p, QPointF at, const QColor& colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(at, 4.5, 4.5);
  p.setBrush(Qt::NoBrush);
}

void ArrowHead(QPainter& p, QPointF tip, QPointF from, double size = 10) {
  const QLineF shaft(tip, from);
  if (shaft.length() < 1e-6) return;
  QLineF side(tip, from);
  side.setLength(size);
  QPolygonF head;
  head << tip;
  side.setAngle(shaft.angle() + 22);
  head << side.p2();
  side.setAngle(shaft.angle() - 22);
  head << side.p2();
  p.setBrush(p.pen().color());
  p.drawPolygon(head);
  p.setBrush(Qt::NoBrush);
}

void Arrow(QPainter& p, QPointF from, QPointF to) {
  p.drawLine(from, to);
  ArrowHead(p, to, from);
}

// The (σ, τ) plane in the circle's box, one scale for both axes so the
// circle stays round, τ upwards.
class Plane {
 public:
  Plane(const MohrModel& m, const QRectF& box) {
    const QRectF inner = box.adjusted(40, 24, -40, -30);
    scale_ = std::min(inner.width() / (m.sigmaMax - m.sigmaMin), inner.height() / (m.tauMax - m.tauMin));
    const double sigmaMid = (m.sigmaMin + m.sigmaMax) / 2, tauMid = (m.tauMin + m.tauMax) / 2;
    origin_ = inner.center() - QPointF(sigmaMid * scale_, -tauMid * scale_);
    visible_ = QRectF(map({m.sigmaMin, m.tauMax}), map({m.sigmaMax, m.tauMin}));
  }
  QPointF map(Point p) const { return origin_ + QPointF(p.sigma * scale_, -p.tau * scale_); }
  double length(double scaled) const { return scaled * scale_; }
  const QRectF& visible() const { return visible_; }

 private:
  double scale_ = 1;
  QPointF origin_;
  QRectF visible_;
};

QString AxisName(const char* name, int exponent) {
  QString text = QString::fromUtf8(name);
  if (exponent != 0) text += QStringLiteral(", ×10^%1").arg(exponent);
  return text;
}

void DrawAxes(QPainter& p, const MohrModel& m, const Plane& plane) {
  const QRectF& v = plane.visible();
  const QPointF o = plane.map({0, 0});
  QPen pen(kInk, 1.4);
  p.setPen(pen);
  Arrow(p, QPointF(v.left(), o.y()), QPointF(v.right() + 16, o.y()));
  Arrow(p, QPointF(o.x(), v.bottom()), QPointF(o.x(), v.top() - 16));
  const QFont tickFont = Font(14);
  for (const Tick& t : m.sigmaTicks) {
    const QPointF at = plane.map({t.at, 0});
    p.setPen(QPen(kInk, 1));
    p.drawLine(at + QPointF(0, -4), at + QPointF(0, 4));
    Text(p, QRectF(at.x() - 40, at.y() + 5, 80, 16), Qt::AlignHCenter | Qt::AlignTop, ToQt(t.text), tickFont, kInk);
  }
  for (const Tick& t : m.tauTicks) {
    const QPointF at = plane.map({0, t.at});
    p.setPen(QPen(kInk, 1));
    p.drawLine(at + QPointF(-4, 0), at + QPointF(4, 0));
    Text(p, QRectF(at.x() - 88, at.y() - 8, 82, 16), Qt::AlignRight | Qt::AlignVCenter, ToQt(t.text), tickFont, kInk);
  }
  Text(p, QRectF(o.x() - 22, o.y() + 4, 18, 16), Qt::AlignRight | Qt::AlignTop, QStringLiteral("0"), tickFont, kInk);
  Text(p, QRectF(v.right() - 120, o.y() - 26, 150, 20), Qt::AlignRight | Qt::AlignBottom, AxisName("σ", m.exponent),
       Font(18, true), kInk);
  Text(p, QRectF(o.x() + 8, v.top() - 22, 160, 20), Qt::AlignLeft | Qt::AlignVCenter, AxisName("τ", m.exponent),
       Font(18, true), kInk);
}

// An arc about `centre` from the direction `fromDegrees`, turning `turn`
// degrees (counterclockwise positive, τ upwards), with its name at the middle.
void DrawArc(QPainter& p, QPointF centre, double radius, double fromDegrees, double turn, const QString& name,
             const QColor& colour, bool labels) {
  const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  p.setPen(QPen(colour, 1.6));
  QPainterPath path;
  path.arcMoveTo(box, fromDegrees);
  path.arcTo(box, fromDegrees, turn);
  p.drawPath(path);
  // The head shows which way the angle runs.
  const double end = (fromDegrees + turn) * M_PI / 180, before = (fromDegrees + turn - std::copysign(8.0, turn)) * M_PI / 180;
  const QPointF tip = centre + QPointF(std::cos(end), -std::sin(end)) * radius;
  const QPointF back = centre + QPointF(std::cos(before), -std::sin(before)) * radius;
  ArrowHead(p, tip, back, 9);
  if (labels) {
    const double middle = (fromDegrees + turn / 2) * M_PI / 180;
    const QPointF at = centre + QPointF(std::cos(middle), -std::sin(middle)) * (radius + 16);
    Text(p, QRectF(at.x() - 40, at.y() - 10, 80, 20), Qt::AlignCenter, name, Font(15, true), colour);
  }
}

double DirectionOf(QPointF from, QPointF to) {
  return std::atan2(-(to.y() - from.y()), to.x() - from.x()) * 180 / M_PI;
}

void DrawCircle(QPainter& p, const MohrModel& m, DiagramParts parts) {
  const Plane plane(m, kCircleBox);
  DrawAxes(p, m, plane);
  const QPointF x = plane.map(*m.x), y = plane.map(*m.y);
  const QPointF c = m.centre ? plane.map(*m.centre) : (x + y) / 2;
  const double r = m.centre ? plane.length(m.radius) : 0;

  if (m.centre && r > 0.5) {
    p.setPen(QPen(kCircle, 2.2));
    p.drawEllipse(c, r, r);
  }
  if (parts.construction) {
    // Solid and light: a dashed stroke costs several times a plain one.
    p.setPen(QPen(kConstruction, 1.1));
    p.drawLine(x, y);
    if (m.n) p.drawLine(c, plane.map(*m.n));
    if (m.shearMax) p.drawLine(plane.map(*m.shearMax), plane.map(*m.shearMin));
    if (m.arcToN) DrawArc(p, c, r * 0.55, DirectionOf(c, x), *m.arcToN, QStringLiteral("2α"), kPlane, parts.labels);
    if (m.arcToB1) {
      DrawArc(p, c, r * 0.3, DirectionOf(c, x), *m.arcToB1, QStringLiteral("2·alfa1"), kPrincipal, parts.labels);
    }
  }

  struct Marked {
    const std::optional<Point>& point;
    const char* name;
    QColor colour;
  };
  const Marked marked[] = {
      {m.x, "X", kInk},        {m.y, "Y", kInk},         {m.b1, "B1", kPrincipal},    {m.b2, "B2", kPrincipal},
      {m.shearMax, "Tmax", kShear}, {m.shearMin, "Tmin", kShear}, {m.centre, "C", kCircle}, {m.n, "N", kPlane},
  };
  for (const Marked& each : marked) {
    if (!each.point) continue;
    const QPointF at = plane.map(*each.point);
    Dot(p, at, each.colour);
    const bool isCentre = &each.point == &m.centre;
    if (parts.labels) PointLabel(p, at, isCentre ? at + QPointF(6, 6) : c, QString::fromUtf8(each.name), each.colour);
  }
}

void DrawLegend(QPainter& p, const MohrModel& m, DiagramParts parts) {
  double top = kLegendBox.top();
  const QFont font = Font(16);
  auto line = [&](const QString& text, const QFont& f, const QColor& colour) {
    const QRectF needed = QFontMetricsF(f).boundingRect(QRectF(kLegendBox.left(), top, kLegendBox.width(), 1000),
                                                        Qt::TextWordWrap, text);
    Text(p, QRectF(kLegendBox.left(), top, kLegendBox.width(), needed.height()), Qt::TextWordWrap | Qt::AlignLeft,
         text, f, colour);
    top += needed.height() + 6;
  };
  if (parts.labels) {
    for (const LegendLine& each : m.legend) line(ToQt(each.text), font, kInk);
    top += 8;
  }
  for (const std::string& note : m.notes) line(ToQt(note), Font(16, true), kNote);
}

// The element turned by its angle, arrows on its faces as their signs say:
// a tension points out of the face, a compression into it.
void DrawElement(QPainter& p, const Element& e, const QRectF& box, DiagramParts parts) {
  Text(p, QRectF(box.left(), box.top(), box.width(), 20), Qt::AlignHCenter, ToQt(e.title), Font(15, true), kInk);
  const QPointF centre = box.center() + QPointF(0, 18);
  constexpr double half = 36, longest = 34, gap = 4;
  const bool any = e.normal || e.crossNormal || e.shear;

  QTransform turn;
  turn.translate(centre.x(), centre.y());
  turn.rotate(-e.angleDegrees);  // counterclockwise on paper, with y downwards
  auto at = [&](double x, double y) { return turn.map(QPointF(x, -y)); };

  p.setPen(QPen(kInk, 1.6, any ? Qt::SolidLine : Qt::DashLine));
  p.setBrush(QColor(0xee, 0xf2, 0xf8));
  p.drawPolygon(QPolygonF{at(-half, -half), at(half, -half), at(half, half), at(-half, half)});
  p.setBrush(Qt::NoBrush);

  struct Label {
    QPointF at;
    QString text;
    QColor colour;
  };
  std::vector<Label> labels;
  // A normal stress on the faces whose outward normals are ±(ux, uy).
  auto normal = [&](const std::optional<StressArrow>& a, double ux, double uy, const QColor& colour) {
    if (!a || a->sign == 0) return;
    const double length = longest * a->length;
    p.setPen(QPen(colour, 2));
    // Starting beyond the shear arrows, so the two never cross.
    const double start = half + gap + (e.shear ? 12 : 0);
    for (int side : {1, -1}) {
      const QPointF face = at(side * ux * start, side * uy * start);
      const QPointF out = at(side * ux * (start + length), side * uy * (start + length));
      if (a->sign > 0) Arrow(p, face, out); else Arrow(p, out, face);
    }
    labels.push_back({at(ux * (start + length + 16), uy * (start + length + 16)), ToQt(a->name), colour});
  };
  normal(e.normal, 1, 0, e.normal && e.normal->name == "Bn" ? kPlane : (e.normal && e.normal->name == "B1" ? kPrincipal : kInk));
  normal(e.crossNormal, 0, 1, e.crossNormal && e.crossNormal->name == "B2" ? kPrincipal : kInk);
  if (e.shear && e.shear->sign != 0) {
    // Positive along the face's normal turned clockwise, as Tn is counted;
    // the neighbouring faces carry the matching shear of equilibrium.
    const double s = e.shear->sign, length = longest * e.shear->length;
    const QColor colour = e.shear->name == "Tn" ? kPlane : kInk;
    p.setPen(QPen(colour, 2));
    const double off = half + gap + 6;
    Arrow(p, at(off, s * length / 2), at(off, -s * length / 2));
    Arrow(p, at(-off, -s * length / 2), at(-off, s * length / 2));
    if (e.shear->name != "Tn") {
      Arrow(p, at(s * length / 2, off), at(-s * length / 2, off));
      Arrow(p, at(-s * length / 2, -off), at(s * length / 2, -off));
    }
    labels.push_back({at(off + 18, -s * length / 2), ToQt(e.shear->name), colour});
  }
  if (parts.labels) {
    for (const Label& l : labels) {
      Text(p, QRectF(l.at.x() - 30, l.at.y() - 10, 60, 20), Qt::AlignCenter, l.text, Font(16, true), l.colour);
    }
  }
  if (!any) {
    Text(p, QRectF(box.left(), centre.y() - 10, box.width(), 20), Qt::AlignCenter,
         QStringLiteral("не е изчислено (ne e iz4isleno)"), Font(13), kNote);
  }
}

}  // namespace

void DrawMohrDiagram(QPainter& painter, const QRectF& target, const MohrModel& model, DiagramParts parts) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const double scale = std::min(target.width() / kDesignSize.width(), target.height() / kDesignSize.height());
  painter.translate(target.center() - QPointF(kDesignSize.width(), kDesignSize.height()) * scale / 2);
  painter.scale(scale, scale);
  painter.fillRect(QRectF(QPointF(0, 0), kDesignSize), Qt::white);

  Text(painter, kTitleBox, Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(kTitle), Font(22, true), kInk);
  DrawCircle(painter, model, parts);
  DrawLegend(painter, model, parts);
  if (parts.elements) {
    const Element* elements[] = {&model.given, &model.turned, &model.principal};
    for (int i = 0; i < 3; ++i) {
      const QRectF box(20 + i * 390, kElementTop, 380, kElementHeight);
      DrawElement(painter, *elements[i], box, parts);
      const Element& e = *elements[i];
      const QString angle = i == 0 ? QString() : (i == 1 ? QStringLiteral("α = ") : QStringLiteral("alfa1 = ")) + ToQt(e.angleText) + QStringLiteral("°");
      Text(painter, QRectF(box.left(), box.bottom() - 20, box.width(), 20), Qt::AlignHCenter, angle, Font(14), kInk);
    }
  }
  Text(painter, kFootBox, Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(kSignConvention), Font(14), kInk);
  painter.restore();
}

void DrawDiagramMessage(QPainter& painter, const QRectF& target, const QString& message) {
  painter.save();
  painter.fillRect(target, Qt::white);
  Text(painter, target.adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap, message, Font(16, true), kInk);
  painter.restore();
}

}  // namespace veltara::diagram
