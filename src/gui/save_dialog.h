// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's save dialog for the report: one file type, Rich Text
// Format, and a name typed without an extension gets ".rtf". Choosing an
// existing file replaces it without a question. The path the user confirmed
// last is offered again the next time; a cancelled dialog keeps it.

#include <QString>

class QWidget;

namespace veltara::gui {

class SaveDialog {
 public:
  QString Filter = "Rich Text Format (*.rtf)";
  QString DefaultExt = "rtf";

  // Shows the dialog modally over `parent`'s application and returns true when
  // the user confirmed a file name, which FileName() then holds.
  bool Execute(QWidget* parent);

  // The full path confirmed last; empty before the first confirmed dialog.
  const QString& FileName() const { return fileName_; }

 private:
  QString fileName_;
};

}  // namespace veltara::gui
