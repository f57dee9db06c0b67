// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/diagram_view.h"

#include <QPainter>

#include "qt_bridge/qt_text.h"

namespace veltara::gui {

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

void DiagramView::setMessage(const QString& message) {
  message_ = message;
  if (!model_) setAccessibleDescription(message);
  update();
}

QSize DiagramView::sizeHint() const { return QSize(900, 660); }

void DiagramView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (model_) {
    diagram::DrawMohrDiagram(painter, rect(), *model_, view_);
  } else {
    diagram::DrawDiagramMessage(painter, rect(), message_);
  }
}

}  // namespace veltara::gui
