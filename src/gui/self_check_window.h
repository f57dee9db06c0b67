// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The self-check window "Самопроверка (Samoproverka)": a student types the
// results of a hand solution and learns which are right, and for a wrong one
// the likeliest mistake, without being shown the right value.
//
//   main window's value boxes ┐
//   answer boxes              ┴ Button1Click ─ CheckFieldAnswers ─▶ verdicts beside the boxes
//   "Покажи решението"          Button2Click ─ TForm1::Button2Click ─▶ report area
//
// The exercise is read from the main window's four value boxes at the moment
// of checking, so it is always the one "Реши:" would solve. Empty answer boxes
// are not checked. Each verdict is a mark, a word and a colour, so that no
// colour alone carries it, with the hint in Bulgarian and its Latin
// transliteration below. An answer takes either decimal mark, whatever the
// locale (core/field_number.h). A failure (a value box or an answer that is
// not a number; the answer's named in both scripts) goes to the default
// error display, as from "Реши:"; the boxes keep what was typed.
//
// The window is modeless: the student may change the value boxes or read the
// report area while it is up. Enter in an answer box checks.

#include <QDialog>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/self_check.h"

class QLabel;
class QLineEdit;

namespace Ui {
class SelfCheckWindow;
}

namespace veltara::gui {

class TForm1;

class SelfCheckWindow : public QDialog {
  Q_OBJECT

 public:
  // A window of `mainWindow`, which owns it and whose value boxes it reads.
  explicit SelfCheckWindow(TForm1& mainWindow);
  ~SelfCheckWindow() override;

  // Shows the window, or brings it to the front with its answers as they
  // were; the focus goes to the first answer box the first time.
  void ShowWindow();

 public slots:
  // Called directly they throw what they let through; clicked, the failure
  // reaches the error display.
  void Button1Click();  // "Провери": check the filled answer boxes
  void Button2Click();  // "Покажи решението": the report, as "Реши:" writes it

 signals:
  // The answers just checked, as typed: the diagram window stands the wrong
  // ones on the circle.
  void answersChecked(const std::vector<veltara::StudentAnswer>& answers);

 protected:
  // Another language: the captions and the verdicts shown anew, the answers
  // as typed.
  void changeEvent(QEvent* event) override;

 private:
  struct Row {
    Quantity quantity;
    QLineEdit* answer;
    QLabel* verdict;
    std::optional<AnswerCheck> check;  // the verdict shown, to say again in another language
  };

  void clearVerdicts();
  void showVerdict(Row& row, const AnswerCheck& check);
  void showNotation();

  std::unique_ptr<Ui::SelfCheckWindow> ui_;
  TForm1& main_;
  std::array<Row, std::size(kAnswerableQuantities)> rows_;
};

}  // namespace veltara::gui
