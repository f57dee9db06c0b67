// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/diagram_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "qt_bridge/qt_text.h"

namespace veltara::gui {

// Paints the current model, or a message while there is none, and turns mouse and key input into
// angle signals without changing the angle itself. The setters store what they are given and ask
// for a repaint, and paintEvent reads that state later. A press records the sweep and the handle
// it hit, moves are measured against that recorded sweep, and a release clears both. Mouse
// positions pass through designPoint before they are compared with the drawing.
DiagramView::DiagramView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // the routine paints every pixel
  setMinimumSize(360, 264);
}

void DiagramView::setModel(const diagram::MohrModel& model) {
  model_ = model;
  // Screen readers get the legend: the numbers the picture shows.
  QStringList lines;
  for (const diagram::LegendLine& line : model.legend) lines.append(ToQt(line.text));
  for (const std::string& note : model.notes) lines.append(ToQt(note));
  setAccessibleDescription(lines.join('\n'));
  update();
}

void DiagramView::setParts(diagram::DiagramParts parts) {
  view_.parts = parts;
  update();
}

void DiagramView::setView(const diagram::DiagramView& view) {
  // The parts in the caller's view are dropped and the current ones kept, since only setParts may
  // change them.
  const diagram::DiagramParts parts = view_.parts;
  view_ = view;
  view_.parts = parts;
  update();
}

void DiagramView::setMessage(const QString& message) {
  message_ = message;
  // With a model set, the description holds its legend, which a later message must not overwrite.
  if (!model_) setAccessibleDescription(message);
  update();
}

QSize DiagramView::sizeHint() const { return QSize(900, 660); }

QPointF DiagramView::shownAt(QPointF at) const {
  // The inverse of DesignPointAt, from two of its points.
  const QPointF origin = diagram::DesignPointAt(rect(), QPointF(0, 0));
  // Design units per pixel on each axis. With origin (-20, -10) and unit (2, 2), the design point
  // (100, 50) is shown at (60, 30).
  const QPointF unit = diagram::DesignPointAt(rect(), QPointF(1, 1)) - origin;
  return QPointF((at.x() - origin.x()) / unit.x(), (at.y() - origin.y()) / unit.y());
}

void DiagramView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (model_) {
    diagram::DrawMohrDiagram(painter, rect(), *model_, view_);
  } else {
    diagram::DrawDiagramMessage(painter, rect(), message_);
  }
}

std::optional<diagram::AngleSweep> DiagramView::sweep() const {
  if (!model_) return std::nullopt;
  // With the explorer off, the exercise's α stands in for θ, so N can be taken hold of in the
  // plain picture too.
  return diagram::SweepAt(*model_, view_.theta.value_or(model_->figures.inputs.alphaText));
}

diagram::Vec DiagramView::designPoint(QPointF shown) const {
  const QPointF at = diagram::DesignPointAt(rect(), shown);
  return {at.x(), at.y()};
}

void DiagramView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  // Kept for the whole drag: the angles sent out can redraw the picture, and the pointer must
  // still be measured against the one it pressed on.
  heldSweep_ = sweep();
  held_ = heldSweep_ ? diagram::HandleAt(*heldSweep_, designPoint(event->position())) : diagram::Handle::kNone;
  // The curves and the element are only there in the explorer: before it,
  // only N can be taken hold of.
  if (!view_.theta && held_ != diagram::Handle::kPoint) held_ = diagram::Handle::kNone;
  if (held_ == diagram::Handle::kNone) return QWidget::mousePressEvent(event);
  // A press on the cursor's line moves it there at once.
  if (held_ == diagram::Handle::kCursor) mouseMoveEvent(event);
}

void DiagramView::mouseMoveEvent(QMouseEvent* event) {
  if (held_ == diagram::Handle::kNone || !heldSweep_) return QWidget::mouseMoveEvent(event);
  emit angleDragged(ToQt(diagram::DraggedAngle(*heldSweep_, held_, designPoint(event->position()))));
}

void DiagramView::mouseReleaseEvent(QMouseEvent* event) {
  held_ = diagram::Handle::kNone;
  heldSweep_.reset();
  QWidget::mouseReleaseEvent(event);
}

void DiagramView::keyPressEvent(QKeyEvent* event) {
  const bool fine = event->modifiers() & Qt::ShiftModifier;
  int tenths = 0;
  switch (event->key()) {
    case Qt::Key_Left: tenths = fine ? -1 : -10; break;
    case Qt::Key_Right: tenths = fine ? 1 : 10; break;
    case Qt::Key_PageUp: tenths = 150; break;
    case Qt::Key_PageDown: tenths = -150; break;
    default: return QWidget::keyPressEvent(event);
  }
  // Without a model the key is used up all the same, but there is no angle to step.
  if (model_) emit angleStepped(tenths);
}

}  // namespace veltara::gui
