// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window, the program's only way in.
//
//   faculty number ─ Button1Click ─ DeriveInitialValues ─▶ value boxes
//   value boxes    ─ Button2Click ─ BuildStressReport   ─▶ report area
//   report area    ─ Button3Click / Button6Click        ─▶ file / printer
//   report figures ─ F2 (ShowDiagramWindow)             ─▶ the diagram window
//   value boxes    ─ F3 (ShowSelfCheckWindow)           ─▶ the self-check window
//   value boxes    ─ F4 (ShowSpaceWindow)               ─▶ the state in space ─▶ report area
//
// The controls are the program's only state, and handlers pass data to one
// another only through their texts. Each handler binds one core function to
// the controls and does little else. A failure that a handler lets through
// goes to the default error display (Application::HandleException).

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "core/self_check.h"
#include "core/stress_report.h"
#include "gui/save_dialog.h"

namespace Ui {
class TForm1;
}

class QAction;

namespace veltara::gui {

class TForm2;
class DiagramWindow;
class HelpWindow;
class SelfCheckWindow;
class SpaceWindow;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The About window that Button4Click shows, in place of the one it makes
  // on its first call; it lives as long as this one.
  void setAboutWindow(TForm2* about);

  // The actions that open the windows of kWindowKeys (window_keys.h), in its
  // order; every non-modal window of ours carries them, for their keys.
  const QList<QAction*>& windowActions() const { return windowActions_; }

  // The report area's menu items that choose the windows' language
  // (English, Bulgarian), checked as WindowLanguage() is.
  const QList<QAction*>& languageActions() const { return languageActions_; }

 public slots:
  // The button handlers, named by their buttons. Called directly, they throw
  // what they let through; clicked, the failure reaches the error display.
  void Button1Click();  // initial values from the faculty number
  void Button2Click();  // the stress-state report
  void Button3Click();  // save the report area
  void Button4Click();  // the About window
  void Button5Click();  // close: ends the program
  void Button6Click();  // print the report area

  // F2 and the report area's menu: the diagram of the last report, in a
  // window of its own that follows every later report.
  void ShowDiagramWindow();
  // F3 and the report area's menu: checking a hand solution of the exercise
  // in the value boxes.
  void ShowSelfCheckWindow();
  // F4 and the report area's menu: the state in space and the strength
  // theories of the exercise in the value boxes, added to the report area
  // on request.
  void ShowSpaceWindow();
  // F1: the students' guide in the windows' language, beside this window.
  void ShowHelpWindow();

 protected:
  bool event(QEvent* event) override;
  // Another language: the captions, hints, title and the opening lines
  // (while the report area still holds them) anew; the value boxes, the
  // report area's text and every other state stay.
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void giveFirstFocus();
  void retranslate();

  std::unique_ptr<Ui::TForm1> ui_;
  QList<QAction*> windowActions_;
  QList<QAction*> languageActions_;
  QString openingShown_;  // the report area's text as the window last set it
  TForm2* about_ = nullptr;
  SaveDialog SaveDialog1;  // made with the window; remembers the last path saved to
  // The windows beyond the main window's own controls, made when first asked
  // for, and the figures of the last report for them.
  DiagramWindow* diagram_ = nullptr;
  SelfCheckWindow* selfCheck_ = nullptr;
  SpaceWindow* space_ = nullptr;
  HelpWindow* help_ = nullptr;
  std::optional<StressFigures> lastFigures_;
  std::vector<StudentAnswer> lastAnswers_;  // the self-check's last, for the diagram's ghost marks
};

}  // namespace veltara::gui
