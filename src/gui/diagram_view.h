// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The control that shows the diagram in the diagram window: the one drawing
// routine, painted at the control's size, or a message where there is no
// report to draw yet.
//
// It is also the explorer's handle: a press on N, the element at θ or the
// curves' cursor takes hold of it and a drag turns θ (angleDragged); with the
// focus on the picture, ← and → turn θ by 1°, with Shift by 0.1°, Page Up and
// Page Down by 15° (angleStepped). The window decides what θ becomes.

#include <QString>
#include <QWidget>
#include <optional>

#include "diagram/angle_sweep.h"
#include "diagram/mohr_drawing.h"
#include "diagram/mohr_model.h"

namespace veltara::gui {

class DiagramView : public QWidget {
  Q_OBJECT

 public:
  explicit DiagramView(QWidget* parent = nullptr);

  // The picture to show; it is painted when the control is next drawn.
  void setModel(const diagram::MohrModel& model);
  void setParts(diagram::DiagramParts parts);  // the rest of the view as it was
  // Everything but the parts: the step, the explorer's angle, the ghosts.
  void setView(const diagram::DiagramView& view);
  void setMessage(const QString& message);  // shown while there is no model

  const std::optional<diagram::MohrModel>& model() const { return model_; }
  diagram::DiagramParts parts() const { return view_.parts; }
  // How the picture is shown: what the window's files and copies draw too.
  const diagram::DiagramView& view() const { return view_; }

  // Where the design's point `at` is shown in the control.
  QPointF shownAt(QPointF at) const;

  QSize sizeHint() const override;

 signals:
  void angleDragged(const QString& theta);  // as the α box would take it
  void angleStepped(int tenths);            // of a degree, from θ as it is

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The explorer as the picture shows it, or at the exercise's α when it is off.
  std::optional<diagram::AngleSweep> sweep() const;
  diagram::Vec designPoint(QPointF shown) const;

  std::optional<diagram::MohrModel> model_;
  diagram::DiagramView view_;
  QString message_;
  diagram::Handle held_ = diagram::Handle::kNone;
  std::optional<diagram::AngleSweep> heldSweep_;  // the picture the drag started on
};

}  // namespace veltara::gui
