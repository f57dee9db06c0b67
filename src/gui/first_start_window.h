// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first start's window, "Добре дошли (Dobre do6li)": beside the main
// window when the program starts, it names the windows that work from the
// report, each on a button with its key, so that a student finds them
// without the README. A check box keeps it away at later starts (Settings).
//
//   Settings ─ OpenFirstStartWindow ─▶ this window, beside the main window
//   DiagramButton / SelfCheckButton / SpaceButton / HelpButton
//                  ─ the main window's actions ─▶ F2 / F3 / F4 / F1
//   DontShowAgain ─▶ Settings::setShowFirstStartWindow
//
// Not modal, and it takes no activation when it opens: the main window keeps
// the focus in the faculty-number box, and typing goes there.

#include <QWidget>
#include <array>
#include <memory>

class QPushButton;

namespace Ui {
class FirstStartWindow;
}

namespace veltara::gui {

class TForm1;

class FirstStartWindow : public QWidget {
  Q_OBJECT

 public:
  // A window of `mainWindow`, whose actions (kWindowKeys' rows, in order)
  // the buttons trigger.
  explicit FirstStartWindow(TForm1& mainWindow);
  ~FirstStartWindow() override;

 protected:
  // Another language: the captions and the buttons' titles anew, the check
  // box as it was.
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  void fitSize();
  std::array<QPushButton*, 4> buttons() const;

  std::unique_ptr<Ui::FirstStartWindow> ui_;
  int designedWidth_ = 0;
};

// Shows the first start's window beside `mainWindow` (which owns it) unless
// the settings keep it away: at once when the main window is on the screen,
// else as soon as it is first exposed.
void OpenFirstStartWindow(TForm1& mainWindow);

}  // namespace veltara::gui
