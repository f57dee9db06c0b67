// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The diagram window, "Кръг на Мор (Kryg na Mor)": Mohr's circle and the
// stressed element of the last report that "Реши:" wrote, redrawn after every
// new report. It shows the values that report used, not what the value boxes
// hold now, and before any report it says that "Реши:" comes first.
//
//   report figures ─ showFigures ─ BuildMohrModel ─▶ View (DrawMohrDiagram)
//   self-check's answers ─ showAnswers ─▶ the wrong ones as ghost marks
//   step buttons (Ctrl+←, Ctrl+→, Ctrl+End) ─▶ the construction up to a step
//   θ: field, snaps, drag and keys on View ─▶ the explorer at θ
//   "Използвай ъгъла" ─ useAngle(θ) ─▶ the main window solves again at α = θ
//   View           ─ SaveClick / CopyClick / InsertClick ─▶ file / clipboard / report area
//
// The steps and the explorer share the picture: a step leaves the explorer,
// and moving θ shows the whole picture at θ. Not modal, resizable. Closing
// it only hides it: it opens again where it was and as large as it was, with
// the whole picture shown again.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/self_check.h"
#include "core/stress_report.h"
#include "diagram/mohr_layout.h"

class QTextEdit;

namespace Ui {
class DiagramWindow;
}

namespace veltara::gui {

class DiagramWindow : public QWidget {
  Q_OBJECT

 public:
  // What "Използвай ъгъла" does with θ (as the α box takes it): the main
  // window puts it into its α box and solves again.
  using UseAngle = std::function<void(const QString& theta)>;

  // `reportArea` is where "Вмъкни в отчета" puts the picture.
  DiagramWindow(QTextEdit& reportArea, UseAngle useAngle, QWidget* parent = nullptr);
  ~DiagramWindow() override;

  // The figures of a new report; drawn at once if the window is open.
  void showFigures(const StressFigures& figures);

  // A self-check's answers, as typed: the wrong ones stand on the circle.
  void showAnswers(const std::vector<StudentAnswer>& answers);

  // Shows the window, or raises it when it is open already.
  void open();

 public slots:
  void SaveClick();    // the picture as SVG, PDF or PNG, by the type chosen
  void CopyClick();    // the picture to the clipboard
  void InsertClick();  // the picture into the report area at the caret
  void StepPreviousClick();
  void StepNextClick();
  void StepAllClick();  // the whole picture, without the explorer
  void ThetaEntered();  // the field's angle
  void UseThetaClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Another language: the captions, the picture's words and the step's line
  // anew; the step, θ and the check boxes as they were.
  void changeEvent(QEvent* event) override;

 private:
  void showParts();
  void showStep(int step);
  // θ for the explorer (none: no explorer), shown in the field and the picture.
  void showTheta(std::optional<std::string> theta);
  void snapTo(const char* name);
  void stepAngle(int tenths);
  void showView();
  void showStepLabel();
  void showSnapNames();

  std::unique_ptr<Ui::DiagramWindow> ui_;
  QTextEdit& reportArea_;
  UseAngle useAngle_;
  diagram::DiagramView view_;  // the step, θ and the ghosts; the parts are the check boxes'
  std::optional<StressFigures> shown_;  // the figures the picture is of
  int inserted_ = 0;  // names the pictures put into the report area
};

}  // namespace veltara::gui
