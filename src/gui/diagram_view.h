// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The control that shows the diagram in the diagram window: the one drawing
// routine, painted at the control's size, or a message where there is no
// report to draw yet.

#include <QString>
#include <QWidget>
#include <optional>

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
  void setMessage(const QString& message);  // shown while there is no model

  const std::optional<diagram::MohrModel>& model() const { return model_; }
  diagram::DiagramParts parts() const { return view_.parts; }
  // How the picture is shown: what the window's files and copies draw too.
  const diagram::DiagramView& view() const { return view_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<diagram::MohrModel> model_;
  diagram::DiagramView view_;
  QString message_;
};

}  // namespace veltara::gui
