// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The students' guide, opened by F1 in every window of ours: what each window
// and key does and how to check one's own answers, in the windows' language
// (docs/students.bg.md or docs/students.md, carried in the program as
// resources). A window of its own beside the main window; Escape closes it.

#include <QWidget>
#include <memory>

#include "core/presentation.h"

namespace Ui {
class HelpWindow;
}

namespace veltara::gui {

// The guide's Markdown in `language`, from the program's resources.
QString StudentsGuide(Language language);

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);
  ~HelpWindow() override;

  // Shown and raised, or brought forward where it is open already.
  void open();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void showGuide();

  std::unique_ptr<Ui::HelpWindow> ui_;
};

}  // namespace veltara::gui
