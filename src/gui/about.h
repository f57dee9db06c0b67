// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About window: the program's picture, title and credits, shown modally
// by the main window's "Автор" button. Created hidden at start-up; closing it
// only hides it, so every showing is the same window, where the user left it.
//
// It computes nothing and has no buttons. It closes only through its frame
// (the close box, the window menu, the system's close shortcut); Escape, which
// closes a Qt dialog, does nothing here. Each time it opens, the address box
// has the focus with its whole text selected, ready to be copied.

#include <QDialog>
#include <memory>

namespace Ui {
class TForm2;
}

namespace veltara::gui {

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent = nullptr);
  ~TForm2() override;

  // Shows the window and runs its input loop until it is closed, with every
  // other window of the program taking no input; then hides it and gives the
  // activation back to the window that had it. Returns QDialog::Rejected,
  // the only way it closes.
  int ShowModal();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Another language: the labels and the licence's note anew.
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  std::unique_ptr<Ui::TForm2> ui_;
};

}  // namespace veltara::gui
