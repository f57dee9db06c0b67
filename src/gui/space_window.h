// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window of the state in space and the strength theories, "Пространство
// и теории (Prostranstvo i teorii)": the report's sections 4 and 5 for the
// main window's exercise with σz, τyz, τzx, ν, k and [σ] typed here.
//
//   main window's exercise (σx, σy, τxy) ┐
//   Edit6…Edit11                         ┴ Button7Click ─ SolveSpaceSections ─▶ Sections, View
//   Sections ─ Button8Click ─ addToReport(lines) ─▶ the report area, after the report,
//                                                 or in place of the last press's lines
//
// The exercise is read at the moment of computing, through a function the
// main window gives, so it is always what "Реши:" would solve; this window
// knows none of the main window's controls. The fields take either decimal
// mark (core/field_number.h). A text that is not a number, or a strength
// parameter outside its range (core/strength_parameters.h), goes to the
// default error display, naming it in both scripts; the fields keep what was
// typed and the window keeps what it showed. The lines added to the report
// area are the ones shown, so that the saved and printed report holds what
// the student read here. A second press replaces what the first added, as
// long as the report area holds it unchanged; else it adds at the end, and
// the note below the buttons says which it did.
//
// Not modal, resizable; closing it only hides it.

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/initial_values.h"
#include "core/report_addition.h"
#include "core/stress_report.h"
#include "core/stress_space.h"

namespace Ui {
class SpaceWindow;
}

namespace veltara::gui {

class SpaceWindow : public QWidget {
  Q_OBJECT

 public:
  // The exercise as the report reads it from the main window's value boxes.
  using ReadExercise = std::function<InitialValues()>;
  // Adds the lines to the report area, in place of `addedBefore` (the lines
  // the previous press added, empty for none) where the area still holds
  // them unchanged, else after what it holds (AddLines, report_area.h).
  using AddToReport = std::function<AdditionKind(const QStringList& lines, const QStringList& addedBefore)>;

  SpaceWindow(ReadExercise readExercise, AddToReport addToReport, QWidget* parent = nullptr);
  ~SpaceWindow() override;

  // Shows the window, or raises it when it is open already.
  void open();

 public slots:
  // Called directly they throw what they let through; clicked, the failure
  // reaches the error display.
  void Button7Click();  // "Изчисли": sections 4 and 5 and the picture
  void Button8Click();  // "Добави към отчета": the sections shown, into the report area

 protected:
  // Another language: the captions, the picture and the note anew; the
  // fields as typed.
  void changeEvent(QEvent* event) override;

 private:
  // The picture beside the sections: the exercise's Mohr circle, the one
  // its construction works on, with the three circles of the state in space.
  void drawPicture(const StressFigures& figures, const SpaceFigures& space);

  std::unique_ptr<Ui::SpaceWindow> ui_;
  ReadExercise readExercise_;
  AddToReport addToReport_;
  QStringList shown_;  // the sections' lines as the text area shows them
  QStringList added_;  // the lines the last press of Button8 put into the report area
  std::optional<AdditionKind> note_;                           // the note's kind, to say it again
  std::optional<std::pair<StressFigures, SpaceFigures>> drawn_;  // the picture's figures, to draw it again
};

}  // namespace veltara::gui
