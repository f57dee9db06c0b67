// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The diagram window, "Кръг на Мор (Kryg na Mor)": Mohr's circle and the
// stressed element of the last report that "Реши:" wrote, redrawn after every
// new report. It shows the values that report used, not what the value boxes
// hold now, and before any report it says that "Реши:" comes first.
//
//   report figures ─ showFigures ─ BuildMohrModel ─▶ View (DrawMohrDiagram)
//   View           ─ SaveClick / CopyClick / InsertClick ─▶ file / clipboard / report area
//
// Not modal, resizable. Closing it only hides it: it opens again where it was
// and as large as it was, with everything shown again.

#include <QWidget>
#include <memory>
#include <optional>

#include "core/stress_report.h"

class QTextEdit;

namespace Ui {
class DiagramWindow;
}

namespace veltara::gui {

class DiagramWindow : public QWidget {
  Q_OBJECT

 public:
  // `reportArea` is where "Вмъкни в отчета" puts the picture.
  explicit DiagramWindow(QTextEdit& reportArea, QWidget* parent = nullptr);
  ~DiagramWindow() override;

  // The figures of a new report; drawn at once if the window is open.
  void showFigures(const StressFigures& figures);

  // Shows the window, or raises it when it is open already.
  void open();

 public slots:
  void SaveClick();    // the picture as SVG, PDF or PNG, by the type chosen
  void CopyClick();    // the picture to the clipboard
  void InsertClick();  // the picture into the report area at the caret

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void showParts();

  std::unique_ptr<Ui::DiagramWindow> ui_;
  QTextEdit& reportArea_;
  std::optional<StressFigures> shown_;  // the figures the picture is of
  int inserted_ = 0;  // names the pictures put into the report area
};

}  // namespace veltara::gui
